/*
 * Runs the modal look-ups of the find dialogs and turns a chosen row, tree node or typed number
 * into the text to show and the ID or condition behind it. Look-ups by typed text pass typedFits
 * first and then chooseRow, which binds the text as a parameter, shows the rows and hands the
 * chosen one to a callback while its window still exists. The output arguments are written only
 * after a choice, so on a cancel, an empty result or a refused text the caller keeps its old
 * values. The text field pickers are stamped out by macros and all end in PickTextFieldValue.
 */
#include "QZPickers.h"

#include "QZDataSet.h"
#include "QZDialect.h"
#include "QZErrors.h"
#include "QZFindConditions.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZMoney.h"
#include "QZOptions.h"
#include "QZTreeConditions.h"
#include "QZUi.h"
#include "TQZTreeView.h"
#include "TSelectClientRegionForm.h"
#include "TSelectEndproductTypeForm.h"

#include "TQZComboBox.h"
#include "TQZEdit.h"
#include "TQZNDBGrid.h"
#include "TSelectFindNumberForm.h"
#include "TSelectForm.h"
#include "TSelectPhoneForm.h"
#include "TSetStatusForm.h"

#include <QApplication>

#include <functional>

namespace {

// Gives the dialog's result code back unchanged: the row and number pickers compare it with their
// form's mrOk, the two tree pickers with 1.
int showModal(QDialog& w)
{
    ForceFocus(&w);
    return qz::ui::execModal(w);
}

// Lets the user choose a row of `sql` in the selection window; on true `pick`
// is called on the chosen row. `empty` is shown when nothing matches.
bool chooseRow(const QString& sql, const qz::Params& params, const QStringList& titles, const QList<int>& hidden,
               const QString& empty, const std::function<void(qz::Query&)>& pick)
{
    // The query belongs to this local form, so its rows are gone when the function returns; pick
    // has to copy out what it needs and must not keep the query.
    TSelectForm form(QApplication::activeWindow());
    qz::Query& query = *form.Query_Select;
    QPalette p = form.DBGrid->palette();
    p.setColor(QPalette::Base, qz::toQColor(gEditColor));
    form.DBGrid->setPalette(p);
    query.setDatabaseName(DbName());
    query.setSql(sql);
    query.params() = params;
    query.open();
    // Titles go to the columns by position. An empty title, or a list shorter than the columns,
    // leaves a column its own label: PickClientKind names only column 1 of its three.
    for (int i = 0; i < query.fieldCount() && i < titles.size(); ++i)
        if (!titles.at(i).isEmpty())
            query.field(i)->setDisplayLabel(titles.at(i));
    // Hidden columns stay in the result, so pick can still read them: PickClientKind hides column
    // 0 and takes the kind's ID from it.
    for (int i : hidden)
        if (i < query.fieldCount())
            query.field(i)->setVisible(false);
    // Tested before the window is shown, so the user gets the message and never an empty list. The
    // caller sees the same false as for a cancel.
    if (query.isEmpty()) {
        ShowPrompt(empty);
        return false;
    }
    if (showModal(form) != TSelectForm::mrOk)
        return false;
    // Runs on the row the query stands on after OK. It is the only place where the caller's values
    // change.
    pick(query);
    return true;
}

// Typed "12" becomes "%12%" and matches anywhere in the value. An empty text becomes "%%", which
// lists every value that is not NULL.
QString containsPattern(const QString& typed) { return QLatin1Char('%') + typed + QLatin1Char('%'); }

// The typed part of a look-up keeps the find-text rules: no control characters,
// no more than the column holds. Tells the user and gives false otherwise.
bool typedFits(const QString& typed, const QString& table, const QString& column)
{
    // textWidth takes the column first and the table second, the reverse of this function's own
    // order. All are strings, so a swap would still compile.
    const QString refusal = qz::find::textRefusal(typed, qz::Dialect::textWidth(column, table));
    if (refusal.isEmpty())
        return true;
    ShowPrompt(refusal);
    return false;
}

// Value is the text to show. ID takes one of two forms: the word ENDPRODUCT_NUMBER when the fixed
// option was confirmed, or a quoted number when a limit was typed. Code that builds a condition
// from ID has to cope with both.
void stockFind(QString& Value, QString& ID, const QString& Caption, const QString& Option)
{
    if (ChooseOf2(QStringLiteral("选择库存数量"), QStringLiteral("输入查找数量"), QStringLiteral("查找操作选择")) == 1) {
        TSetStatusForm form(QApplication::activeWindow());
        form.setWindowTitle(Caption + QStringLiteral("查找"));
        // Emptied first so that Option is the only entry. That is why Value can be set from Option
        // after OK without reading the box.
        form.QZComboBox1->clear();
        form.QZComboBox1->addItem(Option);
        if (showModal(form) == TSetStatusForm::mrOk) {
            Value = Option;
            ID = QStringLiteral("ENDPRODUCT_NUMBER");
        }
        return;
    }
    TSelectFindNumberForm form(QApplication::activeWindow());
    if (showModal(form) != TSelectFindNumberForm::mrOk)
        return;
    // The typed limit must read as a number, as the number editors read it,
    // before it can enter a condition; beyond 15 significant digits the
    // condition would hold another number.
    const QString typed = form.YearEdit->text().trimmed();
    const TypedNumber number = ReadTypedNumber(typed);
    if (number.kind != TypedNumber::Number) {
        ShowPrompt(qz::find::numberMessage());
        return;
    }
    if (!FitsDouble(number.plain)) {
        ShowPrompt(TooManyDigitsMessage(Caption, number.plain));
        return;
    }
    // The user sees the number as typed, while the condition gets number.plain, the same text that
    // passed the digit check above. Quoting the typed text instead would let an unchecked spelling
    // into the condition.
    Value = typed;
    ID = qz::Dialect::quoteNumber(number.plain);
}

} // namespace

