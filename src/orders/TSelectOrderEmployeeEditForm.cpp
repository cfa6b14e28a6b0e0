// The salespeople of an order and their commission.
#include "TSelectOrderEmployeeEditForm.h"

#include "GiftRecords.h"
#include "OrderSettings.h"
#include "OrderSteps.h"
#include "QZBasedataParts.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZTableEdit.h"
#include "QZUi.h"
#include "RecordStatus.h"
#include "TQZDBComboEdit.h"
#include "TQZDBEdit.h"
#include "TQZLDBComboEdit.h"
#include "TQZNDBGrid.h"
#include "TSelectEmployeeForm.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using qz::orders::CommissionBox;

namespace {

const QString kTable = QStringLiteral("QZ_ORDER_EMPLOYEE_TABLE");
const QString kUnverified = QStringLiteral("未审核");
const QString kVerified = QStringLiteral("已审核");
constexpr qz::TColor kUnverifiedBackground = 0xFFF7FF;
constexpr qz::TColor kUnverifiedSelectedText = 0xFFD2FF;

// A box for decimal numbers, limited to the given number of characters; the binding to a column is
// left to the caller.
TQZDBEdit* numberEdit(int length)
{
    auto* e = new TQZDBEdit;
    e->SetEditType(TEditTypes::etFloat);
    e->SetMaxLength(length);
    return e;
}

} // namespace

