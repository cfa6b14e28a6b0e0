// The salespeople credited on an order: the commission rules between the
// three boxes, the salesperson pick and its checks, approval and the lock of
// approved rows, the window's own rights, and the steps through the opener's
// orders; driven through a stand-in of the order list.
#include "OrderCommission.h"
#include "OrderOpener.h"
#include "QZRights.h"
#include "TQZDBComboEdit.h"
#include "TQZDBEdit.h"
#include "TQZLDBComboEdit.h"
#include "TQZNDBGrid.h"

#include <QLabel>
#include <QToolButton>

namespace qz::orders {
// Failures show the box and the text written.
inline void PrintTo(const CommissionWrite& w, std::ostream* os)
{
    *os << "box " << int(w.box) << " := \"" << w.text.toStdString() << '"';
}
} // namespace qz::orders

namespace {

using namespace orderstest;
using qz::orders::CommissionBox;
using qz::orders::CommissionWrite;

TEST(CommissionRules, EachBoxsRuleAndItsGuards)
{
    const auto M = CommissionBox::Money, R = CommissionBox::Rate, C = CommissionBox::Commission;
    const std::optional<CommissionBox> none;
    struct Case {
        CommissionBox changed;
        const char *money, *rate, *commission;
        std::optional<CommissionBox> focused;
        int decimals;
        const char* mode;
        std::optional<CommissionWrite> want;
    };
    const Case cases[] = {
        {M, "1000", "5", "", none, 2, "", CommissionWrite{C, "50.00"}},       // money written by the program
        {M, "1,000.00", "5", "", M, 2, "", CommissionWrite{C, "50.00"}},      // typed, with separators
        {M, "2005", "5", "", M, 1, "四舍五入", CommissionWrite{C, "100.3"}},  // the money decimals and mode
        {M, "2005", "5", "", M, 1, "五舍六入", CommissionWrite{C, "100.2"}},
        {M, "1000", "", "12", M, 2, "", std::nullopt},                        // no rate: the commission stays
        {M, "1000", "0", "12", M, 2, "", std::nullopt},
        {R, "1000", "5", "", R, 2, "", CommissionWrite{C, "50.00"}},          // rate typed
        {R, "1000", "5", "", none, 2, "", std::nullopt},                      // rate written by a rule or the add
        {R, "1000", "5", "", C, 2, "", std::nullopt},
        {R, "1000", "0", "9", R, 2, "", std::nullopt},
        {C, "1000", "5", "30", C, 2, "", CommissionWrite{R, "3.00"}},         // commission typed
        {C, "3", "", "1", C, 0, "", CommissionWrite{R, "33.33"}},             // rate always 2 decimals, plainly
        {C, "1000", "5", "30", none, 2, "", std::nullopt},                    // commission written by a rule
        {C, "1000", "5", "30", R, 2, "", std::nullopt},
        {C, "0", "5", "30", C, 2, "", std::nullopt},                          // no money: the rate stays
        {C, "", "5", "30", C, 2, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.money) + "|" + c.rate + "|" + c.commission + "|" + std::to_string(int(c.changed)));
        EXPECT_EQ(qz::orders::commissionRule(c.changed, {QString::fromUtf8(c.money), QString::fromUtf8(c.rate), QString::fromUtf8(c.commission)},
                                             c.focused, c.decimals, QString::fromUtf8(c.mode)),
                  c.want);
    }
}

class Commission : public OrderOpener {
protected:
    void SetUp() override
    {
        OrderOpener::SetUp();
        grant("1111111", "1111110");
    }
    static QString field(TSelectOrderEmployeeEditForm& w, const char* name)
    {
        return w.Query->fieldByName(QString::fromLatin1(name))->asString();
    }
    // A new row crediting `id`, picked under `dept` with the button.
    void addSalesperson(TSelectOrderEmployeeEditForm& w, const char* dept, const char* id)
    {
        QTest::mouseClick(w.button_add, Qt::LeftButton);
        ASSERT_TRUE(w.Query->editing());
        seam.modalHandlers.push_back(pick(dept, id));
        QTest::mouseClick(w.QZDBComboEdit29->button(), Qt::LeftButton);
    }
    void save(TSelectOrderEmployeeEditForm& w)
    {
        seam.clear();
        QTest::mouseClick(w.button_save, Qt::LeftButton);
    }
    QString row(const char* order, const char* employee, const char* columns)
    {
        return value(QStringLiteral("SELECT %1 FROM QZ_ORDER_EMPLOYEE_TABLE WHERE ORDER_RECORD_ID = :O AND EMPLOYEE_ID = :E")
                         .arg(QString::fromLatin1(columns)),
                     {{"O", QString::fromLatin1(order)}, {"E", QString::fromLatin1(employee)}});
    }
};

