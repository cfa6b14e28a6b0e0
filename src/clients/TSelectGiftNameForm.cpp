// The gift catalogue window.
#include "TSelectGiftNameForm.h"

#include "QZBasedataParts.h"
#include "QZDialect.h"
#include "QZFindConditions.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZTableEdit.h"
#include "TQZDBEdit.h"
#include "TQZNDBGrid.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QPushButton>

namespace {

// Sets up one window over a single gift table, in which rows are edited and one of them is chosen.
// The constructor builds the edit boxes and names the table and its update statement, FormCreate
// hands over columns, checks and grid layout, and FormShow supplies the create and edit stamps.
// LoadGiftNames then runs the select. It reads NameFilter at that moment, so a caller sets the
// filter first and calls LoadGiftNames again after changing it.
const QString kCatalogue = QStringLiteral("QZ_GIFT_NAME_TABLE");

} // namespace

TSelectGiftNameForm::TSelectGiftNameForm(QWidget* owner) : TQZAppPopForm(owner)
{
    setObjectName(QStringLiteral("SelectGiftNameForm"));
    setWindowTitle(QStringLiteral("礼品资料录入编辑窗口"));
    resize(640, 420);
    button_Ok->setText(QStringLiteral("确认[F3]"));
    button_find->setVisible(false);
    Button_Print->setVisible(false);
    DS->Button_Find = nullptr;
    DS->Button_Print = nullptr;
    DS->Button_First = button_Ok; // a browse button: off while a row is added or edited

    EditPanel = new QFrame(Panel1);
    EditPanel->setObjectName(QStringLiteral("Panel3"));
    auto* grid = new QGridLayout(EditPanel);
    // Takes the member pointer by reference, so each call fills the member itself. Captions are
    // read as UTF-8 because they hold Chinese text; object and column names are plain Latin-1.
    auto add = [&](TQZDBEdit*& e, const char* name, const char* caption, const char* column, int col) {
        e = new TQZDBEdit(EditPanel);
        qz::placeLabelledEditor(EditPanel, e, QString::fromUtf8(caption), QString::fromLatin1(column), 0, col, DS);
        e->setObjectName(QString::fromLatin1(name));
    };
    add(QZDBEdit2, "QZDBEdit2", "礼品名称", "GIFT_NAME", 0);
    add(QZDBEdit4, "QZDBEdit4", "礼品单价", "GIFT_PRICE", 1);
    add(QZDBEdit18, "QZDBEdit18", "备注", "NOTE", 2);
    QZDBEdit4->SetEditType(TEditTypes::etFloat);
    QZDBEdit4->SetMaxLength(9);
    grid->setColumnStretch(5, 1);
    // The cast is unchecked: Panel1 must already have a box layout from the base class. Index 0
    // puts the boxes ahead of what that layout holds.
    static_cast<QBoxLayout*>(Panel1->layout())->insertWidget(0, EditPanel);

    Query->SetTableName(kCatalogue);
    UpdateSQL1 = qz::tableUpdateSql(kCatalogue);
    Query->ActiveControl = QStringLiteral("QZDBEdit2");
}

void TSelectGiftNameForm::FormCreate()
{
    TQZAppPopForm::FormCreate();
    Query->setDatabaseName(DbName());
    FieldsData = {qz::fieldOf(QStringLiteral("GIFT_NAME"), QStringLiteral("礼品名称"), "C", true, true),
                  qz::fieldOf(QStringLiteral("GIFT_PRICE"), QStringLiteral("礼品单价"), "N", true, true),
                  qz::fieldOf(QStringLiteral("NOTE"), QStringLiteral("备注"), "C", true, false),
                  qz::fieldOf(QStringLiteral("EDIT_NAME"), QStringLiteral("修改人员"), "C", true, false),
                  qz::fieldOf(QStringLiteral("EDIT_DATE"), QStringLiteral("修改日期"), "D", true, false),
                  qz::fieldOf(QStringLiteral("CREATE_NAME"), QStringLiteral("建档人员"), "C", true, false),
                  qz::fieldOf(QStringLiteral("CREATE_DATE"), QStringLiteral("建档日期"), "D", true, false)};
    FieldsData[0].Footer = QStringLiteral("合计");
    // Query and grid get the address of the same member, so one column list serves both. A local
    // list would be gone when this method returns.
    Query->SetFieldsData(&FieldsData);
    DBGrid->SetFieldsData(&FieldsData);
    TCheckData unique = qz::uniqueCheck({QStringLiteral("GIFT_NAME")}, QStringLiteral("GIFT_NAME"), kCatalogue,
                                        QStringLiteral("已有该名称的礼品,礼品名称重复"), QZDBEdit2);
    // Set before the copy into CheckData; a later change to the local would not reach the query.
    unique.CheckAlways = true;
    CheckData = {unique};
    Query->SetCheckData(&CheckData);
    DBGrid->LayoutFormName = QStringLiteral("SelectGiftNameForm");
    DBGrid->LayoutTable = QStringLiteral("SYS_SHOW_GIFT_NAME_TABLE");
    DBGrid->LayoutUserId = gCurrentUserId;
    DBGrid->DataBaseName = DbName();
    DBGrid->FullRows = true;
    DBGrid->SaveOrder = true;
}

void TSelectGiftNameForm::FormShow()
{
    TQZAppPopForm::FormShow();
    // The stamps are built again at each show and kept in members, because the query is given
    // their addresses.
    InsertData = CreateStamps();
    Query->SetInsertData(&InsertData);
    EditData = EditStamps();
    Query->SetEditData(&EditData);
}

void TSelectGiftNameForm::LoadGiftNames()
{
    Query->CloseData();
    // A name the find texts refuse filters nothing: every name is offered.
    const QString refusal = qz::find::textRefusal(NameFilter, qz::Dialect::textWidth(QStringLiteral("GIFT_NAME"), QStringLiteral("QZ_GIFT_NAME_TABLE")));
    // A refused filter is told to the user, but loading goes on without it.
    if (!refusal.isEmpty())
        ShowPrompt(refusal);
    if (NameFilter.isEmpty() || !refusal.isEmpty()) {
        Query->setSql(QStringLiteral("SELECT * FROM QZ_GIFT_NAME_TABLE  ORDER BY GIFT_NAME"));
    } else {
        Query->setSql(QStringLiteral("SELECT * FROM QZ_GIFT_NAME_TABLE WHERE GIFT_NAME LIKE :NAME ORDER BY GIFT_NAME"));
        // The fragment may stand anywhere in the name: AB is bound as %AB%. As a bound value it
        // cannot break the statement, even with a quote in it.
        Query->setParam(QStringLiteral("NAME"), QLatin1Char('%') + NameFilter + QLatin1Char('%'));
    }
    Query->OpenData();
}

// A double click on a row counts as pressing the confirm button.
void TSelectGiftNameForm::DBGridDblClick() { button_OkClick(); }