// Value is the search text on entry and the chosen value on return. Names of tables and columns
// cannot be bound as parameters, so these two are written into the statement; the typed text is
// bound.
void PickTextFieldValue(const QString& table, const QString& column, QString& Value, QString& ID, const QString& Caption)
{
    if (!typedFits(Value, table, column))
        return;
    chooseRow(QStringLiteral("SELECT %1 FROM %2 WHERE %1 LIKE :PATTERN ORDER BY %1").arg(column, table),
              {{QStringLiteral("PATTERN"), containsPattern(Value)}}, {Caption}, {}, QStringLiteral("不能找到符合查找条件的") + Caption,
              [&](qz::Query& q) {
                  // The list has a single column and no key, so ID is the constant "0" and the
                  // choice itself travels in Value.
                  ID = QStringLiteral("0");
                  Value = q.field(0)->asString();
              });
}

// The header's macro of this name takes one argument and is undefined at the header's end, so the
// name is free for this three-argument form. Table and Column must be string literals, because
// QStringLiteral is resolved at compile time.
#define QZ_PICK_TEXT_FIELD(Name, Table, Column)                                                                                   \
    void Name(QString& Value, QString& ID, const QString& Caption)                                                               \
    {                                                                                                                            \
        PickTextFieldValue(QStringLiteral(Table), QStringLiteral(Column), Value, ID, Caption);                                   \
    }
