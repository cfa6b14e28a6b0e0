// The delivery lines of an order line, opened from the order entry window's
// "产品发货资料": the lines of every status and type with their signed values
// and net footers, their colours, the columns, the sort question, the steps
// through the order's lines, the print; and another row condition over
// another data set. With QZ_WINDOW_SCREENSHOTS=folder the window is saved
// there as a PNG.
#include "../orders/OrderEntryOpener.h"
#include "DeliveryBook.h"
#include "DeliveryFieldDefaults.h"
#include "TQZNDBGrid.h"
#include "TSelectItemForm.h"
#include "TSelectPrintTableForm.h"
#include "TShowClientSellEndproductForm.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using namespace deliverytest;

// Gives one field of the rows as text. The tests compare whole lists, so a missing row, an extra
// row and a wrong order each fail.
QStringList column(const TQZQuery& q, const char* name) { return orderstest::columnOf(q, name); }

class DeliveryLinesOfLine : public DeliveryBook {
protected:
    void SetUp() override
    {
        DeliveryBook::SetUp();
        gCurrentUserId = QStringLiteral("U01");
        // Comes before the two definition queries are opened below, so that they read the seeded
        // rows.
        qz::SeedBillDefinitions(db());
        // Hooks the delivery window up to the entry window's button. The hook is global, which is
        // why TearDown empties it again.
        qz::deliveries::ConnectOrderEntryDeliveries();
        // Against line 1 of O1: a delivery of 10 and a return of 3 (stored
        // negated), approved or not; line 2 has one delivery; another order's
        // line 1 one more.
        bill({.record = "S1", .number = "F-1", .status = "已审核", .date = "2025-02-03"});
        // Left-out members keep their defaults: S2 and S3 name no status and count as unapproved,
        // and S3, naming no type, is a delivery. The dates differ from the order of insertion, so
        // that sorting by date can be seen.
        bill({.record = "S2", .number = "T-1", .type = "销售退货", .date = "2025-02-05"});
        bill({.record = "S3", .number = "F-2", .date = "2025-02-04"});
        bill({.record = "S4", .number = "T-2", .type = "销售退货", .status = "已审核", .date = "2025-02-06"});
        order(QStringLiteral("O2"), QStringLiteral("20250000002"), QStringLiteral("已审核"));
        bill({.record = "S5", .number = "F-9", .order = "O2"});
        lines(QStringLiteral("S1"), {{1, "P1", 10, 5}, {2, "P2", 4, 4}});
        lines(QStringLiteral("S2"), {{1, "P1", -3, -1}});
        lines(QStringLiteral("S3"), {{2, "P2", 1, 1}});
        lines(QStringLiteral("S4"), {{2, "P2", -1, -1}});
        lines(QStringLiteral("S5"), {{1, "P1", 7, 7}});
        // Runs after the lines are in, because an UPDATE reaches only rows that exist. The type
        // row added next supplies the name that the window is expected to show for '001'.
        db().exec("UPDATE QZ_SELL_DETAIL_TABLE SET ENDPRODUCT_TYPE_ID = '001'");
        db().exec("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, ORDER_ID) "
                  "VALUES ('001', 'G001', '电器', 1)");
        list = std::make_unique<orderstest::OrderListStandIn>(settings);
        // Both queries read their definitions in FIELD_ORDER. The table name is put in as text
        // because SQL cannot bind an identifier; the names come from the two literals here.
        for (auto [q, table] : {std::pair{&deliveryHeader, "SYS_SELL_MASTER_FIELD_TABLE"},
                                std::pair{&deliveryLines, "SYS_SELL_DETAIL_FIELD_TABLE"}}) {
            q->setDatabaseName(DbName());
            q->setSql(QStringLiteral("SELECT * FROM %1 ORDER BY FIELD_ORDER").arg(QString::fromLatin1(table)));
            q->OpenData();
        }
        // The entry window is opened for the order the list stands on. A failed ASSERT in SetUp
        // keeps the test body from running on some other order.
        ASSERT_TRUE(list->Query->locate(QStringLiteral("ORDER_RECORD_ID"), {QStringLiteral("O1")}));
        gOrderCaptions.insert(QStringLiteral("ORDER_ID"), QStringLiteral("订单编号"));
    }
    // The entry window goes before the list it was made from, and the base fixture is taken down
    // last. The hook and the caption maps are globals, so leftovers would reach the next test.
    void TearDown() override
    {
        entry.reset();
        list.reset();
        qz::orders::ShowOrderLineDeliveries = {};
        gOrderCaptions.clear();
        gClientCaptions.clear();
        gBillCaptions.clear();
        DeliveryBook::TearDown();
    }

