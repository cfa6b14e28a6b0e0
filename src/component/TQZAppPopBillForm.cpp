#include "TQZAppPopBillForm.h"

#include "QZOptions.h"
#include "QZTreeConditions.h"
#include "TQZAppPopForm.h"
#include "TQZNDBGrid.h"

#include <QFrame>
#include <QLayout>
#include <QPushButton>

TQZAppPopBillForm::TQZAppPopBillForm(QWidget* owner) : TQZForm(owner)
{
    QZChild = new TQZChild(this);
    Rights.Add = Rights.Edit = Rights.Delete = true;
    BuildPopLayout(Panel1, Panel2);
    Button_New = AddPanelButton(Panel2, QStringLiteral("Button_New"), QStringLiteral("新单[F3]"));
    button_add = AddPanelButton(Panel2, QStringLiteral("button_add"), QStringLiteral("增行[F5]"));
    button_edit = AddPanelButton(Panel2, QStringLiteral("button_edit"), QStringLiteral("编辑[F6]"));
    button_delete = AddPanelButton(Panel2, QStringLiteral("button_delete"), QStringLiteral("删除[F7]"));
    button_save = AddPanelButton(Panel2, QStringLiteral("button_save"), QStringLiteral("保存[F8]"));
    button_cancel = AddPanelButton(Panel2, QStringLiteral("button_cancel"), QStringLiteral("取消[F9]"));
    Button_Print = AddPanelButton(Panel2, QStringLiteral("Button_Print"), QStringLiteral("打印[F11]"));
    button_Ok = AddPanelButton(Panel2, QStringLiteral("button_Ok"), QStringLiteral("确定[F3]"));
    // The record steps and the close button make the second row.
    AddStepButtons(Panel2, 1, button1_first, button1_prior, button1_next, button1_last);
    button_close = AddPanelButton(Panel2, QStringLiteral("button_close"), QStringLiteral("关闭[F12]"), true, 1);
    button_save->setEnabled(false);
    button_cancel->setEnabled(false);

    // The header's source switches the bill buttons; adding a line stays
    // possible while a line is being entered, so it follows the rights only.
    DSMaster = new TQZDataSource(this);
    DSMaster->setObjectName(QStringLiteral("DSMaster"));
    DSMaster->setAutoEdit(false);
    DSMaster->ActiveColor = true;
    DSMaster->IS_MASTER_CHANGE = true;
    DSMaster->Button_New = Button_New;
    DSMaster->Button_Edit = button_edit;
    DSMaster->Button_Delete = button_delete;
    DSMaster->Button_Save = button_save;
    DSMaster->Button_Cancel = button_cancel;
    DSMaster->Button_Print = Button_Print;
    DSMaster->Button_Close = button_close;
    DSMaster->Button_First = button1_first;
    DSMaster->Button_Prior = button1_prior;
    DSMaster->Button_Next = button1_next;
    DSMaster->Button_Last = button1_last;
    DSDetail = new TQZDataSource(this);
    DSDetail->setObjectName(QStringLiteral("DSDetail"));
    DSDetail->setAutoEdit(false);
    DSDetail->ActiveColor = true;
    DSDetail->IS_DETAIL_CHANGE = true;
    DSDetail->Button_Save = button_save;
    DSDetail->Button_Cancel = button_cancel;

    DBGrid = new TQZNDBGrid(Panel1);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->FullRows = true;
    DBGrid->SetDataSource(DSDetail);
    Panel1->layout()->addWidget(DBGrid);
    connect(DBGrid->view(), &QAbstractItemView::doubleClicked, this, [this] { qz::guarded([this] { DBGridDblClick(); }); });

    OnClick(Button_New, [this] { Button_NewClick(); });
    OnClick(button_add, [this] { button_addClick(); });
    OnClick(button_edit, [this] { button_editClick(); });
    OnClick(button_delete, [this] { button_deleteClick(); });
    OnClick(button_save, [this] { button_saveClick(); });
    OnClick(button_cancel, [this] { button_cancelClick(); });
    OnClick(button_Ok, [this] { button_OkClick(); });
    OnClick(button_close, [this] { button_closeClick(); });
    OnClick(button1_first, [this] { button1_firstClick(); });
    OnClick(button1_prior, [this] { button1_priorClick(); });
    OnClick(button1_next, [this] { button1_nextClick(); });
    OnClick(button1_last, [this] { button1_lastClick(); });
}

void TQZAppPopBillForm::FormCreate()
{
    TQZForm::FormCreate();
    ConfigureChild();
    QZChild->FormHandle = -1; // bill windows post no notifications
    StartPopWindow(*this, Rights);
}