// Adjacent literals join: with "QZ_CLIENT_TEXT_FIELD" and "CLIENT_TEXT_FIELD", number 2 gives
// PickClientText2, which reads CLIENT_TEXT_FIELD2 from QZ_CLIENT_TEXT_FIELD2_TABLE.
#define QZ_PICK_FAMILY_6(Prefix, TablePrefix, ColumnPrefix)                                                                      \
    QZ_PICK_TEXT_FIELD(Prefix##1, TablePrefix "1_TABLE", ColumnPrefix "1")                                                       \
    QZ_PICK_TEXT_FIELD(Prefix##2, TablePrefix "2_TABLE", ColumnPrefix "2")                                                       \
    QZ_PICK_TEXT_FIELD(Prefix##3, TablePrefix "3_TABLE", ColumnPrefix "3")                                                       \
    QZ_PICK_TEXT_FIELD(Prefix##4, TablePrefix "4_TABLE", ColumnPrefix "4")                                                       \
    QZ_PICK_TEXT_FIELD(Prefix##5, TablePrefix "5_TABLE", ColumnPrefix "5")                                                       \
    QZ_PICK_TEXT_FIELD(Prefix##6, TablePrefix "6_TABLE", ColumnPrefix "6")
// Numbers 1 to 6 come from the shorter family, so a change there reaches the twelve-field pickers
// too.
#define QZ_PICK_FAMILY_12(Prefix, TablePrefix, ColumnPrefix)                                                                     \
    QZ_PICK_FAMILY_6(Prefix, TablePrefix, ColumnPrefix)                                                                          \
    QZ_PICK_TEXT_FIELD(Prefix##7, TablePrefix "7_TABLE", ColumnPrefix "7")                                                       \
    QZ_PICK_TEXT_FIELD(Prefix##8, TablePrefix "8_TABLE", ColumnPrefix "8")                                                       \
    QZ_PICK_TEXT_FIELD(Prefix##9, TablePrefix "9_TABLE", ColumnPrefix "9")                                                       \
    QZ_PICK_TEXT_FIELD(Prefix##10, TablePrefix "10_TABLE", ColumnPrefix "10")                                                    \
    QZ_PICK_TEXT_FIELD(Prefix##11, TablePrefix "11_TABLE", ColumnPrefix "11")                                                    \
    QZ_PICK_TEXT_FIELD(Prefix##12, TablePrefix "12_TABLE", ColumnPrefix "12")

// The prefixes do not always follow the function's name, so check both when adding a line:
// PickTruckText1 reads TRUCK_TEXT_FIELD1 from QZ_CTRUCK_TEXT_FIELD1_TABLE. Each name here needs
// its declaration in the header's list.
QZ_PICK_FAMILY_6(PickEndproductText, "QZ_ENDPRODUCT_TEXT_FIELD", "ENDPRODUCT_TEXT_FIELD")
QZ_PICK_FAMILY_12(PickEmployeeText, "QZ_EMPLOYEE_TEXT_FIELD", "EMPLOYEE_TEXT_FIELD")
QZ_PICK_FAMILY_6(PickClientText, "QZ_CLIENT_TEXT_FIELD", "CLIENT_TEXT_FIELD")
QZ_PICK_FAMILY_12(PickTruckText, "QZ_CTRUCK_TEXT_FIELD", "TRUCK_TEXT_FIELD")
QZ_PICK_FAMILY_12(PickDemandText, "QZ_CDEMAND_TEXT_FIELD", "DEMAND_TEXT_FIELD")
QZ_PICK_TEXT_FIELD(PickClientEndproductText1, "QZ_PENDPRODUCT_TEXT_FIELD1_TABLE", "ENDPRODUCT_TEXT_FIELD1")
QZ_PICK_TEXT_FIELD(PickClientEndproductText2, "QZ_PENDPRODUCT_TEXT_FIELD2_TABLE", "ENDPRODUCT_TEXT_FIELD2")
QZ_PICK_TEXT_FIELD(PickClientEndproductText3, "QZ_PENDPRODUCT_TEXT_FIELD3_TABLE", "ENDPRODUCT_TEXT_FIELD3")
QZ_PICK_TEXT_FIELD(PickSellPayText1, "QZ_SELL_PAY_TEXT_FIELD1_TABLE", "SELL_PAY_TEXT_FIELD1")
QZ_PICK_TEXT_FIELD(PickSellPayText2, "QZ_SELL_PAY_TEXT_FIELD2_TABLE", "SELL_PAY_TEXT_FIELD2")
QZ_PICK_TEXT_FIELD(PickSellPayText3, "QZ_SELL_PAY_TEXT_FIELD3_TABLE", "SELL_PAY_TEXT_FIELD3")
QZ_PICK_TEXT_FIELD(PickSellPayText4, "QZ_SELL_PAY_TEXT_FIELD4_TABLE", "SELL_PAY_TEXT_FIELD4")
QZ_PICK_TEXT_FIELD(PickSellBillText1, "QZ_SELL_BILL_TEXT_FIELD1_TABLE", "BILL_TEXT_FIELD1")
QZ_PICK_TEXT_FIELD(PickSellBillText2, "QZ_SELL_BILL_TEXT_FIELD2_TABLE", "BILL_TEXT_FIELD2")
QZ_PICK_TEXT_FIELD(PickSellBillText3, "QZ_SELL_BILL_TEXT_FIELD3_TABLE", "BILL_TEXT_FIELD3")
QZ_PICK_TEXT_FIELD(PickSellBillText4, "QZ_SELL_BILL_TEXT_FIELD4_TABLE", "BILL_TEXT_FIELD4")
QZ_PICK_TEXT_FIELD(PickBillOrderText1, "QZ_BILL_ORDER_TEXT_FIELD1_TABLE", "BILL_ORDER_TEXT_FIELD1")
QZ_PICK_TEXT_FIELD(PickBillOrderText2, "QZ_BILL_ORDER_TEXT_FIELD2_TABLE", "BILL_ORDER_TEXT_FIELD2")
QZ_PICK_TEXT_FIELD(PickBillOrderText3, "QZ_BILL_ORDER_TEXT_FIELD3_TABLE", "BILL_ORDER_TEXT_FIELD3")
QZ_PICK_TEXT_FIELD(PickBillOrderText4, "QZ_BILL_ORDER_TEXT_FIELD4_TABLE", "BILL_ORDER_TEXT_FIELD4")
QZ_PICK_TEXT_FIELD(PickSellText1, "QZ_SELL_TEXT_FIELD1_TABLE", "SELL_TEXT_FIELD1")
QZ_PICK_TEXT_FIELD(PickSellText2, "QZ_SELL_TEXT_FIELD2_TABLE", "SELL_TEXT_FIELD2")

#undef QZ_PICK_FAMILY_12
#undef QZ_PICK_FAMILY_6
#undef QZ_PICK_TEXT_FIELD

int PickClientByName(QString& Name, QString& ClientId)
{
    // A refused text gives 1, the same as no choice; the user has already been told why.
    if (!typedFits(Name, QStringLiteral("QZ_CLIENT_TABLE"), QStringLiteral("CLIENT_NAME")))
        return 1;
    // The titles and the field numbers in the callback follow the column order of this statement:
    // 0 is the ID, 1 the name. The headings come from gClientCaptions, with a fixed text when it
    // has no entry.
    const bool chosen = chooseRow(QStringLiteral("SELECT CLIENT_ID,CLIENT_NAME FROM QZ_CLIENT_TABLE WHERE CLIENT_NAME LIKE :PATTERN"),
                                  {{QStringLiteral("PATTERN"), containsPattern(Name)}},
                                  {gClientCaptions.value(QStringLiteral("CLIENT_ID"), QStringLiteral("客户编号")),
                                   gClientCaptions.value(QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"))},
                                  {},
                                  QStringLiteral("客户资料数据库中不能找到符合查找条件的客户名称"), [&](qz::Query& q) {
                                      Name = q.field(1)->asString();
                                      ClientId = q.field(0)->asString();
                                  });
    return chosen ? 0 : 1;
}

int PickGiftName(QString& Name, QString& ID)
{
    if (!typedFits(Name, QStringLiteral("QZ_GIFT_NAME_TABLE"), QStringLiteral("GIFT_NAME")))
        return 1;
    const bool chosen = chooseRow(QStringLiteral("SELECT GIFT_NAME FROM QZ_GIFT_NAME_TABLE WHERE GIFT_NAME LIKE :PATTERN ORDER BY GIFT_NAME"),
                                  {{QStringLiteral("PATTERN"), containsPattern(Name)}}, {QStringLiteral("礼品名称")}, {},
                                  QStringLiteral("礼品数据库中找不到符合查找条件的礼品"), [&](qz::Query& q) {
                                      Name = q.field(0)->asString();
                                      // Only names are read, so ID is a fixed mark and not a key
                                      // of the chosen row.
                                      ID = QStringLiteral("G");
                                  });
    return chosen ? 0 : 1;
}

int PickClientKind(QString& KindName, QString& KindId)
{
    // No typed text takes part: the incoming KindName is ignored and every kind is listed in its
    // stored order.
    const bool chosen = chooseRow(
        QStringLiteral("SELECT CLIENT_KIND_ID,CLIENT_KIND_NAME,CLIENT_KIND_ORDER FROM QZ_CLIENT_KIND_TABLE ORDER BY CLIENT_KIND_ORDER"), {},
        {QString(), QStringLiteral("客户类别")}, {0, 2}, QStringLiteral("客户类别数据库中不能找到符合查找条件的客户类别"), [&](qz::Query& q) {
            KindName = q.field(1)->asString();
            KindId = q.field(0)->asString();
        });
    return chosen ? 0 : 1;
}

namespace qz::pick {

QString phoneCondition(const QString& phone, const QString& alias)
{
    if (!typedFits(phone, QStringLiteral("QZ_CLIENT_TABLE"), QStringLiteral("CLIENT_PHONE_NEW")))
        return {};
    const QString col = alias.isEmpty() ? QStringLiteral("CLIENT_PHONE_NEW") : alias + QStringLiteral(".CLIENT_PHONE_NEW");
    // For phone 12345 the patterns are "% 12345 %" and "% 12345", so a stored 912345 or 123456 is
    // not found, but "x 12345" is. All three texts go in through one arg call, so a "%2" inside
    // the typed phone is not taken for a place marker.
    return QStringLiteral("(%1 LIKE %2 OR %1 LIKE %3)")
        .arg(col, Dialect::likeQuoted(QStringLiteral("% "), phone, QStringLiteral(" %")), Dialect::likeQuoted(QStringLiteral("% "), phone, {}));
}

} // namespace qz::pick

int PhoneCondition(QString& Phone, QString& Condition, const QString& Alias)
{
    TSelectPhoneForm form(QApplication::activeWindow());
    if (showModal(form) != TSelectPhoneForm::mrOk)
        return 1;
    // Blanks at the ends are cut because the patterns bring their own; one left over would ask for
    // two blanks in the column.
    const QString phone = qz::find::trimBlanks(form.PhoneEdit->text());
    // Built in a local first, so that a refused phone leaves both Phone and Condition as they
    // were.
    const QString condition = qz::pick::phoneCondition(phone, Alias);
    if (condition.isEmpty())
        return 1;
    Phone = phone;
    Condition = condition;
    return 0;
}

int PickRegionCondition(TSelectClientRegionForm& Picker, QString& Name, QString& Condition, const QString& Alias)
{
    if (showModal(Picker) != 1)
        return 1;
    // The region's ID is passed together with the depth of the tree's current node, so both have
    // to be read from the same Picker state, right after OK. Picker belongs to the caller and is
    // only shown here.
    RegionCondition(Picker.RegionId, TQZTreeView::NodeLevel(Picker.QZTreeView->currentItem()), Alias, Condition);
    Name = Picker.RegionName;
    return 0;
}

int PickTypeCondition(TSelectEndproductTypeForm& Picker, QString& Name, QString& Condition, const QString& Alias)
{
    if (showModal(Picker) != 1)
        return 1;
    // As with the region: ID and node depth describe one choice and are read together.
    TypeCondition(Picker.TypeId, TQZTreeView::NodeLevel(Picker.QZTreeView->currentItem()), Alias, Condition);
    Name = Picker.TypeName;
    return 0;
}

// Does the same as PickMaxStockFind. Nothing in Value or ID tells lower from upper limit; the
// caller knows it from the function it called.
void PickMinStockFind(QString& Value, QString& ID, const QString& Caption, const QString& Option)
{
    stockFind(Value, ID, Caption, Option);
}

void PickMaxStockFind(QString& Value, QString& ID, const QString& Caption, const QString& Option)
{
    stockFind(Value, ID, Caption, Option);
}
