// The order picker and the order-line picker driven through their openers
// and windows: the orders each choice offers, within finds and "全部数据";
// the buttons and keys that act; the sort question; the order view and the
// documents handed the picker's orders; the remainders of order lines and
// the lines refused. With QZ_WINDOW_SCREENSHOTS=folder the windows are saved
// there as PNGs.
#include "../basedata/WindowDriving.h"
#include "../common/GridColumns.h"
#include "OrderBook.h"
#include "OrderDocumentForms.h"
#include "OrderFieldDefaults.h"
#include "OrderPickers.h"
#include "TQZFindForm.h"
#include "TQZNDBGrid.h"
#include "TSelectClientOrderEndproductForm.h"
#include "TSelectClientOrderShowForm.h"
#include "TSelectItemForm.h"

#include "QZMoney.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <algorithm>

namespace {

using namespace orderstest;
using qz::orders::OrderChoice;

// Does nothing unless the environment variable names a folder, so an ordinary run writes no files.
// The result of save() is not checked: a folder that does not exist loses the picture without
// failing the test.
void shoot(QWidget& w, const char* name)
{
    if (const QByteArray folder = qgetenv("QZ_WINDOW_SCREENSHOTS"); !folder.isEmpty())
        w.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// Lets the tests below write column() for the shared columnOf(); the values come back in row
// order, so comparing the list also checks the sort.
QStringList column(const TQZQuery& q, const char* name) { return orderstest::columnOf(q, name); }

// The shown buttons of a pop-up's button row, left to right.
QStringList shownButtons(TQZAppPopForm& w)
{
    // findChildren() returns the buttons in the order they were parented, not as they stand on
    // screen, which is why they are collected first and sorted afterwards.
    QList<QPushButton*> buttons;
    // isVisibleTo(&w) asks whether a button would show if the window did, so a button hidden by
    // itself or through its parent is left out whatever the state of the window.
    for (QPushButton* b : w.Panel2->findChildren<QPushButton*>())
        if (b->isVisibleTo(&w))
            buttons << b;
    // The x positions are mapped to the window because x() alone is relative to each button's own
    // parent, and the search through Panel2 also takes in nested ones.
    std::sort(buttons.begin(), buttons.end(), [&w](QPushButton* a, QPushButton* b) {
        return a->mapTo(&w, QPoint(0, 0)).x() < b->mapTo(&w, QPoint(0, 0)).x();
    });
    QStringList out;
    for (QPushButton* b : buttons)
        out << b->text();
    return out;
}

// Answers the find dialog: with `caption` = `text`, or "全部数据" when `caption` is null.
void answerFind(TQZFindForm& f, const char* caption, const QString& text = {})
{
    // The "全部数据" way returns before any condition is touched; the dialog's result is then read by
    // the calling handler.
    if (!caption) {
        f.Button_AllDataClick();
        return;
    }
    // Empties the conditions left over from an earlier find, always taking row 0 because the rest
    // move up. Without this a second find would be combined with the first. The loop relies on
    // each Button_ClearClick() removing the selected row.
    while (f.ConditionList->count() > 0) {
        f.ConditionList->item(0)->setSelected(true);
        f.Button_ClearClick();
    }
    const int i = f.FieldComboBox->findText(QString::fromUtf8(caption));
    // A failed ASSERT leaves only this helper, not the test: the handler that called it still
    // returns the dialog's result.
    ASSERT_GE(i, 0) << caption;
    f.FieldComboBox->setCurrentIndex(i);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the signal is sent by hand. It has to come before the connection and the value are filled
    // in, since the chosen field decides which value editor shows.
    emit f.FieldComboBox->activated(i);
    f.ConnectionComboBox->setCurrentIndex(f.ConnectionComboBox->findText(QStringLiteral("等于")));
    // A field with a fixed set of values shows the combo box, others the text box. A text that the
    // combo box does not hold gives index -1, an empty choice.
    if (f.ValueComboBox->isVisibleTo(&f))
        f.ValueComboBox->setCurrentIndex(f.ValueComboBox->findText(text));
    else
        f.TextEdit->setText(text);
    // The button turns the editors into a condition in the list; F3 then confirms the dialog.
    // Confirming first would leave the new condition out.
    QTest::mouseClick(f.Button_Add, Qt::LeftButton);
    QTest::keyClick(&f, Qt::Key_F3);
}

// Fixture with five orders, three of them approved: B2 of client C2, B3 and B5 of client C1. B1
// and B4 are there to be left out. Opening a picker blocks until it closes, so a test first queues
// what is to happen in the window and then calls the opener.
class OrderPickers : public OrderBook {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because order() and db() below need the book it sets up.
        OrderBook::SetUp();
        gCurrentUserId = QStringLiteral("U01");
        order("B1", "D-1");                                              // unapproved
        order("B2", "D-2", QStringLiteral("已审核"), QStringLiteral("C2"));
        order("B3", "D-3", QStringLiteral("已审核"));
        order("B4", "D-4", QStringLiteral("已发货"));                    // fully delivered
        order("B5", "D-5", QStringLiteral("已审核"));
        // B5 gets the earlier date though it has the highest number, so a list by date then number
        // reads D-5, D-2, D-3 and differs from one by number alone. D-2 and D-3 share a date,
        // which lets the number break the tie.
        db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET ORDER_DATE = CASE ORDER_RECORD_ID WHEN 'B5' THEN '2025-01-02' "
                  "ELSE '2025-01-03' END, CLIENT_REGION_ID = '001'");
    }
    void TearDown() override
    {
        // These globals outlive a test. The order view hook may hold a reference to a local
        // variable of the test that set it, and a hook left connected would also enable "订单明细" in
        // the test that expects it disabled.
        qz::orders::ShowOrderView = {};
        gOrderCaptions.clear();
        gClientCaptions.clear();
        OrderBook::TearDown();
    }