void TQZAppPopBillForm::FormShow()
{
    TQZForm::FormShow();
    move(x(), 50);
    DSMaster->setDataSet(MasterQuery);
    DSDetail->setDataSet(DetailQuery);
    if (DetailQuery) {
        DetailQuery->QyMaster = MasterQuery;
        DetailQuery->QZDS = DSDetail;
        DetailQuery->SetDBNGride(DBGrid);
    }
    PrepareDataSource(*DSDetail);
    PrepareDataSource(*DSMaster);
    DBGrid->view()->setFocus();
}

void TQZAppPopBillForm::PrepareDataSource(TQZDataSource& source)
{
    PreparePopDataSource(source, Rights);
    button_add->setEnabled(Rights.Add);
    // Lines are written while their bill is added or edited: the bill's own
    // command has been checked; which stored bill may change is checked below.
    if (&source == DSDetail && DetailQuery && DetailQuery->Rights) {
        TRightFlags lines = Rights;
        lines.Add = lines.Edit = lines.Delete = Rights.Add || Rights.Edit;
        DetailQuery->Rights = lines;
    }
}

void TQZAppPopBillForm::FormKeyDown(int& key, Qt::KeyboardModifiers mods)
{
    TQZForm::FormKeyDown(key, mods);
    PressForKey(key, {{Qt::Key_F3, Button_New},
                      {Qt::Key_F5, button_add},
                      {Qt::Key_F6, button_edit},
                      {Qt::Key_F7, button_delete},
                      {Qt::Key_F8, button_save},
                      {Qt::Key_F9, button_cancel},
                      {Qt::Key_F11, Button_Print},
                      {Qt::Key_F12, button_close}});
}

void TQZAppPopBillForm::requireBoth() const
{
    if (!MasterQuery || !DetailQuery || !MasterQuery->active() || !DetailQuery->active())
        qz::Abort();
}

void TQZAppPopBillForm::appendLine()
{
    DetailQuery->AddRecord();
    appendedLine_.clear();
    for (qz::Field* f : DetailQuery->fields())
        appendedLine_.append(f->asString());
}

bool TQZAppPopBillForm::LineHasData() const
{
    if (!DetailQuery || !DetailQuery->editing())
        return false;
    const QList<qz::Field*> fields = DetailQuery->fields();
    for (int i = 0; i < fields.size(); ++i) {
        const QString name = fields[i]->fieldName().toUpper();
        if (name == QLatin1String("CREATE_NAME") || name == QLatin1String("CREATE_DATE"))
            continue;
        const QString text = fields[i]->asString();
        if (text.trimmed().isEmpty())
            continue;
        if (i < appendedLine_.size() && appendedLine_[i] == text)
            continue; // put there by the insert rules
        return true;
    }
    return false;
}

void TQZAppPopBillForm::Button_NewClick()
{
    requireBoth();
    RequireRight(Rights, rkAdd);
    billMark_.reset();
    if (!MasterQuery->isEmpty())
        billMark_ = MasterQuery->bookmark();
    bool headerWritten = false;
    try {
        // The header row is written now (in its own transaction), so that
        // the lines entered next always have their bill.
        MasterQuery->InternalSave = true;
        MasterQuery->VerifyMode = true;
        MasterQuery->AddRecord();
        MasterQuery->SaveRecord();
        headerWritten = true;
        MasterQuery->NotEdit = true;
        MasterQuery->EditRecord();
        appendLine();
        newBill_ = true;
    } catch (...) {
        // A refused start leaves the bills as they were: only a header this
        // action wrote goes again.
        MasterQuery->InternalSave = MasterQuery->VerifyMode = MasterQuery->NotEdit = false;
        newBill_ = headerWritten;
        try {
            if (headerWritten) {
                cancelAction();
            } else {
                if (MasterQuery->state() == qz::DataSetState::Insert)
                    MasterQuery->CancelRecord();
                newBill_ = false;
            }
        } catch (...) {
        }
        qz::Abort();
    }
}

void TQZAppPopBillForm::button_addClick()
{
    requireBoth();
    if (MasterQuery->isEmpty()) {
        ShowPrompt(QStringLiteral("请按[新单F3]按钮增加一个新") + BillNoun);
        return;
    }
    if (!newBill_ && !MasterQuery->editing())
        RequireRight(Rights, rkEdit); // a line more changes a stored bill
    lineMark_.reset();
    if (DetailQuery->editing()) {
        if (LineHasData()) {
            DetailQuery->SaveRecord();
            appendLine();
        }
        return; // an untouched line stays the line being entered
    }
    if (!DetailQuery->isEmpty())
        lineMark_ = DetailQuery->bookmark();
    appendLine();
}

void TQZAppPopBillForm::button_editClick()
{
    requireBoth();
    if (MasterQuery->isEmpty())
        return;
    RequireRight(Rights, rkEdit);
    RefreshWorkDate();
    MasterQuery->EditRecord();
    if (DetailQuery->isEmpty())
        appendLine();
    else
        DetailQuery->EditRecord();
}