TEST_F(Commission, TwoSalespeopleTheSecondTakingTheRateOfTheFirst)
{
    inCommission([&](TSelectOrderEmployeeEditForm& w) {
        EXPECT_FALSE(commissionButton->isEnabled()); // the list's button is off meanwhile
        EXPECT_EQ(w.windowTitle(), QStringLiteral("销售导购提成金额录入编辑窗口"));
        EXPECT_EQ(w.Label24->text(), QStringLiteral("订单编号:D-1  客户名称:华南贸易"));
        EXPECT_EQ(w.Query->recordCount(), 0);
        EXPECT_EQ(w.DBGrid->FooterText(QStringLiteral("STATUS")), QStringLiteral("合计"));
        EXPECT_EQ(w.DBGrid->FooterText(QStringLiteral("EMPLOYEE_ID")), QStringLiteral("0"));

        // The first: no rate yet, the order's money after discount, no commission.
        addSalesperson(w, "G001", "Y002");
        EXPECT_EQ(field(w, "EMPLOYEE_NAME"), QStringLiteral("赵六"));
        EXPECT_EQ(field(w, "COMPANY_ID"), QStringLiteral("G001")); // the whole company was shown
        EXPECT_EQ(w.focusWidget(), w.QZDBEdit10);
        EXPECT_EQ(field(w, "ORDER_MONEY"), QStringLiteral("1000"));
        EXPECT_EQ(field(w, "ORDER_COMMISSION_RATE"), QString());
        EXPECT_EQ(field(w, "ORDER_COMMISSION_MONEY"), QString());
        type(w.QZDBEdit_RATE, "5");
        EXPECT_EQ(w.QZDBEdit2->text(), QStringLiteral("50"));
        // The money typed anew follows the rate; the rate box left alone.
        type(w.QZDBEdit10, "1200");
        EXPECT_EQ(w.QZDBEdit2->text(), QStringLiteral("60"));
        EXPECT_EQ(w.QZDBEdit_RATE->text(), QStringLiteral("5"));
        type(w.QZDBEdit1, "首单");
        save(w);
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();

        // The second, picked under the sales department though kept in a group of it.
        addSalesperson(w, "001", "Y001");
        EXPECT_EQ(field(w, "COMPANY_ID"), QStringLiteral("001"));
        EXPECT_EQ(field(w, "ORDER_COMMISSION_RATE"), QStringLiteral("5"));
        EXPECT_EQ(field(w, "ORDER_COMMISSION_MONEY"), QStringLiteral("50"));
        // A commission typed gives the rate, which sets nothing off again
        // (0.33 % of 300 would be 0.99).
        type(w.QZDBEdit10, "300");
        EXPECT_EQ(w.QZDBEdit2->text(), QStringLiteral("15"));
        type(w.QZDBEdit2, "1");
        EXPECT_EQ(w.QZDBEdit_RATE->text(), QStringLiteral("0.33"));
        EXPECT_EQ(w.QZDBEdit2->text(), QStringLiteral("1"));
        save(w);
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        EXPECT_EQ(w.DBGrid->FooterText(QStringLiteral("EMPLOYEE_ID")), QStringLiteral("2"));
        EXPECT_EQ(w.DBGrid->FooterText(QStringLiteral("ORDER_COMMISSION_MONEY")), QStringLiteral("61"));
    });
    EXPECT_TRUE(commissionButton->isEnabled());
    EXPECT_EQ(row("B1", "Y002", "STATUS || '|' || ORDER_MONEY || '|' || ORDER_COMMISSION_RATE || '|' || "
                                "ORDER_COMMISSION_MONEY || '|' || NOTE || '|' || CREATE_NAME || '|' || CREATE_DATE"),
              QStringLiteral("未审核|1200|5|60|首单|张三|2025-03-01"));
    EXPECT_EQ(row("B1", "Y001", "EMPLOYEE_NAME || '|' || COMPANY_ID || '|' || ORDER_MONEY || '|' || "
                                "ORDER_COMMISSION_RATE || '|' || ORDER_COMMISSION_MONEY"),
              QStringLiteral("王五|001|300|0.33|1"));
}