    // The entry window on O1, standing on its line `line`; "产品发货资料"
    // pressed, `drive` run in the window it opens.
    // The sort question it asks is answered with choice `sort` (-1 cancels).
    void inDeliveryLines(double line, int sort, std::function<void(TShowClientSellEndproductForm&)> drive,
                         QStringList* offered = nullptr)
    {
        // Assigning a new entry window destroys the one from an earlier call, so a test may open
        // the delivery lines more than once.
        entry = list->entry();
        entry->DeliveryHeaderFieldQuery = &deliveryHeader;
        entry->DeliveryLineFieldQuery = &deliveryLines;
        entry->show();
        ASSERT_TRUE(entry->Query->locate(QStringLiteral("DETAIL_RECORD_ID"), {line}));
        // Both answers are queued before the click, because the click does not return until the
        // delivery window has closed. The window takes the first handler; its show() does the
        // first load, which asks the sort question and takes the second.
        seam.modalHandlers.push_back([drive](QDialog& d) {
            // The cast to a reference throws if some other dialog opens, so the checks cannot run
            // on the wrong window.
            auto& w = dynamic_cast<TShowClientSellEndproductForm&>(d);
            w.show();
            EXPECT_LE(w.width(), 1024);
            EXPECT_LE(w.height(), 768);
            drive(w);
            w.hide();
            return 0;
        });
        answerSort(sort, offered);
        // A click on a disabled button does nothing, and the checks in the handler would then be
        // skipped without a failure. The check after the click shows that the button is usable
        // again once the window has closed.
        ASSERT_TRUE(entry->SpeedButton1->isEnabled());
        QTest::mouseClick(entry->SpeedButton1, Qt::LeftButton);
        EXPECT_TRUE(entry->SpeedButton1->isEnabled());
    }
    // The sort question answered with choice `index`, or cancelled (-1).
    void answerSort(int index, QStringList* offered = nullptr)
    {
        // The handler runs later than this call, so offered has to live until the question has
        // been answered. An index of 0 or more must be one of the choices, because button()
        // returns null for an unknown id.
        seam.modalHandlers.push_back([index, offered](QDialog& d) {
            auto& form = dynamic_cast<TSelectItemForm&>(d);
            form.show();
            if (offered)
                for (QAbstractButton* b : form.RadioGroup->buttons()->buttons())
                    offered->append(b->text());
            // Cancelling presses nothing. The window then lists in its own default order, which
            // the first test checks in SortClause.
            if (index < 0)
                return int(QDialog::Rejected);
            form.RadioGroup->buttons()->button(index)->click();
            QTest::mouseClick(form.Button_ok, Qt::LeftButton);
            return d.result();
        });
    }

    // Declared before the entry window, which only points at the queries. Members are destroyed in
    // reverse order, so the queries outlast it.
    TQZQuery deliveryHeader, deliveryLines;
    std::unique_ptr<orderstest::OrderListStandIn> list;
    std::unique_ptr<TSelectOrderEndproductDetailForm> entry;
};