    // Shows the picker the opener shows and runs `drive` in it.
    template <class W> void inPicker(std::function<void(W&)> drive) { whenShown<W>(std::move(drive)); }
    // Queues `drive` and then opens the order picker, in that order, since PickOrder() returns
    // only when the window is done. The result is empty when no order was chosen.
    std::optional<qz::orders::PickedOrder> pick(const OrderChoice& choice, std::function<void(TSelectClientOrderShowForm&)> drive)
    {
        inPicker<TSelectClientOrderShowForm>(std::move(drive));
        qz::orders::OrderPickRequest request;
        request.choice = choice;
        return qz::orders::PickOrder(&window, request);
    }
    // Adds one order line with cost price 80 and price 100. A null QVariant is stored as NULL,
    // which stands for a quantity never written. With the defaults the second quantity has 5
    // ordered and 0 delivered, so 5 remain.
    void line(const char* order, int number, const char* product, const QVariant& ordered, const QVariant& delivered,
              const QVariant& orderedNew = 5, const QVariant& deliveredNew = 0)
    {
        db().exec("INSERT INTO QZ_ORDER_DETAIL_TABLE (ORDER_RECORD_ID, DETAIL_RECORD_ID, ENDPRODUCT_TYPE_ID, ENDPRODUCT_ID, "
                  "ENDPRODUCT_NAME, ENDPRODUCT_UNIT, DETAIL_ORDER_COST_PRICE, DETAIL_ORDER_PRICE, DETAIL_ORDER_NUMBER, "
                  "DETAIL_OUT_NUMBER, DETAIL_ORDER_NUMBER_NEW, DETAIL_OUT_NUMBER_NEW) "
                  "VALUES (:O, :D, '001', :P, '冰箱', '台', 80, 100, :Q, :OUT, :QN, :OUTN)",
                  {{"O", QString::fromLatin1(order)}, {"D", number}, {"P", QString::fromLatin1(product)}, {"Q", ordered},
                   {"OUT", delivered}, {"QN", orderedNew}, {"OUTN", deliveredNew}});
    }
    // Request for the lines of one order; `client` is the name shown above the list and may stay
    // empty.
    static qz::orders::OrderLinePickRequest lineRequest(const char* order, const QString& client = {})
    {
        qz::orders::OrderLinePickRequest r;
        r.orderRecordId = QString::fromLatin1(order);
        r.clientName = client;
        return r;
    }
    // Marks a field as a sort key in a definition table. The table name is put into the text
    // because SQL cannot bind identifiers, while the field name is bound. It is an UPDATE, so the
    // definitions must be seeded before; otherwise it changes no row.
    void markSortKey(const char* table, const char* field)
    {
        db().exec(QStringLiteral("UPDATE %1 SET FIELD_ORDER_TYPE = '是' WHERE FIELD_NAME = :F").arg(QString::fromLatin1(table)),
                  {{"F", QString::fromLatin1(field)}});
    }
};

// ---------------------------------------------------------------- the order picker