void TQZAppPopBillForm::button_saveClick()
{
    button_save->setFocus();
    requireBoth();
    if (MasterQuery->editing() && !MasterQuery->ValidateRecord())
        qz::Abort();
    if (DetailQuery->editing() && !DetailQuery->ValidateRecord())
        qz::Abort();
    struct Finish {
        TQZAppPopBillForm* f;
        ~Finish()
        {
            for (TQZDataSource* ds : {f->DSMaster, f->DSDetail})
                if (ds->dataSet() && ds->dataSet()->editing())
                    ds->StateChanged();
            f->billMark_.reset();
            f->lineMark_.reset();
            // A refused save leaves the new bill new: cancelling it still removes its header.
            if (!f->MasterQuery->editing() && !f->DetailQuery->editing())
                f->newBill_ = false;
        }
    } finish{this};
    if (MasterQuery->editing())
        MasterQuery->SaveRecord();
    if (DetailQuery->editing() && !MasterQuery->editing())
        DetailQuery->SaveRecord();
}

void TQZAppPopBillForm::cancelAction()
{
    if (DetailQuery && DetailQuery->editing()) {
        DetailQuery->CancelRecord();
        DSDetail->EnableByRights();
    }
    if (newBill_ && MasterQuery && (!DetailQuery || DetailQuery->isEmpty())) {
        // The new bill got no line: its header row goes again.
        if (MasterQuery->state() == qz::DataSetState::Insert) {
            MasterQuery->CancelRecord();
        } else if (!MasterQuery->isEmpty()) {
            MasterQuery->NoDeleteConfirm = true;
            try {
                MasterQuery->DeleteRecord();
            } catch (...) {
                // The header is still in the book: the bill stays new, its
                // line being entered, so that the next cancel removes it.
                MasterQuery->NotEdit = true;
                MasterQuery->EditRecord();
                appendLine();
                throw;
            }
        }
        if (billMark_ && MasterQuery->bookmarkValid(*billMark_))
            MasterQuery->gotoBookmark(*billMark_);
        billMark_.reset();
        // The line query stays open, on the bill now current: closed, it
        // would refuse the next new bill, which needs both queries open.
        OpenCurrentLines();
    } else if (MasterQuery && MasterQuery->state() == qz::DataSetState::Edit) {
        MasterQuery->CancelRecord();
    }
    DSMaster->ApplyColours();
    DSDetail->ApplyColours();
    newBill_ = false;
}

void TQZAppPopBillForm::button_cancelClick() { cancelAction(); }

void TQZAppPopBillForm::button_deleteClick()
{
    if (!MasterQuery || !MasterQuery->active() || MasterQuery->isEmpty())
        qz::Abort();
    struct Finish {
        bool& flag;
        ~Finish() { flag = false; }
    } finish{newBill_};
    // The new bill being entered goes with the add; a stored one needs the delete right.
    const bool stored = !newBill_;
    if (!DetailQuery || !DetailQuery->active() || DetailQuery->isEmpty()) {
        if (stored)
            RequireRight(Rights, rkDelete);
        if (!AskYesNo(QStringLiteral("是否删除该") + BillNoun))
            qz::Abort();
        MasterQuery->NoDeleteConfirm = true;
        MasterQuery->DeleteRecord();
        return;
    }
    switch (ChooseOf2(QStringLiteral("删除单个") + LineNoun, QStringLiteral("删除该") + BillNoun,
                      QStringLiteral("删除选择窗口"))) {
    case 1:
        if (stored)
            RequireRight(Rights, rkEdit); // a line less changes a stored bill
        DetailQuery->NoDeleteConfirm = true;
        DetailQuery->DeleteRecord();
        break;
    case 2:
        if (stored)
            RequireRight(Rights, rkDelete);
        MasterQuery->NoDeleteConfirm = true;
        MasterQuery->DeleteRecord();
        break;
    default:
        break;
    }
}

void TQZAppPopBillForm::FormCloseQuery(bool& canClose)
{
    TQZForm::FormCloseQuery(canClose);
    // The header is the caller's query: its unsaved changes (and a new
    // bill's row) must not be left behind by closing.
    if (canClose && MasterQuery && MasterQuery->editing()) {
        ShowPrompt(QStringLiteral("必须先保存或取消新增的数据或修改后的数据"));
        canClose = false;
    }
}

void TQZAppPopBillForm::button_OkClick() { CloseWith(mrOk); }
void TQZAppPopBillForm::button_closeClick() { CloseWith(mrCancel); }
void TQZAppPopBillForm::button1_firstClick() { Navigate(MasterQuery, navFirst, false); }
void TQZAppPopBillForm::button1_priorClick() { Navigate(MasterQuery, navPrior, false); }
void TQZAppPopBillForm::button1_nextClick() { Navigate(MasterQuery, navNext, false); }
void TQZAppPopBillForm::button1_lastClick() { Navigate(MasterQuery, navLast, false); }