TEST_F(DeliveryLinesOfLine, ALinesDeliveriesAndReturnsWithStoredSignsAndNetFooters)
{
    QStringList offered; // asked on the first load; cancelled
    inDeliveryLines(1, -1, [](TShowClientSellEndproductForm& w) {
        if (const QByteArray folder = qgetenv("QZ_WINDOW_SCREENSHOTS"); !folder.isEmpty())
            w.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/delivery-lines-of-line.png"));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("产品销售发货明细显示窗口"));
        EXPECT_EQ(w.QZ3DLabel1->text(), QStringLiteral("订单编号20250000001 客户名称华南贸易"));
        EXPECT_EQ(w.SortClause, QStringLiteral(" ORDER BY B.BILL_DATE,B.BILL_ID,A.ENDPRODUCT_ID,A.ENDPRODUCT_NAME"));
        // Every status and type, by bill date; another line's and another order's lines stay out.
        EXPECT_EQ(column(*w.Query, "BILL_ID"), (QStringList{"F-1", "T-1"}));
        EXPECT_EQ(column(*w.Query, "NDETAIL_SELL_NUMBER"), (QStringList{"10", "-3"}));
        EXPECT_EQ(column(*w.Query, "BILL_TYPE"), (QStringList{"销售发货", "销售退货"}));
        EXPECT_EQ(column(*w.Query, "ENDPRODUCT_TYPE_NAME"), (QStringList{"电器", "电器"}));
        EXPECT_EQ(column(*w.Query, "CLIENT_REGION_NAME"), (QStringList{"深圳", "深圳"}));
        EXPECT_EQ(w.DBGrid->FooterText(QStringLiteral("NDETAIL_SELL_NUMBER")), QStringLiteral("7"));
        EXPECT_EQ(w.DBGrid->FooterText(QStringLiteral("BILL_TYPE")), QStringLiteral("2"));
        EXPECT_EQ(w.DBGrid->FooterText(QStringLiteral("STATUS")), QStringLiteral("合计"));
        // Read-only: print, close and the steps.
        QStringList shown;
        // isVisibleTo leaves out buttons the window has hidden, so the list below is what the user
        // can press, in the order of the panel's children.
        for (QPushButton* b : w.Panel2->findChildren<QPushButton*>())
            if (b->isVisibleTo(&w))
                shown << b->text();
        EXPECT_EQ(shown, (QStringList{"打印[F11]", "关闭[F12]", "首条", "前一条", "下一条", "末条"}));
        EXPECT_TRUE(w.Button_Print->isEnabled()); // the entry window's print right
    }, &offered);
    EXPECT_EQ(offered, (QStringList{"按单据编号排序", "按单据日期排序"}));
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
}

TEST_F(DeliveryLinesOfLine, ColoursByStatusAndBillType)
{
    inDeliveryLines(2, -1, [](TShowClientSellEndproductForm& w) {
        ASSERT_EQ(column(*w.Query, "BILL_ID"), (QStringList{"F-1", "F-2", "T-2"}));
        // Calls the grid's colour handler directly, without painting. It gets null for the painter
        // and the option, so the colours have to follow from the row number and the selected
        // state.
        auto look = [&w](int row, bool selected) {
            TQZCellAttr cell;
            cell.row = row;
            w.DBGrid->OnApplyCellAttr(nullptr, nullptr, cell, selected ? QStyle::State_Selected : QStyle::State_None);
            return cell;
        };
        // Approved delivery: the grid's own background; approved return, unapproved delivery.
        EXPECT_FALSE(look(0, false).brushColor.isValid());
        EXPECT_EQ(look(2, false).brushColor, QColor(255, 240, 255));
        EXPECT_EQ(look(1, false).brushColor, QColor(221, 255, 230));
        // For a selected row the text colour is checked in place of the background: white for the
        // approved delivery, pale green for the unapproved one.
        EXPECT_EQ(look(0, true).textColor, QColor(Qt::white));
        EXPECT_EQ(look(1, true).textColor, QColor(208, 255, 220));
    });
    // An unapproved return.
    inDeliveryLines(1, -1, [](TShowClientSellEndproductForm& w) {
        TQZCellAttr cell;
        cell.row = 1;
        w.DBGrid->OnApplyCellAttr(nullptr, nullptr, cell, QStyle::State_None);
        EXPECT_EQ(cell.brushColor, QColor(255, 243, 238));
    });
}