TEST_F(OrderPickers, EachChoiceOffersOnlyItsApprovedOrdersThroughFindsAndAllData)
{
    // `offered` is the list on opening and again after "全部数据"; `foundByClient` is what a find for
    // client C1's name leaves of it. For the choice of client C2 that is nothing, since the find
    // narrows the choice and does not replace it. Naming B1 or B4 directly does not get round the
    // status rule either.
    const struct {
        const char* name;
        OrderChoice choice;
        QStringList offered, foundByClient;
    } cases[] = {
        {"all approved", OrderChoice::allApproved(), {"D-5", "D-2", "D-3"}, {"D-5", "D-3"}},
        {"of a client", OrderChoice::ofClient("C1"), {"D-5", "D-3"}, {"D-5", "D-3"}},
        {"of another client", OrderChoice::ofClient("C2"), {"D-2"}, {}},
        {"one approved order", OrderChoice::oneOrder("B3"), {"D-3"}, {"D-3"}},
        {"one unapproved order", OrderChoice::oneOrder("B1"), {}, {}},
        {"one shipped order", OrderChoice::oneOrder("B4"), {}, {}},
        // The opener's value is bound: a quote in it finds nothing.
        {"a quoted id", OrderChoice::ofClient("C1' OR '1'='1"), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop variable is captured by reference, which holds because pick() runs the lambda
        // before the next round begins.
        pick(c.choice, [this, &c](TSelectClientOrderShowForm& w) {
            EXPECT_EQ(column(*w.Query, "ORDER_ID"), c.offered);
            // A find by the client's name keeps the choice.
            seam.modalHandlers.push_back([](QDialog& d) {
                answerFind(dynamic_cast<TQZFindForm&>(d), "客户名称", QStringLiteral("华南贸易"));
                return d.result();
            });
            // The handler is queued before the key is pressed: F10 runs the find dialog to its end
            // inside this call, so nothing could answer it afterwards.
            basedatatest::key(&w, Qt::Key_F10);
            EXPECT_EQ(column(*w.Query, "ORDER_ID"), c.foundByClient);
            // Looking for the shipped or unapproved orders finds none of them.
            for (const char* status : {"已发货", "未审核"}) {
                // Both statuses exist in the book, B4 with the first and B1 with the second, so an
                // empty list comes from the picker's own condition and not from missing rows.
                seam.modalHandlers.push_back([status](QDialog& d) {
                    answerFind(dynamic_cast<TQZFindForm&>(d), "状态", QString::fromUtf8(status));
                    return d.result();
                });
                QTest::mouseClick(w.button_find, Qt::LeftButton);
                EXPECT_TRUE(column(*w.Query, "ORDER_ID").isEmpty()) << status;
            }
            // "全部数据": the opener's whole choice again, in the first sort.
            seam.modalHandlers.push_back([](QDialog& d) {
                answerFind(dynamic_cast<TQZFindForm&>(d), nullptr);
                return d.result();
            });
            QTest::mouseClick(w.button_find, Qt::LeftButton);
            // An empty find condition alone would not show that the choice survived; the
            // comparison with `offered` on the next line does.
            EXPECT_TRUE(w.FindCondition.isEmpty());
            EXPECT_EQ(column(*w.Query, "ORDER_ID"), c.offered);
        });
    }
    // No message box may have appeared in any of the rounds, not even for the choices that offer
    // nothing.
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
}

TEST_F(OrderPickers, OkDoubleClickAndF3ChooseTheCurrentOrderAndAnEmptyListChoosesNone)
{
    // Gives the client the contact fields that the picked order is expected to carry, so that they
    // are compared with real values and not with empty ones.
    db().exec("UPDATE QZ_CLIENT_TABLE SET CLIENT_RELATION_NAME = '李四', CLIENT_PHONE = '020-1', CLIENT_ADD = '广州' "
              "WHERE CLIENT_RECORD_ID = 'C1'");
    const std::pair<const char*, std::function<void(TSelectClientOrderShowForm&)>> ways[] = {
        {"确认[F3]", [](TSelectClientOrderShowForm& w) { QTest::mouseClick(w.button_Ok, Qt::LeftButton); }},
        {"F3", [](TSelectClientOrderShowForm& w) { QTest::keyClick(w.DBGrid->view(), Qt::Key_F3); }},
        {"double click", [](TSelectClientOrderShowForm& w) {
             // The double click is sent as the view's signal instead of a mouse event, so it does
             // not depend on where the row is painted. recNo() serves as the model row, which puts
             // the cell in the current record.
             QTableView* view = w.DBGrid->view();
             const QModelIndex cell = view->model()->index(w.Query->recNo(), 1);
             emit view->doubleClicked(cell);
         }},
    };
    for (const auto& [name, choose] : ways) {
        SCOPED_TRACE(name);
        // The list of C1 reads D-5, D-3, so moving to B3 leaves the first row. A picker that
        // returned the first order and not the current one would fail here.
        const auto picked = pick(OrderChoice::ofClient("C1"), [&choose](TSelectClientOrderShowForm& w) {
            ASSERT_TRUE(w.Query->locate(QStringLiteral("ORDER_RECORD_ID"), {QStringLiteral("B3")}));
            choose(w);
        });
        ASSERT_TRUE(picked.has_value());
        EXPECT_EQ(picked->orderId, QStringLiteral("D-3"));
        EXPECT_EQ(picked->orderRecordId, QStringLiteral("B3"));
        EXPECT_EQ(picked->clientRecordId, QStringLiteral("C1"));
        EXPECT_EQ(picked->clientId, QStringLiteral("K001"));
        EXPECT_EQ(picked->clientName, QStringLiteral("华南贸易"));
        EXPECT_EQ(picked->clientRelationName, QStringLiteral("李四"));
        EXPECT_EQ(picked->clientPhone, QStringLiteral("020-1"));
        EXPECT_EQ(picked->clientAdd, QStringLiteral("广州"));
        EXPECT_EQ(picked->clientRegionId, QStringLiteral("001"));
    }

    // Nothing offered: OK says so and the window stays; closing picks nothing.
    const auto none = pick(OrderChoice::oneOrder("B1"), [this](TSelectClientOrderShowForm& w) {
        // B1 is unapproved, so the list is empty and F3 has no record to take.
        basedatatest::key(&w, Qt::Key_F3);
        EXPECT_EQ(seam.texts(), QStringList{"必须选择一个记录"});
        EXPECT_TRUE(w.isVisible());
        // The refused OK left the window open, so it has to be closed here for PickOrder() to
        // return, with no value.
        basedatatest::key(&w, Qt::Key_F12);
    });
    EXPECT_FALSE(none.has_value());
}

// Both pickers show amounts and prices with their kind's decimals (2 in a new
// book), quantities as they are.
TEST_F(OrderPickers, AmountsAndPricesShowTheirKindsDecimals)
{
    // 6740.7 and 199.5 have one decimal, so the padded texts 6740.70 and 199.50 can come only from
    // the formatting. The quantity 33.8 shows that quantities are not padded in the same way.
    db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET BILL_ORDER_MONEY = 6740.7 WHERE ORDER_RECORD_ID = 'B3'");
    line("B3", 1, "A1", 33.8, 0);
    db().exec("UPDATE QZ_ORDER_DETAIL_TABLE SET DETAIL_ORDER_PRICE = 199.5 WHERE ORDER_RECORD_ID = 'B3'");
    // Reads the text the grid displays in the current row, through the view's model, not the
    // stored value from the query. The field's index in the query serves as the model column.
    const auto shown = [](TQZAppPopForm& w, const char* column) {
        QAbstractItemModel* m = w.DBGrid->view()->model();
        return m->data(m->index(w.Query->recNo(), w.Query->fieldByName(QString::fromLatin1(column))->index())).toString();
    };
    pick(OrderChoice::ofClient("C1"), [&](TSelectClientOrderShowForm& w) {
        ASSERT_TRUE(w.Query->locate(QStringLiteral("ORDER_RECORD_ID"), {QStringLiteral("B3")}));
        EXPECT_EQ(shown(w, "BILL_ORDER_MONEY"), "6740.70");
        basedatatest::key(&w, Qt::Key_F12);
    });
    // Only queued here; the lambda runs when PickOrderLine() below shows the window.
    inPicker<TSelectClientOrderEndproductForm>([&](TSelectClientOrderEndproductForm& w) {
        ASSERT_EQ(w.Query->recordCount(), 1);
        EXPECT_EQ(shown(w, "DETAIL_ORDER_PRICE"), "199.50");
        EXPECT_EQ(shown(w, "DETAIL_ORDER_NUMBER"), "33.8");
        basedatatest::key(&w, Qt::Key_F12);
    });
    qz::orders::PickOrderLine(&window, lineRequest("B3"));
}

TEST_F(OrderPickers, OnlyTheViewDocumentsFindOkAndCloseActAndTheTitleBandIsHidden)
{
    pick(OrderChoice::allApproved(), [this](TSelectClientOrderShowForm& w) {
        shoot(w, "order-picker");
        EXPECT_EQ(shownButtons(w), (QStringList{"订单明细", "电子文档", "查找[F10]", "确认[F3]", "关闭[F12]"}));
        EXPECT_FALSE(w.Panel3->isVisible()); // the opener hides it
        EXPECT_EQ(w.size(), QSize(790, 450));
        // The keys of the hidden buttons and the grid's delete key change nothing.
        for (int key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F11, Qt::Key_Delete})
            QTest::keyClick(w.DBGrid->view(), Qt::Key(key));
        EXPECT_FALSE(w.Query->editing());
        // Three rows in the list and, after the picker closes, five in the table: a delete that
        // removed a row from either would show.
        EXPECT_EQ(w.Query->recordCount(), 3);
        EXPECT_TRUE(w.isVisible());
        // No order view is connected yet: "订单明细" waits, disabled.
        EXPECT_FALSE(w.button_edit->isEnabled());
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM QZ_ORDER_MASTER_TABLE"), 5);
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
}

TEST_F(OrderPickers, TheSortIsAskedOnceWithMoreThanOneKeyAndDefaultsToDateThenNumber)
{
    // Seeds the definitions by hand so that the sort keys can be marked below, before the next
    // picker opens.
    qz::SeedOrderDefinitions(db());
    // The default definitions mark one key: no question, by date then number.
    pick(OrderChoice::allApproved(), [this](TSelectClientOrderShowForm& w) {
        EXPECT_EQ(w.SortClause, QStringLiteral(" ORDER BY A.ORDER_DATE,A.ORDER_ID"));
        EXPECT_EQ(column(*w.Query, "ORDER_ID"), (QStringList{"D-5", "D-2", "D-3"}));
    });
    // The single title is that of the picker itself; a sort question would have added a second.
    EXPECT_EQ(seam.modalTitles.size(), 1U);

    // Two keys: asked when the list first opens, and not again after a find.
    markSortKey("SYS_ORDER_MASTER_FIELD_TABLE", "ORDER_ID");
    seam.modalTitles.clear();
    QStringList offered;
    // By the time this runs the sort question has been answered, so it already sees the clause of
    // the first offered key. The chosen sort names the field without the table prefix that the
    // default clause has, and the list reads D-2, D-3, D-5, with D-5 last in spite of its earlier
    // date.
    inPicker<TSelectClientOrderShowForm>([this](TSelectClientOrderShowForm& w) {
        EXPECT_EQ(w.SortClause, QStringLiteral(" ORDER BY ORDER_ID"));
        EXPECT_EQ(column(*w.Query, "ORDER_ID"), (QStringList{"D-2", "D-3", "D-5"}));
        seam.modalHandlers.push_back([](QDialog& d) {
            answerFind(dynamic_cast<TQZFindForm&>(d), nullptr);
            return d.result();
        });
        QTest::mouseClick(w.button_find, Qt::LeftButton);
        EXPECT_EQ(w.SortClause, QStringLiteral(" ORDER BY ORDER_ID"));
    });
    // The picker shows before its list opens: the sort question comes second.
    seam.modalHandlers.push_back([&offered](QDialog& d) {
        // A cast to a reference throws if another dialog comes up at this point, so a changed
        // order of dialogs does not pass unnoticed.
        auto& form = dynamic_cast<TSelectItemForm&>(d);
        form.show();
        for (QAbstractButton* b : form.RadioGroup->buttons()->buttons())
            offered << b->text();
        form.RadioGroup->buttons()->button(0)->click();
        QTest::mouseClick(form.Button_ok, Qt::LeftButton);
        return d.result();
    });
    // A request left as constructed offers the same three approved orders as allApproved().
    qz::orders::PickOrder(&window, {});
    // One entry for each marked key: the one from the default definitions and ORDER_ID.
    EXPECT_EQ(offered.size(), 2);
    // A sort question repeated after the find would make a fourth title.
    ASSERT_EQ(seam.modalTitles.size(), 3U); // picker, sort, find
    EXPECT_EQ(seam.modalTitles.at(1), QStringLiteral("排序方式选择"));

    // Cancelled, the default order.
    pick(OrderChoice::allApproved(), [](TSelectClientOrderShowForm& w) {
        EXPECT_EQ(w.SortClause, QStringLiteral(" ORDER BY A.ORDER_DATE,A.ORDER_ID"));
    });
}

TEST_F(OrderPickers, TheOrderViewStepsThroughThePickersOrdersAndTheDocumentsAreViewOnly)
{
    qz::orders::OrderViewRequest seen;
    // Stands in for the order view. The request is copied for the checks after the picker has
    // closed, but its query pointers are tested in here, since they belong to the picker.
    qz::orders::ShowOrderView = [&seen](QWidget*, const qz::orders::OrderViewRequest& r) {
        seen = r;
        // The picker's own definition queries and writers, alive while it is.
        EXPECT_TRUE(r.headerFieldQuery && r.lineFieldQuery && r.statusUpdate && r.billUpdate);
        EXPECT_TRUE(r.headerFieldQuery->active() && r.lineFieldQuery->active());
        // `orders` is the picker's own query, so moving in the view moves the picker as well: it
        // was opened on B3, and the documents and F3 afterwards work on B5.
        r.orders->locate(QStringLiteral("ORDER_RECORD_ID"), {QStringLiteral("B5")}); // the user steps on in the view
    };
    // The hook has to be set before the picker opens for "订单明细" to be enabled.
    const auto picked = pick(OrderChoice::ofClient("C1"), [this](TSelectClientOrderShowForm& w) {
        ASSERT_TRUE(w.Query->locate(QStringLiteral("ORDER_RECORD_ID"), {QStringLiteral("B3")}));
        ASSERT_TRUE(w.button_edit->isEnabled());
        // F6 does the same as a click on "订单明细" and returns when the view is done.
        QTest::keyClick(w.DBGrid->view(), Qt::Key_F6);
        EXPECT_TRUE(w.button_edit->isEnabled());
        // The documents window gets the current order with nothing to add, edit or delete.
        seam.modalHandlers.push_back([](QDialog& d) {
            auto& files = dynamic_cast<TSelectOrderEndproductFileForm&>(d);
            EXPECT_FALSE(files.Rights.Add || files.Rights.Edit || files.Rights.Delete);
            EXPECT_EQ(files.OrderRow->fieldByName(QStringLiteral("ORDER_RECORD_ID"))->asString(), QStringLiteral("B5"));
            return 0;
        });
        QTest::mouseClick(w.button_File, Qt::LeftButton);
        // An empty queue proves that the documents window really opened; without this the checks
        // inside the handler could be skipped unseen.
        EXPECT_TRUE(seam.modalHandlers.empty());
        basedatatest::key(&w, Qt::Key_F3);
    });
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->orderRecordId, QStringLiteral("B5"));
    EXPECT_EQ(seen.clientRecordId, QStringLiteral("C1"));
    EXPECT_EQ(seen.clientName, QStringLiteral("华南贸易"));
    EXPECT_EQ(seen.printDataSetSpec, QStringLiteral("M,SelectClientOrderShowForm.Query"));
    // Of the rights passed to the view only Add is set, while the documents window above gets none
    // of the three it is asked about.
    EXPECT_TRUE(seen.rights.Add);
    EXPECT_FALSE(seen.rights.Edit || seen.rights.Delete || seen.rights.Print || seen.rights.Verify);
    EXPECT_TRUE(seen.fromPicker);
    EXPECT_FALSE(seen.headerPrintFields.empty());
    EXPECT_EQ(seen.headerPrintFields.front().FieldName, QStringLiteral("STATUS"));
}

TEST_F(OrderPickers, AnEmptyBookGetsItsOrderDefinitionsAndThePickersColumns)
{
    // No definitions are seeded by this test, so whatever is found in the tables afterwards was
    // put there by opening the picker.
    pick(OrderChoice::allApproved(), [](TSelectClientOrderShowForm& w) {
        // The client columns the default header lacks: hidden, once each, behind the number.
        QStringList behind;
        // Collects the hidden client columns. The visible ones are left out by the last condition,
        // and CLIENT_KIND_NAME by name. Comparing the whole list checks the order and also that no
        // column was added twice.
        for (const TFieldsData& f : w.FieldsData)
            if (f.FieldName.startsWith(QLatin1String("CLIENT_")) && f.FieldName != QLatin1String("CLIENT_KIND_NAME") && !f.Visible)
                behind << f.FieldName;
        EXPECT_EQ(behind, (QStringList{"CLIENT_ID", "CLIENT_REGION_NAME", "CLIENT_RELATION_NAME"}));
        EXPECT_EQ(w.FieldsData.at(1).FieldName, QStringLiteral("ORDER_ID"));
        EXPECT_EQ(w.FieldsData.at(2).FieldName, QStringLiteral("CLIENT_ID"));
        EXPECT_EQ(w.FieldsData.at(2).Caption, QStringLiteral("客户编号")); // the built-in caption of a book without client rows
        EXPECT_TRUE(w.FieldsData.at(1).Footer.isEmpty());
    });
    // Opening the order picker fills the line definitions too, though it shows no lines itself.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYS_ORDER_MASTER_FIELD_TABLE"), 14);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYS_ORDER_DETAIL_FIELD_TABLE"), 13);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYS_CLIENT_FIELD_TABLE"), 0) << "only the order tables are seeded here";
}

// The picker a delivery bill is made from shows the number and the client of
// its orders whole, also after it was first shown on a book without approved
// orders.
TEST_F(OrderPickers, TheNumberAndTheClientShowWhole)
{
    db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET STATUS = '未审核'");
    // The first showing has no rows, so any column widths settled now are not based on real data.
    pick(OrderChoice::allApproved(), [](TSelectClientOrderShowForm& w) { EXPECT_EQ(w.Query->recordCount(), 0); });
    db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET STATUS = '已审核' WHERE ORDER_RECORD_ID = 'B3'");
    // The number grows from three characters to ten, and the client's name is lengthened below, so
    // widths that fitted the earlier values would cut them off.
    db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET ORDER_ID = '2026000001' WHERE ORDER_RECORD_ID = 'B3'");
    db().exec("UPDATE QZ_CLIENT_TABLE SET CLIENT_NAME = '北京远大公司贸易部' WHERE CLIENT_RECORD_ID = "
              "(SELECT CLIENT_RECORD_ID FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'B3')");
    // Set inside the lambda and checked after pick(): if the picker never ran it, the test would
    // otherwise pass without having checked anything.
    bool shown = false;
    pick(OrderChoice::allApproved(), [&shown](TSelectClientOrderShowForm& w) {
        shown = true;
        ASSERT_GT(w.Query->recordCount(), 0);
        qz::test::expectColumnsShowWhole(*w.DBGrid, {"ORDER_ID", "CLIENT_NAME"});
    });
    EXPECT_TRUE(shown);
}

// ---------------------------------------------------------------- the order-line picker

TEST_F(OrderPickers, TheLinePickerReturnsWhatRemainsAndRefusesOnlyLinesWithNothingLeft)
{
    // The arguments after the product are ordered, delivered, and the same pair for the second
    // quantity: 10 - 4 = 6 and 5 - 2 = 3 remain.
    line("B3", 1, "A1", 10, 4, 5, 2);
    line("B3", 2, "A2", 10, 10);
    line("B3", 3, "A3", 10, 12);                              // over-delivered: a return takes it back
    line("B3", 4, "A4", 1, 0.999999999999999);               // 1e-15 left: float noise
    line("B3", 5, "A5", 8, QVariant(), 3, QVariant());       // nothing delivered yet
    line("B3", 6, "A6", 10, 9, 5, 5);                        // the second quantity is done
    line("B3", 7, "A7", 0.3, 0.1);
    // The first quantity alone decides whether a line may be chosen. A2 is refused though 5 of its
    // second quantity remain, and A6 is accepted with 1 and 0. A negative remainder, -2 for A3,
    // counts as something left.
    const struct {
        const char* product;
        bool chosen;
        double remaining, remainingNew;
    } cases[] = {
        {"A1", true, 6, 3}, {"A2", false, 0, 0}, {"A3", true, -2, 5}, {"A4", false, 0, 0},
        {"A5", true, 8, 3}, {"A6", true, 1, 0},  {"A7", true, 0.2, 5},
    };
    gClientCaptions.insert(QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称:"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        // Messages collect in the seam across rounds; without clearing, the text of a refused line
        // would still be there when the next accepted one is checked.
        seam.clear();
        inPicker<TSelectClientOrderEndproductForm>([this, &c](TSelectClientOrderEndproductForm& w) {
            EXPECT_EQ(w.QZ3DLabel1->text(), QStringLiteral("客户名称:华南贸易"));
            // All seven lines are listed, the finished ones included; the refusal comes when one
            // is chosen.
            EXPECT_EQ(w.Query->recordCount(), 7);
            ASSERT_TRUE(w.Query->locate(QStringLiteral("ENDPRODUCT_ID"), {QString::fromLatin1(c.product)}));
            QTest::keyClick(w.DBGrid->view(), Qt::Key_F3);
            // After a refusal the window stays open for another choice, so the test closes it
            // itself and the opener returns nothing.
            if (!c.chosen) {
                EXPECT_EQ(seam.texts(), QStringList{"该订单产品已经发货完成"});
                EXPECT_TRUE(w.isVisible());
                basedatatest::key(&w, Qt::Key_F12);
            }
        });
        const auto picked = qz::orders::PickOrderLine(&window, lineRequest("B3", QStringLiteral("华南贸易")));
        ASSERT_EQ(picked.has_value(), c.chosen);
        if (!c.chosen)
            continue;
        EXPECT_TRUE(seam.texts().isEmpty());
        // The comparison is exact. In doubles 0.3 - 0.1 gives 0.19999999999999998, so A7 passes
        // only if the picker does not hand out the raw difference.
        EXPECT_EQ(picked->remainingNumber, c.remaining);
        EXPECT_EQ(picked->remainingNumberNew, c.remainingNew);
        EXPECT_EQ(picked->productId, QString::fromLatin1(c.product));
        EXPECT_EQ(picked->productTypeId, QStringLiteral("001"));
        EXPECT_EQ(picked->productName, QStringLiteral("冰箱"));
        EXPECT_EQ(picked->productUnit, QStringLiteral("台"));
        // Cost price and price arrive as money values and are converted for the comparison with
        // the 80 and 100 that line() stored.
        EXPECT_EQ(MoneyToFloat(picked->costPrice), 80);
        EXPECT_EQ(MoneyToFloat(picked->price), 100);
    }
}

TEST_F(OrderPickers, TheLinePickerOfAnOrderWithoutLinesChoosesNothingAndNoDoubleClickChooses)
{
    // This line has 6 left and F3 could choose it, so if the double click does nothing, it is not
    // because the line is finished.
    line("B5", 1, "A1", 10, 4);
    const std::pair<const char*, int> orders[] = {{"B3", 0}, {"B5", 1}};
    for (const auto& [order, lines] : orders) {
        SCOPED_TRACE(order);
        seam.clear();
        inPicker<TSelectClientOrderEndproductForm>([this, lines](TSelectClientOrderEndproductForm& w) {
            EXPECT_EQ(w.Query->recordCount(), lines);
            EXPECT_EQ(shownButtons(w), (QStringList{"确认[F3]", "关闭[F12]"}));
            if (lines) {
                // Unlike in the order picker, a double click neither chooses nor shows a message
                // here; the window just stays.
                emit w.DBGrid->view()->doubleClicked(w.DBGrid->view()->model()->index(0, 1));
                EXPECT_TRUE(w.isVisible());
                EXPECT_TRUE(seam.texts().isEmpty());
                basedatatest::key(&w, Qt::Key_F12);
            } else {
                QTest::mouseClick(w.button_Ok, Qt::LeftButton);
                EXPECT_EQ(seam.texts(), QStringList{"必须选择一个记录"});
                QTest::mouseClick(w.button_close, Qt::LeftButton);
            }
        });
        // Neither way out yields a line: B3 has none to choose, and B5's window is closed without
        // a choice.
        EXPECT_FALSE(qz::orders::PickOrderLine(&window, lineRequest(order)).has_value());
    }
}

TEST_F(OrderPickers, TheLinePickerSortsByLineThenProductUnlessTwoKeysAreMarked)
{
    qz::SeedOrderDefinitions(db());
    line("B3", 2, "A1", 10, 0);
    line("B3", 1, "A9", 10, 0);
    inPicker<TSelectClientOrderEndproductForm>([](TSelectClientOrderEndproductForm& w) {
        shoot(w, "order-line-picker");
        EXPECT_EQ(w.SortClause, QStringLiteral(" ORDER BY DETAIL_RECORD_ID,ENDPRODUCT_ID"));
        EXPECT_EQ(column(*w.Query, "ENDPRODUCT_ID"), (QStringList{"A9", "A1"}));
        EXPECT_EQ(w.FieldsData.back().FieldName, QStringLiteral("EDIT_DATE"));
    });
    // Set before the opener runs, so that the label above the list has its caption in the saved
    // picture.
    gClientCaptions.insert(QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称:"));
    qz::orders::PickOrderLine(&window, lineRequest("B3", QStringLiteral("华南贸易")));
    EXPECT_EQ(seam.modalTitles.size(), 1U);

    // Two fields are marked here, which is enough to bring up the sort question that the default
    // definitions did not.
    markSortKey("SYS_ORDER_DETAIL_FIELD_TABLE", "ENDPRODUCT_ID");
    markSortKey("SYS_ORDER_DETAIL_FIELD_TABLE", "ENDPRODUCT_NAME");
    seam.modalTitles.clear();
    inPicker<TSelectClientOrderEndproductForm>([](TSelectClientOrderEndproductForm& w) {
        EXPECT_EQ(w.SortClause, QStringLiteral(" ORDER BY ENDPRODUCT_ID"));
        EXPECT_EQ(column(*w.Query, "ENDPRODUCT_ID"), (QStringList{"A1", "A9"}));
    });
    // Queued after the picker's own drive, because the sort question is the second dialog to
    // appear. Taking button 0 sorts by ENDPRODUCT_ID and turns the list round to A1, A9.
    seam.modalHandlers.push_back([](QDialog& d) {
        auto& form = dynamic_cast<TSelectItemForm&>(d);
        form.show();
        form.RadioGroup->buttons()->button(0)->click();
        QTest::mouseClick(form.Button_ok, Qt::LeftButton);
        return d.result();
    });
    qz::orders::PickOrderLine(&window, lineRequest("B3"));
    ASSERT_EQ(seam.modalTitles.size(), 2U);
    EXPECT_EQ(seam.modalTitles.at(1), QStringLiteral("排序方式选择"));
}

} // namespace
