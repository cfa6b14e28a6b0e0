// The region move of the lists on a record another desk deleted: told, with
// or without status rules, whether the delete came before the click or while
// the picker was open, and nothing written.
#include "QZRegionMove.h"
#include "QZErrors.h"
#include "TQZQuery.h"
#include "TestSupport.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace qz;

namespace {

// Runs MoveToRegion on a query with cached updates while a second connection deletes the record
// under it. Each case stores the cards K1 and K2 afresh, loses K1 at a chosen moment and expects
// one message and no write. It then moves K2 with the same settings, which shows that the failed
// move left the query usable. The window is passed to the query and declared before it, so it is
// built first and destroyed last.
class RegionMoveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db().exec("CREATE TABLE T_CARD (CARD_ID VARCHAR(10) PRIMARY KEY, REGION_ID VARCHAR(10), REGION_NAME VARCHAR(20), "
                  "STATUS VARCHAR(10))");
        other = &tmp.second(QStringLiteral("DESK2"));
        q.SetTableName("T_CARD");
        q.setCachedUpdates(true);
        // The statements do not write REGION_NAME, so the test looks for the move in REGION_ID.
        u.modifySql = {"update T_CARD set CARD_ID = :CARD_ID, REGION_ID = :REGION_ID, STATUS = :STATUS",
                       "where CARD_ID = :OLD_CARD_ID"};
        u.insertSql = {"insert into T_CARD (CARD_ID, REGION_ID, STATUS)", "values (:CARD_ID, :REGION_ID, :STATUS)"};
        u.deleteSql = {"delete from T_CARD", "where CARD_ID = :OLD_CARD_ID"};
        q.setUpdateObject(&u);
        q.setSql("SELECT * FROM T_CARD ORDER BY CARD_ID");
    }
    Database& db() { return tmp.db(); }
    int cards() { return db().scalar("SELECT count(*) FROM T_CARD").toInt(); }

    test::TempDatabase tmp;
    test::ScriptedSeam seam;
    QWidget window;
    TQZQuery q{&window};
    UpdateSql u;
    Database* other = nullptr;
};

TEST_F(RegionMoveTest, ARecordAnotherDeskDeletedIsToldInEveryList)
{
    // Both cards are stored with the status that movable accepts, so a status refusal cannot be
    // the reason why K1 stays unmoved.
    RegionMove withStatus{.noRecord = "没有记录",
                          .nodeColumn = "REGION_ID",
                          .nodeNameColumn = "REGION_NAME",
                          .statusTable = "T_CARD",
                          .keyColumn = "CARD_ID",
                          .movable = [](const QString& status) { return status == QStringLiteral("未审核"); },
                          .refused = "只有状态是“未审核”的记录才能被移动"};
    RegionMove withoutStatus{.noRecord = "没有记录", .nodeColumn = "REGION_ID", .nodeNameColumn = "REGION_NAME"};
    const struct {
        const char* what;
        const RegionMove* move;
        bool whilePicking; // deleted while the picker is open, else before the click
    } cases[] = {
        {"status, deleted before", &withStatus, false},
        {"status, deleted while picking", &withStatus, true},
        {"no status, deleted before", &withoutStatus, false},
        {"no status, deleted while picking", &withoutStatus, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec("DELETE FROM T_CARD");
        db().exec("INSERT INTO T_CARD (CARD_ID, REGION_ID, STATUS) VALUES ('K1', '001', '未审核'), ('K2', '001', '未审核')");
        // Drops the rows of the previous case and reads the new ones. The query then holds K1 in
        // memory and does not notice when the other connection deletes it.
        q.CloseData();
        q.OpenData();
        ASSERT_TRUE(q.locate("CARD_ID", {"K1"}));
        const auto deleteK1 = [&] { other->exec("DELETE FROM T_CARD WHERE CARD_ID = 'K1'"); };
        bool picked = false;
        // Stands in for the user's choice and records that it was asked. Deleting in here places
        // the loss between the start of the move and its write.
        const NodePicker pick = [&]() -> std::optional<PickedNode> {
            picked = true;
            if (c.whilePicking)
                deleteK1();
            return PickedNode{"002", "华北"};
        };
        if (!c.whilePicking)
            deleteK1();
        seam.clear();
        // Starts as true, so only a returned false or the abort can satisfy the check below.
        // Either way of breaking off counts as not moved.
        bool moved = true;
        try {
            moved = MoveToRegion(q, *c.move, pick);
        } catch (const EAbort&) {
            moved = false;
        }
        EXPECT_FALSE(moved);
        EXPECT_EQ(seam.texts(), QStringList{kRecordGone});
        EXPECT_EQ(picked, c.whilePicking) << "no picker for a record gone already";
        // Two cards were stored and one deleted. A count of 2 would mean that the move had
        // inserted K1 again.
        EXPECT_EQ(cards(), 1) << "nothing written back";
        // The move must also leave no transaction open and no edit pending, since the next case
        // uses the same connection and query.
        EXPECT_EQ(db().transactionDepth(), 0);
        EXPECT_FALSE(q.editing());
        EXPECT_FALSE(q.VerifyMode);
        // A record that is there still moves.
        ASSERT_TRUE(q.locate("CARD_ID", {"K2"}));
        seam.clear();
        EXPECT_TRUE(MoveToRegion(q, *c.move, [] { return std::optional<PickedNode>(PickedNode{"002", "华北"}); }));
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        EXPECT_EQ(db().scalar("SELECT REGION_ID FROM T_CARD WHERE CARD_ID = 'K2'").toString(), "002");
    }
}

} // namespace