TEST_F(DeliveryLinesOfLine, ColumnsCaptionsAndPrintFields)
{
    inDeliveryLines(1, -1, [](TShowClientSellEndproductForm& w) {
        QStringList names;
        for (const TFieldsData& f : w.FieldsData)
            names << f.FieldName;
        // The captions are read below by position with at(), so a short list has to stop the
        // checks here.
        ASSERT_GE(names.size(), 9);
        EXPECT_EQ(names.mid(0, 9), (QStringList{"STATUS", "BILL_TYPE", "BILL_ID", "BILL_DATE", "CLIENT_ID", "CLIENT_NAME",
                                                "CLIENT_REGION_NAME", "DETAIL_RECORD_ID", "ENDPRODUCT_TYPE_NAME"}));
        // Counted from the end, because the columns between the fixed first nine and these four
        // come from the line definitions and may vary in number.
        EXPECT_EQ(names.mid(names.size() - 4), (QStringList{"CREATE_NAME", "CREATE_DATE", "EDIT_NAME", "EDIT_DATE"}));
        // With no client definitions the client captions are the fixed ones.
        EXPECT_EQ(w.FieldsData.at(4).Caption, QStringLiteral("客户编号"));
        EXPECT_EQ(w.FieldsData.at(5).Caption, QStringLiteral("客户名称"));
        EXPECT_EQ(w.FieldsData.at(2).Caption, QStringLiteral("单据编号"));
        for (const char* hidden : {"CLIENT_REGION_NAME", "DETAIL_RECORD_ID", "ENDPRODUCT_TYPE_NAME"})
            EXPECT_FALSE(w.DBGrid->ColumnShown(QString::fromLatin1(hidden))) << hidden;
        // The product type prints; every print field is a line field.
        QStringList printed;
        // The print fields are a list of their own: the product type and the client region are
        // hidden in the grid above and are still expected here.
        for (const TPrintFields& p : w.PrintFields) {
            printed << p.FieldName;
            EXPECT_EQ(p.DataSetAlias, QStringLiteral("D"));
        }
        EXPECT_TRUE(printed.contains(QStringLiteral("ENDPRODUCT_TYPE_NAME")));
        EXPECT_TRUE(printed.contains(QStringLiteral("CLIENT_REGION_NAME")));
    });
}

// Choice 2 is the added one, by quantity. The sort is on signed numbers, so the return of -3 comes
// before the delivery of 10. The chosen clause has to hold through the steps without a second
// question.
TEST_F(DeliveryLinesOfLine, TheSortIsAskedAtTheFirstLoadOnlyAndTheStepsMoveTheEntrysLine)
{
    // A line row marked as a sort key adds its choice, through its stored column.
    db().exec("UPDATE SYS_SELL_DETAIL_FIELD_TABLE SET FIELD_ORDER_TYPE = '是' WHERE FIELD_NAME = 'NDETAIL_SELL_NUMBER'");
    // The query was opened in SetUp, before the UPDATE, and has to be read again to see the new
    // sort key.
    deliveryLines.CloseData();
    deliveryLines.OpenData();
    QStringList offered;
    inDeliveryLines(1, 2, [this](TShowClientSellEndproductForm& w) {
        EXPECT_EQ(w.SortClause, QStringLiteral(" ORDER BY A.DETAIL_SELL_NUMBER"));
        EXPECT_EQ(column(*w.Query, "NDETAIL_SELL_NUMBER"), (QStringList{"-3", "10"}));
        // The window has no position of its own among the order lines. It moves the entry window's
        // query, so the entry grid ends on the line shown last.
        QTest::mouseClick(w.button1_next, Qt::LeftButton);
        EXPECT_EQ(entry->Query->fieldByName(QStringLiteral("DETAIL_RECORD_ID"))->asString(), QStringLiteral("2"));
        EXPECT_EQ(column(*w.Query, "NDETAIL_SELL_NUMBER"), (QStringList{"-1", "1", "4"}));
        QTest::mouseClick(w.button1_last, Qt::LeftButton);
        EXPECT_TRUE(column(*w.Query, "BILL_ID").isEmpty()); // line 3 went nowhere yet
        seam.clear();
        QTest::mouseClick(w.button1_next, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{"已到最后一个纪录"});
        EXPECT_EQ(entry->Query->fieldByName(QStringLiteral("DETAIL_RECORD_ID"))->asString(), QStringLiteral("3"));
        QTest::mouseClick(w.button1_first, Qt::LeftButton);
        seam.clear();
        QTest::mouseClick(w.button1_prior, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{"已到第一个纪录"});
        EXPECT_EQ(column(*w.Query, "BILL_ID"), (QStringList{"T-1", "F-1"}));
        EXPECT_EQ(w.SortClause, QStringLiteral(" ORDER BY A.DETAIL_SELL_NUMBER"));
    }, &offered);
    EXPECT_EQ(offered, (QStringList{"按单据编号排序", "按单据日期排序", "按产品数量排序"}));
    EXPECT_EQ(seam.modalTitles.size(), 2U); // the window and one sort question
}

