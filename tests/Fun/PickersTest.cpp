// The find dialogs' pickers on real tables, answered through the seam.
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZPickers.h"
#include "TQZTreeView.h"
#include "TSelectClientRegionForm.h"
#include "TSelectEndproductTypeForm.h"
#include "TQZComboBox.h"
#include "TQZEdit.h"
#include "TSelectFindNumberForm.h"
#include "TSelectForm.h"
#include "TSelectItemForm.h"
#include "TSelectPhoneForm.h"
#include "TSetStatusForm.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so rows, queued handlers and messages do not
// carry over. The database is declared first and is therefore destroyed after the seam.
class Pickers : public ::testing::Test {
protected:
    qz::test::TempDatabase tdb;
    qz::test::ScriptedSeam seam;

    void exec(const QString& sql) { tdb.db().exec(sql); }

    // Answers the next selection window: records its rows, chooses `row` (or cancels with -1).
    void answerGrid(int row, QStringList* shown = nullptr, QStringList* headers = nullptr)
    {
        // The handler runs later, inside the picker, and holds copies of the pointers, so the
        // lists passed in must outlive that call. Rows and headers are appended, so a list used
        // twice has to be cleared in between.
        seam.modalHandlers.push_back([=](QDialog& d) {
            // The pointer form of the cast gives null for another dialog. The handler then records
            // a failure and cancels with 2, so the picker can finish and the test goes on.
            auto* f = dynamic_cast<TSelectForm*>(&d);
            EXPECT_NE(f, nullptr);
            if (!f)
                return 2;
            qz::Query& q = *f->Query_Select;
            // The pointer is part of the loop condition, so with no list given the loop does not
            // run at all.
            for (int r = 0; shown && r < q.recordCount(); ++r) {
                q.setRecNo(r);
                QStringList cells;
                // Hidden columns are left out of rows and headers alike, so the lists hold what a
                // user would see. A client row with both columns visible reads "C001|东方公司".
                for (int c = 0; c < q.fieldCount(); ++c)
                    if (q.field(c)->visible())
                        cells << q.field(c)->asString();
                shown->append(cells.join(QLatin1Char('|')));
            }
            for (int c = 0; headers && c < q.fieldCount(); ++c)
                if (q.field(c)->visible())
                    headers->append(q.field(c)->displayLabel());
            // Cancelling comes after the recording, so a test can look at the list without
            // choosing from it.
            if (row < 0)
                return 2;
            // Reading the rows has moved the query to the last one. The cursor must be set to the
            // wanted row before returning 1, because the picker takes its result from the current
            // record.
            q.setRecNo(row);
            return 1;
        });
    }
};