TEST_F(Commission, EnterInTheSalespersonBoxPicksOnlyWhileEditing)
{
    inCommission([&](TSelectOrderEmployeeEditForm& w) {
        // Browsing: Enter moves on, no picker.
        w.QZDBComboEdit29->setFocus();
        QTest::keyClick(w.QZDBComboEdit29, Qt::Key_Return);
        EXPECT_NE(w.focusWidget(), w.QZDBComboEdit29);
        EXPECT_EQ(seam.modalTitles.size(), 1u); // this window only

        // Editing: Enter opens the picker even over a typed name, and the pick stays.
        QTest::mouseClick(w.button_add, Qt::LeftButton);
        EXPECT_EQ(w.focusWidget(), w.QZDBComboEdit29);
        QTest::keyClicks(w.QZDBComboEdit29, QStringLiteral("xyz"));
        seam.modalHandlers.push_back(pick("002", "Y003"));
        QTest::keyClick(w.QZDBComboEdit29, Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), w.QZDBEdit10);
        EXPECT_EQ(w.QZDBComboEdit29->text(), QStringLiteral("钱七"));
        save(w);
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        // A cancelled pick changes nothing, and the key is still taken.
        QTest::mouseClick(w.button_edit, Qt::LeftButton);
        QTest::keyClick(w.QZDBComboEdit29, Qt::Key_Return); // no answer: the picker is cancelled
        EXPECT_EQ(w.focusWidget(), w.QZDBComboEdit29);
        EXPECT_EQ(field(w, "EMPLOYEE_ID"), QStringLiteral("Y003"));
        QTest::mouseClick(w.button_cancel, Qt::LeftButton);
    });
    EXPECT_EQ(row("B1", "Y003", "EMPLOYEE_NAME || '|' || COMPANY_ID"), QStringLiteral("钱七|002"));
}

TEST_F(Commission, UnknownAndRepeatedSalespeopleAreRefused)
{
    inCommission([&](TSelectOrderEmployeeEditForm& w) {
        // A name and number no employee has.
        QTest::mouseClick(w.button_add, Qt::LeftButton);
        w.Query->fieldByName(QStringLiteral("EMPLOYEE_ID"))->setAsString(QStringLiteral("Y001"));
        w.Query->fieldByName(QStringLiteral("EMPLOYEE_NAME"))->setAsString(QStringLiteral("赵六"));
        save(w);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("错误的员工编号或员工名称,员工数据库中无此员工记录")});
        EXPECT_TRUE(w.Query->editing());
        EXPECT_EQ(w.focusWidget(), w.QZDBComboEdit29);
        QTest::mouseClick(w.button_cancel, Qt::LeftButton);

        addSalesperson(w, "G001", "Y001");
        save(w);
        ASSERT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        addSalesperson(w, "G001", "Y001");
        save(w);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已有此员工记录,人员重复")});
        QTest::mouseClick(w.button_cancel, Qt::LeftButton);

        // Another desk credits Y002 meanwhile: this desk's Y002 is refused too.
        tmp.second().exec("INSERT INTO QZ_ORDER_EMPLOYEE_TABLE (ORDER_RECORD_ID, EMPLOYEE_ID, EMPLOYEE_NAME, STATUS) "
                          "VALUES ('B1', 'Y002', '赵六', '未审核')");
        addSalesperson(w, "G001", "Y002");
        save(w);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已有此员工记录,人员重复")});
        QTest::mouseClick(w.button_cancel, Qt::LeftButton);

        // Editing a row without changing its salesperson is no repeat.
        w.Query->first();
        QTest::mouseClick(w.button_edit, Qt::LeftButton);
        type(w.QZDBEdit1, "x");
        save(w);
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();

        // The same salesperson on another order is fine.
        QTest::mouseClick(w.button1_next, Qt::LeftButton);
        addSalesperson(w, "G001", "Y001");
        save(w);
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    });
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_EMPLOYEE_TABLE WHERE EMPLOYEE_ID = 'Y001'"), 2);
    EXPECT_EQ(row("B1", "Y001", "NOTE"), QStringLiteral("x"));
}

