// The product card.
#include "TShowEndProductForm.h"

#include "ProductAttachmentForms.h"
#include "ProductColumns.h"
#include "ProductDialogs.h"
#include "ProductFieldLayout.h"
#include "QZErrors.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZShellState.h"
#include "QZTreeConditions.h"
#include "QZUi.h"
#include "TQZDBComboEdit.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace {

const QString kSellPrice = QStringLiteral("QZDBComboEdit_ENDPRODUCT_SELL_PRICE");

} // namespace

TShowEndProductForm::TShowEndProductForm(QWidget* owner) : TQZBasePopEditShowForm(owner)
{
    setObjectName(QStringLiteral("ShowEndProductForm"));
    setWindowTitle(QStringLiteral("产品详细资料显示窗口"));
    // The card's rights are those the product list is opened with.
    ProgramGroupName = QStringLiteral("基本数据录入编辑");
    ProgramName = QStringLiteral("产品资料录入编辑");
    Label240 = qz::products::AddTypeTitle(this, Panel4);
    Panel1->setFixedHeight(160);
    qz::slotlayout::buildSlotPanel(qz::ProductEditorLayout(), Panel1);
    SpeedButton2 = new QPushButton(QStringLiteral("产品说明"), Panel2);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton1 = new QPushButton(QStringLiteral("产品图片资料"), Panel2);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    if (Panel2->layout())
        for (QPushButton* b : {SpeedButton2, SpeedButton1})
            Panel2->layout()->addWidget(b);
    QyMaster = new TQZQuery(this);
    QyMaster->setObjectName(QStringLiteral("QyMaster"));
    QyMaster->setDatabaseName(DbName());
    OnClick(SpeedButton2, [this] { SpeedButton2Click(); });
    OnClick(SpeedButton1, [this] { SpeedButton1Click(); });
    // The cast gives null if the layout has no such slot or the slot is another kind of widget;
    // the button is then simply not connected.
    if (auto* sell = qobject_cast<TQZDBComboEdit*>(editor(kSellPrice))) {
        sell->setToolTip(QStringLiteral("按按钮显示产品资料库中产品的价格"));
        sell->OnButtonClick = [this] { qz::guarded([this] { ShowCostPrice(); }); };
    }
}

QWidget* TShowEndProductForm::editor(const QString& name) const { return Panel1->findChild<QWidget*>(name); }

void TShowEndProductForm::FormShow()
{
    TQZBasePopEditShowForm::FormShow();
    // This stands after the base FormShow, so that nothing the base does to these buttons'
    // visibility can bring them back on the card.
    for (QPushButton* b : {Button_add, button_edit, button_delete, button_save, button_cancel, Button_Print, button_Ok})
        b->setVisible(false);
    // Two queries work together here: the editors show QyMaster, which holds the full product
    // record, while EditDataSet points to the caller's rows. LoadProduct carries the caller's
    // current row over to QyMaster.
    DS->setDataSet(QyMaster);
    qz::products::ShowStockDecimals(*QyMaster);
    EditDataSet = SourceQuery;
    qz::products::LayOutProductPanel(Panel1, DS, FieldDefinitions, qz::ProductEditorLayout());
    LoadProduct();
    button_close->setFocus();
}

// Finds the product by the number and name in the caller's current row, and by the standard too
// while that column has a caption. If no product matches, QyMaster opens empty and the card shows
// no values.
void TShowEndProductForm::LoadProduct()
{
    // The row's values are bound, never pasted into the statement.
    QString sql = QStringLiteral("SELECT * FROM BOM_ENDPRODUCT_TABLE WHERE ENDPRODUCT_ID = :ID AND ENDPRODUCT_NAME = :NAME");
    const bool byStandard = !gProductCaptions.value(QStringLiteral("ENDPRODUCT_STANDARD")).isEmpty();
    if (byStandard)
        sql += QStringLiteral(" AND ENDPRODUCT_STANDARD = :STANDARD");
    // Gives an empty string when the caller's query has been destroyed, is closed or lacks the
    // column. SourceQuery is a QPointer, so a destroyed query reads as null here.
    auto source = [this](const char* column) {
        const qz::Field* f = SourceQuery && SourceQuery->active() ? SourceQuery->findField(QString::fromLatin1(column)) : nullptr;
        return f ? f->asString() : QString();
    };
    QyMaster->CloseData();
    QyMaster->setSql(sql);
    QyMaster->params().clear();
    QyMaster->setParam(QStringLiteral("ID"), source("ENDPRODUCT_ID"));
    QyMaster->setParam(QStringLiteral("NAME"), source("ENDPRODUCT_NAME"));
    // The same flag that added :STANDARD to the statement decides whether it is bound, so the two
    // always agree.
    if (byStandard)
        QyMaster->setParam(QStringLiteral("STANDARD"), source("ENDPRODUCT_STANDARD"));
    QyMaster->OpenData();
    // The title stays empty when the panel is hidden or the row has no type, so the label below
    // loses the text of the product shown before.
    QString title;
    if (HideTypeTitle)
        Panel4->hide();
    else if (const QString type = source("ENDPRODUCT_TYPE_ID"); !type.isEmpty())
        TypeFullName(type, title);
    Label240->setText(title);
    // The label is placed by hand at each load, 10 pixels narrower than the panel: a panel 800
    // wide gives a label of 790.
    Label240->setGeometry(0, 6, Panel4->width() - 10, 20);
    // Reopening locks every editor button: the cost price comes back each time.
    qz::products::HoldCostPriceButton(editor(kSellPrice), Rights.Currency);
}

// The base call moves first and LoadProduct then reads the new current row. In the reverse order
// the card would show the product being left. The other three navigation clicks work the same way.
void TShowEndProductForm::button1_firstClick()
{
    TQZBasePopEditShowForm::button1_firstClick();
    LoadProduct();
}

void TShowEndProductForm::button1_priorClick()
{
    TQZBasePopEditShowForm::button1_priorClick();
    LoadProduct();
}

void TShowEndProductForm::button1_nextClick()
{
    TQZBasePopEditShowForm::button1_nextClick();
    LoadProduct();
}

void TShowEndProductForm::button1_lastClick()
{
    TQZBasePopEditShowForm::button1_lastClick();
    LoadProduct();
}

namespace {

// The card changes nothing: what it opens is only shown.
TRightFlags viewOnly(TRightFlags rights)
{
    // The rights come in by value, so the form's own Rights keep their flags. Only these three are
    // cleared; the others pass through to the opened window.
    rights.Add = rights.Edit = rights.Delete = false;
    return rights;
}

} // namespace

void TShowEndProductForm::SpeedButton2Click()
{
    SpeedButton2->setEnabled(false);
    // The button is enabled again when the function is left, also by an exception, so it cannot
    // stay disabled after the note is closed.
    qz::Finally enable([this] { SpeedButton2->setEnabled(true); });
    qz::products::ShowProductNote(this, QyMaster, viewOnly(Rights));
}

void TShowEndProductForm::SpeedButton1Click()
{
    SpeedButton1->setEnabled(false);
    qz::Finally enable([this] { SpeedButton1->setEnabled(true); });
    // The picture window is passed as a factory, so ShowProductAttachments can create it when it
    // needs it. The text is the message for a card that has no product record.
    qz::products::ShowProductAttachments([] { return TQZForm::Create<TSelectEndproductPictureForm>(); }, QyMaster,
                                         viewOnly(Rights), QStringLiteral("没有产品记录,不能有产品图片资料"));
}

void TShowEndProductForm::ShowCostPrice() { qz::products::ShowCostPrice(this, QyMaster, Rights.Currency); }