TEST_F(Pickers, TextFieldListContainsSortedAndSafe)
{
    // The quote, the percent sign and the underscore have a meaning in SQL text or in LIKE
    // patterns. The values are bound as a parameter, so O'Neil goes in unchanged.
    for (const char* v : {"红色", "深红", "蓝色", "O'Neil", "100%", "a_b"})
        tdb.db().exec(QStringLiteral("INSERT INTO QZ_ENDPRODUCT_TEXT_FIELD2_TABLE (ENDPRODUCT_TEXT_FIELD2) VALUES (:V)"),
                      {{QStringLiteral("V"), QString::fromUtf8(v)}});
    struct Case {
        const char* typed;
        int choose;
        QStringList shown;
        const char* value;
    };
    const Case cases[] = {
        {"红", 1, {"红色", "深红"}, "深红"},
        {"'", 0, {"O'Neil"}, "O'Neil"},
        {"' OR 1=1 --", -1, {}, "' OR 1=1 --"},
    };
    // "红" has to match anywhere in the text, so both 红色 and 深红 are listed and row 1 gives 深红. The
    // lone quote must find O'Neil instead of breaking the statement.
    for (const Case& c : cases) {
        QStringList shown, headers;
        // The third case finds nothing and opens no window. A handler queued for it would be left
        // over and answer the next dialog instead.
        if (c.choose >= 0 || !c.shown.isEmpty())
            answerGrid(c.choose, &shown, &headers);
        QString value = QString::fromUtf8(c.typed), id;
        PickEndproductText2(value, id, QStringLiteral("颜色"));
        EXPECT_EQ(shown, c.shown) << c.typed;
        EXPECT_EQ(value, QString::fromUtf8(c.value));
        // A chosen row sets the id to "0" for this picker; without a choice it stays empty.
        EXPECT_EQ(id, c.choose >= 0 ? QStringLiteral("0") : QString());
        if (!headers.isEmpty()) {
            EXPECT_EQ(headers.first(), QStringLiteral("颜色"));
        }
    }
    // The two cases with matches give no message, so the first one belongs to the third case. The
    // caption passed by the caller is part of its text.
    EXPECT_EQ(seam.texts().value(0), QStringLiteral("不能找到符合查找条件的颜色"));

    // A control character (the pattern would end at a NUL) or a text wider than
    // the column is refused before the look-up.
    const std::pair<QString, const char*> refused[] = {
        {QStringLiteral("红") + QChar(0) + QStringLiteral("x"), "查找的值不能含有控制字符(如空字符、制表符或换行)"},
        {QString(26, QChar(0x7EA2)), "查找的值太长,最多50个字符(一个汉字算两个)"},
    };
    // A refusal must come before any window opens, so the number of titles is kept here and has to
    // be the same after all the refused texts.
    const size_t grids = seam.modalTitles.size();
    // The second text has 26 Chinese characters, each counted as two: 52, which is over the limit
    // of 50 although the string is only 26 characters long.
    for (const auto& [typed, message] : refused) {
        seam.clear();
        QString value = typed, id;
        PickEndproductText2(value, id, QStringLiteral("颜色"));
        EXPECT_EQ(seam.texts(), QStringList{QString::fromUtf8(message)});
        // The typed text is left as it was, so the user can correct it.
        EXPECT_EQ(value, typed);
        EXPECT_TRUE(id.isEmpty());
    }
    // This is a string of length one holding a NUL, not an empty string. It must be refused and
    // not be treated like an empty text that lists everything.
    QString name = QString(QChar(0)), clientId;
    EXPECT_EQ(PickClientByName(name, clientId), 1);
    EXPECT_EQ(PickGiftName(name, clientId), 1);
    // The list was last cleared at the start of the final round, so it holds that round's message
    // and the two from these calls.
    EXPECT_EQ(seam.texts().size(), 3);
    EXPECT_EQ(seam.modalTitles.size(), grids);

    // Empty text lists every value in order; cancel changes nothing.
    QStringList shown;
    answerGrid(-1, &shown);
    QString value, id;
    PickEndproductText2(value, id, QStringLiteral("颜色"));
    // All six inserted values appear, among them the ones with a quote, a percent sign and an
    // underscore.
    EXPECT_EQ(shown.size(), 6);
    EXPECT_TRUE(value.isEmpty() && id.isEmpty());
}

TEST_F(Pickers, EveryPickerOnAnEmptyTableShowsItsMessage)
{
    QString v = QStringLiteral("x"), id;
    PickClientText6(v, id, QStringLiteral("备注"));
    PickSellText1(v, id, QStringLiteral("批号"));
    // The return value 1 means that nothing was picked; 0 means that name and id were filled in.
    EXPECT_EQ(PickClientByName(v, id), 1);
    EXPECT_EQ(PickGiftName(v, id), 1);
    EXPECT_EQ(PickClientKind(v, id), 1);
    EXPECT_EQ(seam.texts(), (QStringList{QStringLiteral("不能找到符合查找条件的备注"), QStringLiteral("不能找到符合查找条件的批号"),
                                         QStringLiteral("客户资料数据库中不能找到符合查找条件的客户名称"),
                                         QStringLiteral("礼品数据库中找不到符合查找条件的礼品"),
                                         QStringLiteral("客户类别数据库中不能找到符合查找条件的客户类别")}));
    // One pair of variables went through all five pickers, so none of them may change it when
    // nothing is found.
    EXPECT_EQ(v, QStringLiteral("x"));
    EXPECT_TRUE(id.isEmpty());
    // An empty selection window is not shown; the message replaces it.
    EXPECT_TRUE(seam.modalTitles.empty());
}