TSelectOrderEmployeeEditForm::TSelectOrderEmployeeEditForm(QWidget* owner) : TQZAppPopForm(owner)
{
    setObjectName(QStringLiteral("SelectOrderEmployeeEditForm"));
    setWindowTitle(QStringLiteral("销售导购提成金额录入编辑窗口"));
    resize(820, 520);
    // Relies on Panel1 having a box layout. The heading goes in at position 0 and the editor panel
    // at 1, so both stand above what the layout already holds.
    auto* box = static_cast<QBoxLayout*>(Panel1->layout());
    Label24 = new QLabel(Panel1);
    Label24->setObjectName(QStringLiteral("Label24"));
    Label24->setAlignment(Qt::AlignCenter);
    box->insertWidget(0, Label24);

    auto* panel = new QWidget(Panel1);
    panel->setObjectName(QStringLiteral("Panel3"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 2, 4, 2);
    box->insertWidget(1, panel);
    // Labels an editor, binds it to its column through DS and names it. Being generic, it returns
    // the pointer in its own type, so the result can go straight into the matching member.
    auto place = [&](auto* editor, const char* name, const char* caption, const char* column, int row, int col) {
        qz::placeLabelledEditor(panel, editor, QString::fromUtf8(caption), QString::fromLatin1(column), row, col, DS);
        editor->setObjectName(QString::fromLatin1(name));
        return editor;
    };
    QZDBComboEdit29 = place(new TQZDBComboEdit, "QZDBComboEdit29", "销售导购", "EMPLOYEE_NAME", 0, 0);
    QZDBEdit10 = place(numberEdit(10), "QZDBEdit10", "订单金额", "ORDER_MONEY", 0, 1);
    QZDBEdit_RATE = new TQZLDBComboEdit;
    QZDBEdit_RATE->SetEditType(TEditTypes::etFloat);
    QZDBEdit_RATE->SetMaxLength(8);
    QZDBEdit_RATE->SetButtonCaption(QStringLiteral("%"));
    place(QZDBEdit_RATE, "QZDBEdit_RATE", "提成比率", "ORDER_COMMISSION_RATE", 0, 2);
    QZDBEdit_RATE->setFocusPolicy(Qt::ClickFocus); // out of the tab order
    QZDBEdit2 = place(numberEdit(10), "QZDBEdit2", "提成金额", "ORDER_COMMISSION_MONEY", 1, 0);
    QZDBEdit1 = new TQZDBEdit(panel);
    QZDBEdit1->setObjectName(QStringLiteral("QZDBEdit1"));
    qz::bindEditor(QZDBEdit1, DS, QStringLiteral("NOTE"));
    auto* note = new QLabel(QStringLiteral("备注"), panel);
    note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Placed by hand instead of through place(), because the note's editor spans grid columns 3 to
    // 5.
    grid->addWidget(note, 1, 2);
    grid->addWidget(QZDBEdit1, 1, 3, 1, 3);
    for (int c : {1, 3, 5})
        grid->setColumnStretch(c, 1);

    QZDBComboEdit29->SetButtonHint(QStringLiteral("销售导购选择"));
    // The button and the OnSelect handler share one method. The button drops the result; OnSelect
    // passes it on to tell whether the key has been dealt with.
    QZDBComboEdit29->OnButtonClick = [this] { qz::guarded([this] { SelectTransactMan(); }); };
    QZDBComboEdit29->OnSelect = [this](bool& handled) { qz::guarded([&] { handled = SelectTransactMan(); }); };
    // Each box's rule runs on every change of what it shows, typed or written.
    const std::pair<QLineEdit*, CommissionBox> rules[] = {
        {QZDBEdit10, CommissionBox::Money}, {QZDBEdit_RATE, CommissionBox::Rate}, {QZDBEdit2, CommissionBox::Commission}};
    for (const auto& [edit, which] : rules)
        connect(edit, &QLineEdit::textChanged, this, [this, which] { qz::guarded([&] { runCommissionRule(which); }); });
    // Only the rate and commission boxes are watched: eventFilter keeps a flag for each, and
    // runCommissionRule reads these flags. The money box has none.
    QZDBEdit_RATE->installEventFilter(this);
    QZDBEdit2->installEventFilter(this);

    button_find->hide();
    Button_Print->hide();
    // The hidden buttons are also detached from DS, so that it no longer holds them as its find
    // and print buttons.
    DS->Button_Find = nullptr;
    DS->Button_Print = nullptr;
    button_Ok->setText(QStringLiteral("审核[F3]"));
    // OK serves as the approval button in this window, which is why it is given to DS as the check
    // button.
    DS->Button_Check = button_Ok;
    // Creates the four step buttons and fills the pointers, so it must come before they are handed
    // to DS and connected.
    AddStepButtons(Panel2, 1, button1_first, button1_prior, button1_next, button1_last);
    DS->Button_First = button1_first;
    DS->Button_Prior = button1_prior;
    DS->Button_Next = button1_next;
    DS->Button_Last = button1_last;
    // The four buttons step through the opener's orders, not through the salespeople in this grid.
    OnClick(button1_first, [this] { MoveOrder(navFirst); });
    OnClick(button1_prior, [this] { MoveOrder(navPrior); });
    OnClick(button1_next, [this] { MoveOrder(navNext); });
    OnClick(button1_last, [this] { MoveOrder(navLast); });

    Query->SetTableName(kTable);
    UpdateSQL1 = qz::tableUpdateSql(kTable);
    // Refers to the editor by its object name, so renaming it in place() means changing this text
    // as well.
    Query->ActiveControl = QStringLiteral("QZDBComboEdit29");
    // No status lock: a clerk corrects an approved row without setting it back first.
    Query->AfterInsert = [this](qz::DataSet& d) {
        // Ties the new row to the order shown. LoadOrderSalespeople selects by this column, so a
        // row without it would be missing at the next load; the column is not shown in the grid,
        // so the user could not fill it in.
        d.fieldByName(QStringLiteral("ORDER_RECORD_ID"))->setAsString(order("ORDER_RECORD_ID"));
    };
    qz::clients::colourGiftRows(*DBGrid, *Query, [](const QString& s) { return s == kUnverified; }, kUnverifiedBackground,
                                kUnverifiedSelectedText);
}

void TSelectOrderEmployeeEditForm::FormCreate()
{
    TQZAppPopForm::FormCreate();
    Query->setDatabaseName(DbName());
    // The window's own rights, not the order window's.
    ProgramGroupName = qz::orders::kSalesGroup;
    ProgramName = qz::orders::kCommissionProgram;

    const auto field = qz::fieldOf;
    auto employee = [](const char* column, const char* fallback) {
        // Uses the caption set for the employee column and falls back to the built-in text when
        // there is none.
        const QString caption = gEmployeeCaptions.value(QString::fromLatin1(column));
        return caption.isEmpty() ? QString::fromUtf8(fallback) : caption;
    };
    // Works on a copy of the column definition and returns it, so it can wrap an entry directly in
    // the list below.
    auto money = [](TFieldsData f) {
        f.DisplayWidth = 16;
        f.MoneyCells = true;
        f.MoneyCellCount = 9;
        return f;
    };
    FieldsData = {field(QStringLiteral("STATUS"), QStringLiteral("状态"), "C", true, true),
                  field(QStringLiteral("EMPLOYEE_ID"), employee("EMPLOYEE_ID", "员工编号"), "C", true, true),
                  field(QStringLiteral("EMPLOYEE_NAME"), employee("EMPLOYEE_NAME", "员工姓名"), "C", true, true),
                  money(field(QStringLiteral("ORDER_MONEY"), QStringLiteral("订单金额"), "N", true, false)),
                  field(QStringLiteral("ORDER_COMMISSION_RATE"), QStringLiteral("提成比率"), "N", true, false),
                  money(field(QStringLiteral("ORDER_COMMISSION_MONEY"), QStringLiteral("提成金额"), "N", true, false)),
                  field(QStringLiteral("NOTE"), QStringLiteral("备注"), "C", true, false),
                  field(QStringLiteral("VERIFY_NAME"), QStringLiteral("审核人员"), "C", true, false),
                  field(QStringLiteral("VERIFY_DATE"), QStringLiteral("审核日期"), "D", true, false),
                  field(QStringLiteral("CREATE_NAME"), QStringLiteral("建档人员"), "C", true, false),
                  field(QStringLiteral("CREATE_DATE"), QStringLiteral("建档日期"), "D", true, false),
                  field(QStringLiteral("EDIT_NAME"), QStringLiteral("修改人员"), "C", true, false),
                  field(QStringLiteral("EDIT_DATE"), QStringLiteral("修改日期"), "D", true, false),
                  field(QStringLiteral("ORDER_RECORD_ID"), QStringLiteral("ORDER_RECORD_ID"), "C", false, true),
                  field(QStringLiteral("COMPANY_ID"), QStringLiteral("COMPANY_ID"), "C", false, false)};
    // From here the columns are addressed by position: 0 is the status, 1 the employee number, 2
    // the employee name and 5 the commission money. Inserting or moving an entry in the list above
    // means adjusting these indexes.
    FieldsData[0].DisplayWidth = 8;
    FieldsData[0].FindType = QStringLiteral("B");
    // Gives the find the two status texts as one list, separated by a semicolon.
    FieldsData[0].FindValues = kUnverified + QLatin1Char(';') + kVerified;
    FieldsData[0].Footer = QStringLiteral("合计");
    FieldsData[1].Footer = QStringLiteral("@Count");
    FieldsData[2].Control = QZDBComboEdit29;
    FieldsData[5].Footer = QStringLiteral("@Sum");
    Query->SetFieldsData(&FieldsData);
    DBGrid->SetFieldsData(&FieldsData);

    // The salesperson must be an employee (whose number is taken from the
    // table), and stands once in an order.
    TCheckData known;
    // The first round sets up the employee name, the second the employee number, so the lookup
    // covers both columns.
    for (int i = 0; i < 2; ++i) {
        TCheckFieldsData& f = known.Fields[size_t(i)];
        f.FieldName = f.ColumnName = i == 0 ? QStringLiteral("EMPLOYEE_NAME") : QStringLiteral("EMPLOYEE_ID");
        f.TypeLetter = QStringLiteral("C");
    }
    // Ends in "WHERE " because the condition on the checked columns still has to follow.
    known.SqlPrefix = QStringLiteral("SELECT EMPLOYEE_ID FROM QZ_EMPLOYEE_TABLE WHERE ");
    known.Message = QStringLiteral("错误的员工编号或员工名称,员工数据库中无此员工记录");
    known.FillFields = QStringLiteral("EMPLOYEE_ID");
    known.TriggerField = QStringLiteral("EMPLOYEE_NAME");
    known.FocusControl = QZDBComboEdit29;
    // The pair of order and employee must be unique, so the same employee may still stand in other
    // orders.
    TCheckData once = qz::uniqueCheck({QStringLiteral("ORDER_RECORD_ID"), QStringLiteral("EMPLOYEE_ID")},
                                      QStringLiteral("EMPLOYEE_ID"), kTable, QStringLiteral("已有此员工记录,人员重复"),
                                      QZDBComboEdit29);
    // The check compares the employee number but is tied to the name, since the name is what the
    // user enters.
    once.TriggerField = QStringLiteral("EMPLOYEE_NAME");
    once.KeepOnDuplicate = true;
    // The lookup is listed first because it supplies the employee number that the duplicate check
    // compares. Query receives the address of this member, so the list must outlive its use there.
    CheckData = {known, once};
    Query->SetCheckData(&CheckData);

    DBGrid->LayoutFormName = QStringLiteral("SelectOrderEmployeeEditForm");
    DBGrid->LayoutTable = QStringLiteral("SYS_SELECT_CLIENT_TRUCK_TABLE");
    DBGrid->LayoutUserId = gCurrentUserId;
    DBGrid->DataBaseName = DbName();
    DBGrid->FullRows = true;
    DBGrid->SetSumListActive(true); // the count and the commission sum under the rows
}

void TSelectOrderEmployeeEditForm::FormShow()
{
    TQZAppPopForm::FormShow();
    // Set after the base class has shown the window, so that the verify right has the last word on
    // the approval button.
    button_Ok->setEnabled(Rights.Verify);
    // New rows get the creation stamps plus the unapproved status, so a salesperson who has just
    // been added still has to be approved.
    InsertData = CreateStamps();
    InsertData.push_back({QStringLiteral("STATUS"), {}, {}, 0, kUnverified, {}, QStringLiteral("A"), {}});
    Query->SetInsertData(&InsertData);
    EditData = EditStamps();
    Query->SetEditData(&EditData);
    LoadOrderSalespeople();
}

QString TSelectOrderEmployeeEditForm::order(const char* column) const
{
    // Gives an empty text instead of failing when there is no order list, when it is closed or
    // empty, or when it lacks the column. OrderData is a QPointer, so it also turns null if the
    // opener's data set is destroyed.
    const qz::Field* f = OrderData && OrderData->active() && !OrderData->isEmpty()
                             ? OrderData->findField(QString::fromLatin1(column))
                             : nullptr;
    return f ? f->asString() : QString();
}

void TSelectOrderEmployeeEditForm::LoadOrderSalespeople()
{
    const QString client = QStringLiteral("CLIENT_NAME");
    // Writes the default into the shared caption table, not just into this heading, so later
    // readers of gOrderCaptions find it as well.
    if (gOrderCaptions.value(client).isEmpty())
        gOrderCaptions.insert(client, QStringLiteral("客户名称"));
    Label24->setText(OrderData ? qz::orders::orderHeading(*OrderData, gOrderCaptions.value(client)) : QString());
    Query->CloseData();
    Query->setSql(QStringLiteral("SELECT * FROM ") + kTable + QStringLiteral(" WHERE ORDER_RECORD_ID = :ORDER ORDER BY EMPLOYEE_ID"));
    // This runs again for each order stepped to. The old binding is dropped and the record id of
    // the order now current is bound in its place.
    Query->params().clear();
    Query->setParam(QStringLiteral("ORDER"), order("ORDER_RECORD_ID"));
    Query->OpenData();
}

bool TSelectOrderEmployeeEditForm::SelectTransactMan()
{
    if (!Query->editing())
        return false; // Enter moves on
    // Without a picker there is nothing to open, but the key still counts as dealt with.
    if (!EmployeePicker)
        return true;
    // The picker belongs to the opener and may be in use elsewhere with another setting, so this
    // is set before every run.
    EmployeePicker->TreeNodeRequired = false; // an employee, not a department
    // Result 1 is an accepted dialog. The row is written only if the picker also stands on an
    // employee; after a cancelled pick the fields stay as they are and the method still returns
    // true.
    if (qz::ui::execModal(*EmployeePicker) == 1 && EmployeePicker->Query_Select->active()
        && !EmployeePicker->Query_Select->isEmpty()) {
        auto picked = [this](const char* column) {
            return EmployeePicker->Query_Select->fieldByName(QString::fromLatin1(column))->asString();
        };
        Query->fieldByName(QStringLiteral("EMPLOYEE_ID"))->setAsString(picked("EMPLOYEE_ID"));
        Query->fieldByName(QStringLiteral("EMPLOYEE_NAME"))->setAsString(picked("EMPLOYEE_NAME"));
        // Where the salesperson was picked from, not where the employee is kept.
        Query->fieldByName(QStringLiteral("COMPANY_ID"))->setAsString(EmployeePicker->CurrentDeptId);
        // The salesperson is settled, so entry goes on with the order money.
        QZDBEdit10->setFocus();
    }
    return true;
}

void TSelectOrderEmployeeEditForm::button_addClick()
{
    // A further salesperson takes over the rate of the row that was current.
    const QString rate = Query->active() && !Query->isEmpty()
                             ? Query->fieldByName(QStringLiteral("ORDER_COMMISSION_RATE"))->asString()
                             : QString();
    // The rate has to be read before this call, because afterwards the current row is the new one
    // and the old rate is out of reach.
    TQZAppPopForm::button_addClick();
    // The rate goes in before the money. Writing the money changes its box, which runs the money
    // rule, and that rule needs the rate to be there already.
    Query->fieldByName(QStringLiteral("ORDER_COMMISSION_RATE"))->setAsString(rate);
    // The money rule computes the commission from it at once.
    Query->fieldByName(QStringLiteral("ORDER_MONEY"))->setAsString(order("BILL_ORDER_SHOULD_MONEY"));
}

void TSelectOrderEmployeeEditForm::runCommissionRule(CommissionBox changed)
{
    // Moving to another row also changes the texts in the boxes and so lands here. Without this
    // test, mere browsing would try to write into a row that is not being edited.
    if (!Query->editing())
        return;
    // Stays empty when the focus is in neither box, for example while the order money is being
    // typed or button_addClick fills the row.
    std::optional<CommissionBox> focused;
    if (EditingCommissionRate)
        focused = CommissionBox::Rate;
    else if (EditingCommissionMoney)
        focused = CommissionBox::Commission;
    // Works on the texts in the boxes, not on the field values, and yields at most one value to
    // write. That write goes to the rate or the commission, never to the order money. It shows in
    // the bound box and so brings a further call of this method, which commissionRule can judge by
    // the changed and the focused box.
    const auto write = qz::orders::commissionRule(changed, {QZDBEdit10->text(), QZDBEdit_RATE->text(), QZDBEdit2->text()},
                                                  focused, MoneyDecimals, MoneyRoundMode);
    if (write)
        Query->fieldByName(write->box == CommissionBox::Rate ? QStringLiteral("ORDER_COMMISSION_RATE")
                                                             : QStringLiteral("ORDER_COMMISSION_MONEY"))
            ->setAsString(write->text);
}

bool TSelectOrderEmployeeEditForm::eventFilter(QObject* watched, QEvent* event)
{
    // Going from the rate box to the commission box first brings FocusOut, which clears the rate
    // flag, and then FocusIn, which sets the commission flag, so the two are not set together.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const bool in = event->type() == QEvent::FocusIn;
        if (watched == QZDBEdit_RATE)
            EditingCommissionRate = in;
        else if (watched == QZDBEdit2)
            EditingCommissionMoney = in;
    }
    // The event is only observed, so it is passed on and the boxes handle their focus as usual.
    return TQZAppPopForm::eventFilter(watched, event);
}

