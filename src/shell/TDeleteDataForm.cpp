// The old-data deletion window and its year dialog.
#include "TDeleteDataForm.h"

#include "ClientDelete.h"
#include "DeliveryBillDelete.h"
#include "OrderDelete.h"
#include "ProductDelete.h"
#include "QZDatabase.h"
#include "QZErrorHandler.h"
#include "QZErrors.h"
#include "QZFun.h"
#include "QZMaintenance.h"
#include "QZShellState.h"
#include "QZUi.h"
#include "ReceiptDataDeletion.h"
#include "TQZChild.h"
#include "TQZEdit.h"
#include "TQZThread.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qz::shell {

// Deletes business data, either up to a chosen year or all of it, and compacts the database
// afterwards. TDeleteDataForm asks which kind is wanted, takes the year from the modal TYearForm
// and hands the scope to run(). From there DeleteBusinessData collects the bulk steps of the
// client, order, receipt, bill and product code into one list and runs it in a single transaction.
// Packing comes last, as a step of its own whose failure leaves the deletion in place.
std::vector<BulkDeleteStep> BusinessDataDeletion(const DataDeletionScope& scope)
{
    std::vector<BulkDeleteStep> steps;
    // Takes the vector by value so that its steps can be moved into the list. The order of the
    // calls below is the order in which the steps stand in it.
    const auto add = [&steps](std::vector<BulkDeleteStep> more) {
        steps.insert(steps.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    };
    // Up to a year the orders go first: the receipts and bills that then have
    // no order follow them.
    if (scope.all())
        add(clients::ClientDataDeletion(scope));
    add(orders::OrderDataDeletion(scope));
    add(receipts::ReceiptDataDeletion(scope));
    add(deliveries::BillDataDeletion(scope));
    // The client steps are added exactly once: here when the scope has a year, at the top when it
    // covers everything.
    if (!scope.all())
        add(clients::ClientDataDeletion(scope));
    add(products::ProductDataDeletion(scope));
    return steps;
}

// The cascade is declared outside the inner block because it must outlive the transaction: it is
// handed to the row deletion and used again after the commit.
void DeleteBusinessData(Database& db, const DataDeletionScope& scope)
{
    AttachmentCascade files;
    {
        // Removing a file cannot be rolled back, so the block ends the transaction first. An
        // exception inside it skips both commit() and removeFiles().
        Transaction tx(db);
        RunBulkDelete(db, BusinessDataDeletion(scope), files);
        tx.commit();
    }
    files.removeFiles();
}

} // namespace qz::shell