TEST_F(Pickers, ClientGiftAndKindHandBackTheirIds)
{
    // The record key R2 and the client number C002 differ on purpose of the check below: the
    // picker has to hand back CLIENT_ID.
    exec(QStringLiteral("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME) VALUES ('R1', 'C001', '东方公司'), ('R2', 'C002', '西方公司')"));
    exec(QStringLiteral("INSERT INTO QZ_GIFT_NAME_TABLE (GIFT_NAME) VALUES ('茶叶'), ('月饼')"));
    // The kinds are inserted with the second one first, so a list in order of insertion would
    // fail.
    exec(QStringLiteral("INSERT INTO QZ_CLIENT_KIND_TABLE (CLIENT_KIND_ID, CLIENT_KIND_NAME, CLIENT_KIND_ORDER) VALUES ('K2', '零售', 2), ('K1', '批发', 1)"));

    QStringList shown, headers;
    answerGrid(0, &shown, &headers);
    QString name = QStringLiteral("西方"), id;
    EXPECT_EQ(PickClientByName(name, id), 0);
    EXPECT_EQ(name, QStringLiteral("西方公司"));
    EXPECT_EQ(id, QStringLiteral("C002"));
    EXPECT_EQ(headers, (QStringList{QStringLiteral("客户编号"), QStringLiteral("客户名称")}));
    // Once a client window has read the definitions, their captions title the columns.
    gClientCaptions = {{QStringLiteral("CLIENT_ID"), QStringLiteral("户号")}, {QStringLiteral("CLIENT_NAME"), QStringLiteral("户名")}};
    // answerGrid appends to the list, so the default captions must be removed before the next
    // window is recorded.
    headers.clear();
    answerGrid(0, nullptr, &headers);
    // The name now holds the full 西方公司 from the pick before, which again finds the client.
    EXPECT_EQ(PickClientByName(name, id), 0);
    // The captions are a global variable and would be seen by later tests, so they are emptied
    // right after the call.
    gClientCaptions.clear();
    EXPECT_EQ(headers, (QStringList{QStringLiteral("户号"), QStringLiteral("户名")}));

    answerGrid(0);
    name = QStringLiteral("月");
    EXPECT_EQ(PickGiftName(name, id), 0);
    EXPECT_EQ(name, QStringLiteral("月饼"));
    // The gifts were inserted with a name only; the picker still hands back "G" as the id.
    EXPECT_EQ(id, QStringLiteral("G"));

    shown.clear();
    answerGrid(1, &shown);
    // The text passed in does not narrow this list: no kind is called "ignored", yet both are
    // shown.
    QString kind = QStringLiteral("ignored"), kindId;
    EXPECT_EQ(PickClientKind(kind, kindId), 0);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("批发"), QStringLiteral("零售")}));
    EXPECT_EQ(kind, QStringLiteral("零售"));
    EXPECT_EQ(kindId, QStringLiteral("K2"));
}

TEST_F(Pickers, PhoneConditionMatchesWholeNumbers)
{
    // Numbers are separated by spaces in one column. 555 stands before another number in R1 and at
    // the end of the text in R3, while R2 holds it only as part of 5555 and must not match.
    exec(QStringLiteral("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_NAME, CLIENT_PHONE_NEW) VALUES "
                        "('R1', 'a', ' 555 666 '), ('R2', 'b', ' 5555'), ('R3', 'c', ' 1 555')"));
    seam.modalHandlers.push_back([](QDialog& d) {
        static_cast<TSelectPhoneForm&>(d).PhoneEdit->setText(QStringLiteral(" 555 "));
        return 1;
    });
    QString phone, cond;
    EXPECT_EQ(PhoneCondition(phone, cond, QStringLiteral("C")), 0);
    // The spaces typed around the number are removed before it is returned.
    EXPECT_EQ(phone, QStringLiteral("555"));
    // Both uses of the column must carry the alias, since the statement below runs the condition
    // on the table as C.
    EXPECT_EQ(cond.count(QStringLiteral("C.CLIENT_PHONE_NEW")), 2);
    QSqlQuery q = tdb.db().select(QStringLiteral("SELECT CLIENT_RECORD_ID FROM QZ_CLIENT_TABLE C WHERE %1 ORDER BY 1").arg(cond));
    QStringList ids;
    while (q.next())
        ids << q.value(0).toString();
    EXPECT_EQ(ids, (QStringList{QStringLiteral("R1"), QStringLiteral("R3")}));

    EXPECT_EQ(PhoneCondition(phone, cond, {}), 1); // cancelled
    // A pasted control character is refused, not dropped.
    seam.clear();
    seam.modalHandlers.push_back([](QDialog& d) {
        static_cast<TSelectPhoneForm&>(d).PhoneEdit->setText(QStringLiteral("55") + QChar(0) + QStringLiteral("5"));
        return 1;
    });
    // Both variables are preset, so the check below can tell an untouched condition from an
    // emptied one.
    phone = cond = QStringLiteral("keep");
    EXPECT_EQ(PhoneCondition(phone, cond, {}), 1);
    EXPECT_EQ(cond, QStringLiteral("keep"));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("查找的值不能含有控制字符(如空字符、制表符或换行)")});
    // Hostile text stays inside the literal.
    const QString hostile = qz::pick::phoneCondition(QStringLiteral("' OR 1=1 --"), {});
    QSqlQuery h = tdb.db().select(QStringLiteral("SELECT count(*) FROM QZ_CLIENT_TABLE WHERE %1").arg(hostile));
    ASSERT_TRUE(h.next());
    // If the quote in the text ended the literal, OR 1=1 would hold for every row and the count
    // would be 3.
    EXPECT_EQ(h.value(0).toInt(), 0);
}