TEST_F(Commission, ApprovalWritesOnlyTheStatusAndLeavesTheRowOpenToCorrections)
{
    inCommission([&](TSelectOrderEmployeeEditForm& w) {
        addSalesperson(w, "G001", "Y001");
        save(w);
        addSalesperson(w, "G001", "Y002");
        save(w);
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    });
    const QString orderBefore = value("SELECT STATUS || '|' || BILL_ORDER_SHOULD_MONEY FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'B1'");
    // Another desk's note on the row stays through the approval.
    tmp.second().exec("UPDATE QZ_ORDER_EMPLOYEE_TABLE SET NOTE = '另一台' WHERE EMPLOYEE_ID = 'Y001'");
    setNow(QDateTime(QDate(2025, 3, 2), QTime(8, 0)));
    gCurrentUserName = QStringLiteral("李经理");
    inCommission([&](TSelectOrderEmployeeEditForm& w) {
        ASSERT_TRUE(w.Query->locate(QStringLiteral("EMPLOYEE_ID"), {QStringLiteral("Y001")}));
        seam.modalHandlers.push_back(status("已审核"));
        QTest::keyClick(w.DBGrid->view(), Qt::Key_F3);
        EXPECT_EQ(field(w, "STATUS"), QStringLiteral("已审核"));

        // Unapproved rows are drawn light; an approved one keeps the grid's colours.
        auto drawn = [&](int r, QStyle::State state) {
            TQZCellAttr cell{QFont(), Qt::black, Qt::white, r};
            w.DBGrid->OnApplyCellAttr(w.DBGrid, nullptr, cell, state);
            return cell;
        };
        const int approved = w.Query->recNo();
        EXPECT_EQ(drawn(approved, QStyle::State_None).brushColor, QColor(Qt::white));
        EXPECT_EQ(drawn(1 - approved, QStyle::State_None).brushColor, qz::toQColor(0xFFF7FF));
        EXPECT_EQ(drawn(1 - approved, QStyle::State_Selected).textColor, qz::toQColor(0xFFD2FF));

        // The status it has already: nothing is written.
        setNow(QDateTime(QDate(2025, 3, 3), QTime(8, 0)));
        seam.modalHandlers.push_back(status("已审核"));
        QTest::mouseClick(w.button_Ok, Qt::LeftButton);
    });
    EXPECT_EQ(row("B1", "Y001", "STATUS || '|' || VERIFY_NAME || '|' || VERIFY_DATE || '|' || NOTE || '|' || "
                                "coalesce(EDIT_NAME, '-')"),
              QStringLiteral("已审核|李经理|2025-03-02|另一台|-"));
    EXPECT_EQ(row("B1", "Y002", "STATUS"), QStringLiteral("未审核"));
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_EMPLOYEE_TABLE"), 2);
    EXPECT_EQ(value("SELECT STATUS || '|' || BILL_ORDER_SHOULD_MONEY FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_RECORD_ID = 'B1'"),
              orderBefore);

    // Approved, a typo is mended and the row deleted without setting it back first.
    inCommission([&](TSelectOrderEmployeeEditForm& w) {
        ASSERT_TRUE(w.Query->locate(QStringLiteral("EMPLOYEE_ID"), {QStringLiteral("Y001")}));
        seam.clear();
        QTest::mouseClick(w.button_edit, Qt::LeftButton);
        ASSERT_TRUE(w.Query->editing()) << seam.texts().join('|').toStdString();
        w.Query->fieldByName(QStringLiteral("NOTE"))->setAsString(QStringLiteral("另一台机器"));
        save(w);
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        EXPECT_EQ(row("B1", "Y001", "STATUS || '|' || NOTE"), QStringLiteral("已审核|另一台机器"));
        seam.answers = {qz::ui::Yes};
        QTest::mouseClick(w.button_delete, Qt::LeftButton);
    });
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_EMPLOYEE_TABLE"), 1);
}