void TSelectOrderEmployeeEditForm::button_OkClick()
{
    // Takes the place of the usual OK: it works on the status of the current row, going between
    // the two texts, and does not itself close the window.
    qz::clients::ChangeRecordStatus(*Query, kUnverified, kVerified, nullptr, nullptr, this);
}

void TSelectOrderEmployeeEditForm::MoveOrder(NavStep step)
{
    // Reloads the salespeople and the heading through the callback. OrderData is the opener's own
    // data set, so its current row moves as well and stays on the last order visited when this
    // window closes.
    qz::orders::stepThroughOrders(OrderData, step, [this] { LoadOrderSalespeople(); });
}

namespace qz::orders {

void ShowOrderCommission(DataSet* orders, std::unique_ptr<TSelectEmployeeForm>& picker, QAbstractButton* button,
                         QWidget* parent)
{
    // Wraps the opener's unique_ptr in a function and leaves the rest to the other overload. The
    // capture is by reference, so a picker made here is stored with the opener and is found again
    // at the next call.
    ShowOrderCommission(
        orders,
        [&picker] {
            if (!picker)
                picker = std::make_unique<TSelectEmployeeForm>();
            return picker.get();
        },
        button, parent);
}

void ShowOrderCommission(DataSet* orders, const std::function<TSelectEmployeeForm*()>& picker, QAbstractButton* button,
                         QWidget* parent)
{
    // The null test must come first, since the other two use the pointer. This check also precedes
    // the one for rights, so an empty list is reported even to a user who may not browse.
    if (!orders || !orders->active() || orders->isEmpty()) {
        ShowPrompt(QStringLiteral("没有销售订单，不能有销售导购提成费用"));
        return;
    }
    if (!TQZChild::ReadRightsOn(DbName(), kSalesGroup, kCommissionProgram, gCurrentUserId).Browse) {
        ShowPromptFor(parent, QStringLiteral("您没有在程序\"") + kCommissionProgram + QStringLiteral("\"中的权限"));
        return;
    }
    // Asked for only after both refusals, so no employee window is built when nothing is going to
    // open.
    TSelectEmployeeForm* employees = picker();
    if (button)
        button->setEnabled(false);
    // The guarded pointer turns null if the button is destroyed while the window is open, so the
    // cleanup then does nothing. As this object is declared before the window, the window is
    // destroyed first and the button enabled afterwards.
    Finally enable([button = QPointer<QAbstractButton>(button)] {
        if (button)
            button->setEnabled(true);
    });
    const OrderSettings settings = OrderSettings::read();
    // The unique_ptr destroys the window at the end of the call instead of leaving that to the
    // parent. The picker given to it below is a plain pointer and stays with the opener.
    std::unique_ptr<TSelectOrderEmployeeEditForm> window(TQZForm::Create<TSelectOrderEmployeeEditForm>(parent));
    window->EmployeePicker = employees;
    // Must be set before the window is shown, because FormShow loads the salespeople of the order
    // that is current here.
    window->OrderData = orders;
    window->MoneyDecimals = settings.moneyDecimals;
    window->MoneyRoundMode = settings.moneyMode;
    ForceFocus(window.get());
    ui::execModal(*window);
}

} // namespace qz::orders