TEST_F(Pickers, StockFindComparesWithTheStockColumnOrATypedNumber)
{
    // This helper sets the choice directly, counted from 1, and accepts with 1. Choice 0, or
    // another kind of dialog, cancels with 2.
    auto answerChoice = [&](int choice) {
        seam.modalHandlers.push_back([choice](QDialog& d) {
            auto* f = dynamic_cast<TSelectItemForm*>(&d);
            if (!f || choice == 0)
                return 2;
            f->ChosenIndex = choice;
            return 1;
        });
    };
    QString value, id;
    // Two dialogs follow each other in one call, so their handlers are queued in the order in
    // which the dialogs open.
    answerChoice(1);
    seam.modalHandlers.push_back([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("最小库存查找"));
        EXPECT_EQ(static_cast<TSetStatusForm&>(d).QZComboBox1->currentText(), QStringLiteral("库存数量"));
        return 1;
    });
    PickMinStockFind(value, id, QStringLiteral("最小库存"), QStringLiteral("库存数量"));
    EXPECT_EQ(value, QStringLiteral("库存数量"));
    // For a comparison with a stock column the id holds the column name and the value its caption.
    // For a typed number, as in the later cases, the id holds the number itself.
    EXPECT_EQ(id, QStringLiteral("ENDPRODUCT_NUMBER"));

    // Cancelling the question leads to the number input; the number is checked first.
    auto answerNumber = [&](const char* typed) {
        // The lambda keeps only the pointer, which is enough because the string literals passed in
        // last as long as the program.
        seam.modalHandlers.push_back([typed](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("数据输入窗口"));
            static_cast<TSelectFindNumberForm&>(d).YearEdit->setText(QString::fromLatin1(typed));
            return 1;
        });
    };
    // Texts that are no number, or a number no double holds, get the message.
    for (const char* bad : {".", "1e309", "-1e309"}) {
        seam.clear();
        answerChoice(0);
        // The largest double is about 1.8e308, so 1e309 and -1e309 are written like numbers but
        // have no finite value.
        answerNumber(bad);
        PickMinStockFind(value, id, QStringLiteral("最小库存"), QStringLiteral("库存数量"));
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("查找的值必须是一个数字")}) << bad;
        EXPECT_EQ(id, QStringLiteral("ENDPRODUCT_NUMBER")) << bad; // unchanged
    }
    // Beyond 15 significant digits a double holds another number: refused by the caption.
    for (const char* beyond : {"9223372036854775807", "1234567890123456", "0.1234567890123456", "-1234567890.123456"}) {
        seam.clear();
        answerChoice(0);
        // These have 19, 16, 16 and 16 significant digits. The zero before the point in
        // 0.1234567890123456 does not count, and neither do signs or the point.
        answerNumber(beyond);
        PickMaxStockFind(value, id, QStringLiteral("最大库存"), QStringLiteral("库存数量"));
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("最大库存 %1 的有效位数太多,不能准确保存").arg(QLatin1String(beyond))});
        EXPECT_EQ(id, QStringLiteral("ENDPRODUCT_NUMBER")) << beyond; // unchanged
    }
    seam.clear();
    answerChoice(0);
    // Exactly 15 digits are still accepted, and the number comes back digit for digit.
    answerNumber("123456789012345");
    PickMinStockFind(value, id, QStringLiteral("最小库存"), QStringLiteral("库存数量"));
    EXPECT_TRUE(seam.texts().isEmpty());
    EXPECT_EQ(id, QStringLiteral("123456789012345"));
    answerChoice(0);
    answerNumber("012.50");
    PickMaxStockFind(value, id, QStringLiteral("最大库存"), QStringLiteral("库存数量"));
    EXPECT_EQ(value, QStringLiteral("012.50"));
    // The id is the number in its plain form, without the leading and trailing zeros, while the
    // value keeps what was typed.
    EXPECT_EQ(id, QStringLiteral("12.5"));
    // Read as the number editors read it: thousands commas, not misplaced ones.
    answerChoice(0);
    answerNumber("1,000");
    PickMaxStockFind(value, id, QStringLiteral("最大库存"), QStringLiteral("库存数量"));
    EXPECT_EQ(id, QStringLiteral("1000"));
    seam.clear();
    answerChoice(0);
    // Only two digits follow the comma, so the text is refused and not read as 100; the id keeps
    // the 1000 from the call before.
    answerNumber("1,00");
    PickMaxStockFind(value, id, QStringLiteral("最大库存"), QStringLiteral("库存数量"));
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("查找的值必须是一个数字")});
    EXPECT_EQ(id, QStringLiteral("1000"));
}

