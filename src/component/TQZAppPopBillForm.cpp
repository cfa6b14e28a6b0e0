#include "TQZAppPopBillForm.h"

#include "QZOptions.h"
#include "QZTreeConditions.h"
#include "TQZAppPopForm.h"
#include "TQZNDBGrid.h"

#include <QFrame>
#include <QPushButton>

TQZAppPopBillForm::TQZAppPopBillForm(QWidget* owner) : TQZForm(owner)
{
    QZChild = new TQZChild(this);
    Rights.Add = Rights.Edit = Rights.Delete = true;
    BuildPopLayout(Panel1, Panel2);
    PopRow.Build(*this, Panel2,
                 {qz::recordButtons(*this), qz::stepButtons(*this),
                  {{qz::PopKind::New, &Button_New, [this] { Button_NewClick(); }},
                   {qz::PopKind::Add, &button_add, [this] { button_addClick(); }, {}, QStringLiteral("增行[F5]")}}});

    // The header's source switches the bill buttons; adding a line stays
    // possible while a line is being entered, so it follows the rights only.
    DSMaster = AddEditSource(QStringLiteral("DSMaster"));
    DSMaster->IS_MASTER_CHANGE = true;
    PopRow.Wire(*DSMaster, {qz::PopKind::Add});
    DSDetail = AddEditSource(QStringLiteral("DSDetail"));
    DSDetail->IS_DETAIL_CHANGE = true;
    DSDetail->Button_Save = button_save;
    DSDetail->Button_Cancel = button_cancel;

    DBGrid = qz::AddPopGrid(*this, Panel1, DSDetail, [this] { DBGridDblClick(); });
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
    PlaceOverOwner(50);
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
    PopRow.Press(*this, key);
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
        // action wrote goes again (the data set has ended the one-shot flags).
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
    const bool lines = DetailQuery && DetailQuery->active() && !DetailQuery->isEmpty();
    // A bill its status keeps, and whose lines it keeps with it, is refused
    // before any question.
    if (const QString refusal = MasterQuery->StatusDeleteRefusal();
        stored && !refusal.isEmpty() && (!lines || DetailQuery->QyMaster == MasterQuery)) {
        ShowPrompt(refusal);
        qz::Abort();
    }
    if (!lines) {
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