TYearForm::TYearForm(QWidget* owner) : TQZKeyDialog(owner)
{
    setObjectName(QStringLiteral("YearForm"));
    setWindowTitle(QStringLiteral("删除年份输入窗口"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("删除年份"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QZEdit1 = new TQZEdit(this);
    QZEdit1->setObjectName(QStringLiteral("QZEdit1"));
    QZEdit1->SetEditType(TEditTypes::etInteger);
    QZEdit1->SetMaxLength(4);
    row->addWidget(Label1);
    row->addWidget(QZEdit1, 1);
    layout->addLayout(row);
    AddKeyButtons(layout, Button_ok, QStringLiteral("Button_ok"), QStringLiteral("确定"), Button_Close,
                  QStringLiteral("Button_Close"), QStringLiteral("关闭"));
    OnClick(Button_ok, [this] { Button_okClick(); });
    OnClick(Button_Close, [this] { CloseWith(mrCancel); });
}

void TYearForm::FormShow()
{
    ColourInputs({QZEdit1});
    QZEdit1->setFocus();
}

// Leaves the dialog open with the focus in the field until the entry has four characters: "98" is
// refused, "2000" closes with mrOk.
void TYearForm::Button_okClick()
{
    const QString year = QZEdit1->text().trimmed();
    if (year.isEmpty()) {
        ShowPrompt(QStringLiteral("必须输入删除数据的年份"));
        QZEdit1->setFocus();
        return;
    }
    if (year.size() != 4) {
        ShowPrompt(QStringLiteral("错误的年份,正确的年份如2000年是:\"2000\""));
        QZEdit1->setFocus();
        return;
    }
    CloseWith(mrOk);
}

// Parses the field anew at each call. Text that is no number, a blank one included, gives 0, so
// the result counts only after mrOk.
int TYearForm::Year() const { return QZEdit1->text().trimmed().toInt(); }

TDeleteDataForm::TDeleteDataForm(QWidget* owner) : TQZBaseForm(owner)
{
    setObjectName(QStringLiteral("DeleteDataForm"));
    setWindowTitle(QStringLiteral("数据删除选择窗口"));
    ProgramGroupName = QStringLiteral("系统管理");
    ProgramName = QStringLiteral("过时数据删除");
    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("删除选项"), this);
    box->setObjectName(QStringLiteral("RadioGroup1"));
    auto* options = new QVBoxLayout(box);
    RadioButton0 = new QRadioButton(QStringLiteral("删除小于等于指定年份的产品销售订单、发货、收款资料"), box);
    RadioButton0->setObjectName(QStringLiteral("RadioButton0"));
    RadioButton1 = new QRadioButton(QStringLiteral("删除包括产品销售订单、发货、收款、客户资料等全部资料"), box);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    options->addWidget(RadioButton0);
    options->addWidget(RadioButton1);
    layout->addWidget(box);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Button_ok = new QPushButton(QStringLiteral("确定"), this);
    Button_ok->setObjectName(QStringLiteral("Button_ok"));
    Button_Close = new QPushButton(QStringLiteral("关闭"), this);
    Button_Close->setObjectName(QStringLiteral("Button_Close"));
    buttons->addWidget(Button_ok);
    buttons->addWidget(Button_Close);
    layout->addLayout(buttons);
    progress_ = new TQZThread(this);
    progress_->Kind = TOptionKind::crDelete;
    progress_->Caption = QStringLiteral("正在删除数据.....");
    OnClick(Button_ok, [this] { Button_okClick(); });
    OnClick(Button_Close, [this] { close(); });
}

TDeleteDataForm::~TDeleteDataForm() = default;

void TDeleteDataForm::FormShow()
{
    TQZBaseForm::FormShow();
    // Must come before the next statement, which reads Rights.Delete. The parent widget there is
    // the group box, so both options are greyed together.
    ReadWindowRights();
    // Deleting is governed by the delete right.
    RadioButton0->parentWidget()->setEnabled(Rights.Delete);
    // The deletion and the packing take the tables: no data set stays open.
    CloseDataSetsOf(DbName());
}

// The unique_ptr is destroyed before the base class deletes its Qt children, so the dialog is not
// deleted twice even when this window is also its parent.
TYearForm& TDeleteDataForm::YearForm()
{
    if (!yearForm_)
        yearForm_.reset(TQZForm::Create<TYearForm>(this));
    return *yearForm_;
}

void TDeleteDataForm::Button_okClick()
{
    ReadWindowRights();
    // A user without the delete right gets the same prompt as one who chose nothing.
    const bool chosen = Rights.Delete && (RadioButton0->isChecked() || RadioButton1->isChecked());
    if (!chosen) {
        ShowPrompt(QStringLiteral("必须选择一个删除选项"));
        return;
    }
    if (RadioButton0->isChecked()) {
        TYearForm& years = YearForm();
        years.raise();
        if (qz::ui::execModal(years) != TQZForm::mrOk)
            return;
        run({years.Year()});
        return;
    }
    if (AskYesNo(QStringLiteral("是否删除全部数据库资料")))
        run({});
}

void TDeleteDataForm::run(const qz::DataDeletionScope& scope)
{
    // Repeated although FormShow did it, since data sets may have been opened while this window
    // was up.
    CloseDataSetsOf(DbName());
    progress_->Start();
    try {
        // A failed deletion has rolled back: nothing was deleted.
        qz::shell::DeleteBusinessData(qz::Database::get(DbName()), scope);
    } catch (const std::exception& e) {
        progress_->Stop();
        ShowCauseOf(e); // a full disk says so
        ShowError(QStringLiteral("数据删除过程发生错误"));
        return;
    }
    // A separate try block, so that a failed packing is not reported as a failed deletion.
    try {
        PackAllTables();
    } catch (const std::exception&) {
        // The deletion has committed; only the file was not compacted.
        progress_->Stop();
        ShowError(QStringLiteral("数据成功删除,但数据库文件压缩过程发生错误"));
        return;
    }
    progress_->Stop();
    ShowDone(QStringLiteral("数据成功删除"));
}