TEST_F(Commission, TheWindowHasTheRightsOfItsOwnProgram)
{
    // Every right on orders, only browsing on the commission program.
    db().exec("DELETE FROM SYS_RIGHT_TABLE");
    grant("1111111", "0001000");
    db().exec("INSERT INTO QZ_ORDER_EMPLOYEE_TABLE (ORDER_RECORD_ID, EMPLOYEE_ID, EMPLOYEE_NAME, STATUS) "
              "VALUES ('B1', 'Y001', '王五', '未审核')");
    inCommission([&](TSelectOrderEmployeeEditForm& w) {
        for (QPushButton* b : {w.button_add, w.button_edit, w.button_delete, w.button_Ok})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        QTest::keyClick(w.DBGrid->view(), Qt::Key_F5);
        EXPECT_FALSE(w.Query->editing());
        EXPECT_EQ(seam.refused([&] { w.button_addClick(); }), QStringList{RightRefusal(rkAdd)});
        EXPECT_EQ(seam.refused([&] { w.button_editClick(); }), QStringList{RightRefusal(rkEdit)});
        EXPECT_EQ(seam.refused([&] { w.button_OkClick(); }), QStringList{RightRefusal(rkVerify)});
        // Stepping through the orders still works.
        QTest::mouseClick(w.button1_next, Qt::LeftButton);
        EXPECT_EQ(orderShown(), QStringLiteral("B2"));
    });
    EXPECT_EQ(count("SELECT count(*) FROM QZ_ORDER_EMPLOYEE_TABLE"), 1);

    // Without browsing, or without an order, nothing opens.
    db().exec("DELETE FROM SYS_RIGHT_TABLE");
    grant("1111111", "1110000");
    seam.clear();
    QTest::mouseClick(commissionButton, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("您没有在程序\"销售导购提成管理\"中的权限")});
    emptyOrders();
    seam.clear();
    QTest::mouseClick(commissionButton, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有销售订单，不能有销售导购提成费用")});
    EXPECT_EQ(seam.modalTitles.size(), 1u); // the first window only
}

TEST_F(Commission, StepsMoveTheOpenersOrderAndReloadBeforeTheBoundaryPrompt)
{
    inCommission([&](TSelectOrderEmployeeEditForm& w) {
        QTest::mouseClick(w.button1_next, Qt::LeftButton);
        EXPECT_EQ(orderShown(), QStringLiteral("B2"));
        EXPECT_EQ(w.Label24->text(), QStringLiteral("订单编号:D-2  客户名称:O'Neil 商行"));
        EXPECT_TRUE(seam.texts().isEmpty());
        // Another desk credits someone on this order; the step past the end reloads it.
        tmp.second().exec("INSERT INTO QZ_ORDER_EMPLOYEE_TABLE (ORDER_RECORD_ID, EMPLOYEE_ID, EMPLOYEE_NAME, STATUS) "
                          "VALUES ('B2', 'Y003', '钱七', '未审核')");
        QTest::mouseClick(w.button1_next, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已到最后一个纪录")});
        EXPECT_EQ(w.Query->recordCount(), 1);
        EXPECT_EQ(orderShown(), QStringLiteral("B2"));
        // A new row belongs to the order shown, with its money.
        QTest::mouseClick(w.button_add, Qt::LeftButton);
        EXPECT_EQ(field(w, "ORDER_RECORD_ID"), QStringLiteral("B2"));
        EXPECT_EQ(field(w, "ORDER_MONEY"), QStringLiteral("250.5"));
        QTest::mouseClick(w.button_cancel, Qt::LeftButton);

        seam.clear();
        QTest::mouseClick(w.button1_first, Qt::LeftButton);
        QTest::mouseClick(w.button1_prior, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("已到第一个纪录")});
        EXPECT_EQ(orderShown(), QStringLiteral("B1"));
        EXPECT_EQ(w.Query->recordCount(), 0);
        QTest::mouseClick(w.button1_last, Qt::LeftButton);
        EXPECT_EQ(w.Query->recordCount(), 1);

        // Without a number caption the heading names the client only.
        gOrderCaptions.remove(QStringLiteral("ORDER_ID"));
        gOrderCaptions.remove(QStringLiteral("CLIENT_NAME"));
        w.LoadOrderSalespeople();
        EXPECT_EQ(w.Label24->text(), QStringLiteral("客户名称:O'Neil 商行"));
    });
}

} // namespace
