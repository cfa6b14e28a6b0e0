// The stored status a posting holds, on two desks: the record as the window
// shows it is posted; changed or deleted by the other desk meanwhile, or
// refused by the posting itself, nothing is written and the refusal is told
// once the transaction has ended.
#include "QZDatabase.h"
#include "QZHeldStatus.h"
#include "TQZQuery.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qz;

namespace {

const PostedRecord kRecord{QStringLiteral("T_POSTED"), QStringLiteral("RECORD_ID")};

TEST(HeldStatus, APostingWritesOnlyOnTheRecordAsShown)
{
    test::TempDatabase tmp;
    test::ScriptedSeam seam;
    Database& db = tmp.db();
    Database& other = tmp.second(QStringLiteral("DESK2"));
    db.exec(QStringLiteral("CREATE TABLE T_POSTED (RECORD_ID VARCHAR(16) PRIMARY KEY, STATUS VARCHAR(10), AMOUNT NUMERIC, "
                           "NOTE VARCHAR(20))"));
    const struct {
        const char* what;
        std::function<void()> meanwhile; // on the other desk, before the posting
        PostingRefusal own;              // what the posting itself says
        QString told;
        ui::Icon icon;
    } cases[] = {
        {"as shown", [] {}, {}, {}, ui::Icon::None},
        {"approved meanwhile", [&] { other.exec(QStringLiteral("UPDATE T_POSTED SET STATUS = '已审核'")); }, {},
         StatusChangedRefusal(QStringLiteral("已审核")), ui::Icon::Warning},
        {"deleted meanwhile", [&] { other.exec(QStringLiteral("DELETE FROM T_POSTED")); }, {}, kRecordGone, ui::Icon::Warning},
        {"refused by the posting", [] {}, {QStringLiteral("过账失败"), true}, QStringLiteral("过账失败"), ui::Icon::Error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db.exec(QStringLiteral("DELETE FROM T_POSTED"));
        db.exec(QStringLiteral("INSERT INTO T_POSTED VALUES ('R1', '未审核', 12.5, NULL)"));
        seam.clear();
        c.meanwhile();
        bool posted = false;
        PostingRefusal refusal;
        {
            // A caller's transaction around the posting: what it tells waits for it.
            Transaction outer(db);
            const QStringList columns{QStringLiteral("AMOUNT"), QStringLiteral("NOTE")};
            refusal = PostHeldStatus(db, kRecord, QStringLiteral("R1"), QStringLiteral("未审核"), columns, [&](const HeldStatus& stored) {
                EXPECT_EQ(stored.status(), QStringLiteral("未审核"));
                EXPECT_DOUBLE_EQ(stored.value(QStringLiteral("AMOUNT")).toDouble(), 12.5);
                EXPECT_TRUE(stored.value(QStringLiteral("NOTE")).isNull());
                db.exec(QStringLiteral("UPDATE T_POSTED SET STATUS = '已审核', NOTE = 'posted'"));
                posted = true;
                return c.own;
            });
            EXPECT_TRUE(seam.messages.empty());
            outer.commit();
        }
        EXPECT_EQ(refusal.text, c.told);
        EXPECT_EQ(posted, c.told.isEmpty() || c.own.refused());
        EXPECT_EQ(other.scalar(QStringLiteral("SELECT count(*) FROM T_POSTED WHERE NOTE = 'posted'")).toInt(), c.told.isEmpty() ? 1 : 0);
        ASSERT_EQ(seam.messages.size(), c.told.isEmpty() ? 0u : 1u);
        if (!c.told.isEmpty()) {
            EXPECT_EQ(seam.messages[0].text, c.told);
            EXPECT_EQ(seam.messages[0].icon, c.icon);
        }
    }
}

} // namespace