TEST_F(DeliveryLinesOfLine, PrintsWithItsIndexAndNetTotalsAndRefusesWithoutTheRight)
{
    inDeliveryLines(1, -1, [this](TShowClientSellEndproductForm& w) {
        // Queued only now, inside the open window, because the sort question has already used up
        // its own handler. The next modal to open is the print chooser.
        seam.modalHandlers.push_back([](QDialog& d) {
            auto& chooser = dynamic_cast<TSelectPrintTableForm&>(d);
            EXPECT_EQ(chooser.PrintIndex, QStringLiteral("ShowClientSellEndproductForm"));
            EXPECT_EQ(chooser.ChoiceTextM, QStringLiteral("设置产品销售明细(报表模版)"));
            EXPECT_EQ(chooser.LayoutKind, 1);
            EXPECT_EQ(chooser.ExcelColumns.size(), chooser.ExcelFooter.size());
            QStringList totals;
            // Columns and footers belong together by index. Stopping at the shorter list means
            // that a difference in size fails the check above and does not read past the end.
            for (size_t i = 0; i < std::min(chooser.ExcelColumns.size(), chooser.ExcelFooter.size()); ++i)
                if (!chooser.ExcelFooter[i].FieldName.isEmpty())
                    totals << chooser.ExcelColumns[i].FieldName + '=' + chooser.ExcelFooter[i].FieldName;
            EXPECT_TRUE(totals.contains(QStringLiteral("NDETAIL_SELL_NUMBER=7"))) << totals.join(',').toStdString();
            return 0;
        });
        // The key goes to the grid's view and not to the button, which shows that F11 works while
        // the focus is in the list.
        QTest::keyClick(w.DBGrid->view(), Qt::Key_F11);
        EXPECT_EQ(seam.modalTitles.back(), QStringLiteral("打印报表选择窗口"));
        // Without the print right nothing opens, whatever presses it.
        w.Rights.Print = false;
        const size_t shown = seam.modalTitles.size();
        // Calls the handler directly, so the refusal has to come from the handler's own check of
        // the right and not from a disabled button.
        EXPECT_FALSE(seam.refused([&w] { w.Button_PrintClick(); }).isEmpty());
        EXPECT_EQ(seam.modalTitles.size(), shown);
    });
}

// No entry window takes part. The test supplies the two things the window depends on: a data set
// to step through and a function that turns its current row into a condition on the delivery
// lines.
TEST_F(DeliveryLinesOfLine, AnotherRowConditionOverAnotherDataSet)
{
    // The lines of each product, stepped through a list of products.
    TQZQuery products;
    products.setDatabaseName(DbName());
    products.setSql(QStringLiteral("SELECT DISTINCT ENDPRODUCT_ID FROM QZ_ORDER_DETAIL_TABLE ORDER BY ENDPRODUCT_ID"));
    products.OpenData();
    std::unique_ptr<TShowClientSellEndproductForm> w(TQZForm::Create<TShowClientSellEndproductForm>());
    // The window keeps a pointer to the local query, which is declared earlier and so destroyed
    // later. Both settings must be in place before show(), because showing does the first load.
    w->OrderLineRow = &products;
    // Called with the row the window stands on, so a step changes the value and not the SQL. A is
    // the alias of the delivery line, as in the sort clause, and the product is bound as a
    // parameter, so a quote in it could not break the statement.
    w->Condition = [](const qz::DataSet& row) {
        return TQZQuery::BoundSql{QStringLiteral("A.ENDPRODUCT_ID = :PRODUCT"),
                                  {{QStringLiteral("PRODUCT"), row.fieldByName(QStringLiteral("ENDPRODUCT_ID"))->asString()}}};
    };
    answerSort(-1);
    w->show();
    // Product P1 across orders: F-9 belongs to O2 and is listed here, though it stayed out of O1's
    // lists. It comes first because its bill names no date and the default sorts before February
    // 2025.
    EXPECT_EQ(column(*w->Query, "BILL_ID"), (QStringList{"F-9", "F-1", "T-1"}));
    QTest::mouseClick(w->button1_next, Qt::LeftButton);
    EXPECT_EQ(column(*w->Query, "BILL_ID"), (QStringList{"F-1", "F-2", "T-2"}));
}

} // namespace