TEST_F(Pickers, TreePickersRefuseTheRootAndGiveSubtreeConditions)
{
    // An id extends that of its parent by three digits, so 001001 lies under 001. The parent G001
    // of the top regions is not a row of the table.
    exec(QStringLiteral("INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) VALUES "
                        "('001', 'G001', '华东', 1), ('001001', '001', '上海', 2), ('002', 'G001', '华北', 3)"));
    exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, ORDER_ID) VALUES "
                        "('001', 'G001', '电器', 1)"));

    TSelectClientRegionForm regions;
    // Before anything is chosen the picker stands for the root node.
    EXPECT_EQ(regions.RegionId, QStringLiteral("G001"));
    EXPECT_EQ(regions.RegionName, QStringLiteral("客户区域"));
    EXPECT_EQ(regions.QZTreeView->topLevelItemCount(), 0); // built on first show
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& f = static_cast<TSelectClientRegionForm&>(d);
        // The handler receives the dialog without it having been shown, so it has to build the
        // tree itself.
        f.BuildTree();
        EXPECT_EQ(TQZTreeView::NodeLevel(f.QZTreeView->currentItem()), 0);
        QTest::mouseClick(f.Button_ok, Qt::LeftButton);
        EXPECT_EQ(seam.texts().value(0), QStringLiteral("必须选择一个客户区域节点"));
        // OK on the root gives the message and does not accept the dialog, so its result is still
        // 0.
        EXPECT_EQ(f.result(), 0);
        f.QZTreeView->FindNode(QStringLiteral("001"))->setExpanded(true);
        f.QZTreeView->setCurrentItem(f.QZTreeView->FindNode(QStringLiteral("001001")));
        // The signal is emitted directly, with no need for the item to be visible on screen. A
        // double click on a region must accept the dialog just as OK does.
        emit f.QZTreeView->itemDoubleClicked(f.QZTreeView->currentItem(), 0);
        return f.result();
    });
    QString name, cond;
    EXPECT_EQ(PickRegionCondition(regions, name, cond, QStringLiteral("C")), 0);
    EXPECT_EQ(name, QStringLiteral("上海"));
    EXPECT_EQ(regions.RegionId, QStringLiteral("001001"));
    QSqlQuery q = tdb.db().select(QStringLiteral("SELECT count(*) FROM QZ_CLIENT_REGION_TABLE C WHERE %1").arg(cond));
    ASSERT_TRUE(q.next());
    // 001001 has no regions below it, so only its own row counts; the parent 001 must not match.
    EXPECT_EQ(q.value(0).toInt(), 1);

    // A kept picker shows its tree as it was left.
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& f = static_cast<TSelectClientRegionForm&>(d);
        f.BuildTree();
        // Calling BuildTree a second time must not rebuild the tree, or the node chosen before
        // would no longer be current.
        EXPECT_EQ(f.QZTreeView->NodeId(f.QZTreeView->currentItem()), QStringLiteral("001001"));
        QTest::mouseClick(f.Button_Close, Qt::LeftButton);
        return f.result();
    });
    name = QStringLiteral("keep");
    // Closing returns 1 and leaves the name alone, although a node is still selected in the tree.
    EXPECT_EQ(PickRegionCondition(regions, name, cond, {}), 1);
    EXPECT_EQ(name, QStringLiteral("keep"));

    TSelectEndproductTypeForm types;
    EXPECT_EQ(types.QZTreeView->topLevelItemCount(), 1); // built at creation
    EXPECT_EQ(types.TypeId, QStringLiteral("G001"));
    EXPECT_EQ(types.windowTitle(), QStringLiteral("产品类别选择窗口"));
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& f = static_cast<TSelectEndproductTypeForm&>(d);
        // No BuildTree is needed here, because this form already has its tree when it is
        // constructed.
        f.QZTreeView->setCurrentItem(f.QZTreeView->FindNode(QStringLiteral("001")));
        QTest::mouseClick(f.Button_ok, Qt::LeftButton);
        return f.result();
    });
    EXPECT_EQ(PickTypeCondition(types, name, cond, {}), 0);
    EXPECT_EQ(name, QStringLiteral("电器"));
    EXPECT_TRUE(cond.contains(QLatin1String("ENDPRODUCT_TYPE_ID")));
}

} // namespace
