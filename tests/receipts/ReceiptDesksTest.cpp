// Two desks saving receipts of one book at once: new receipts get distinct
// record ids and numbers, and two clerks who change different fields of one
// receipt both keep their change.
#include "ReceiptBook.h"

namespace {

using namespace receiptstest;

class ReceiptDesks : public ReceiptBook {
protected:
    void fill(TQZQuery& q, double amount)
    {
        q.fieldByName(QStringLiteral("CLIENT_RECORD_ID"))->setValue(QStringLiteral("C1"));
        q.fieldByName(QStringLiteral("ORDER_RECORD_ID"))->setValue(QStringLiteral("O1"));
        q.fieldByName(QStringLiteral("CLIENT_REGION_ID"))->setValue(QStringLiteral("001002"));
        q.fieldByName(QStringLiteral("SELL_PAY_MONEY"))->setValue(amount);
    }

    TQZQuery mine{&window}, other{&window};
    ReceiptRules myRules, otherRules;
};

TEST_F(ReceiptDesks, ReceiptsAddedAtOnceGetDistinctIdsAndNumbers)
{
    openReceipts(mine, myRules, true);
    tmp.second(QStringLiteral("DESK2"));
    openReceipts(other, otherRules, true, QStringLiteral("DESK2"));
    // Both add in the same second and draw the same values before either saves.
    mine.AddRecord();
    other.AddRecord();
    EXPECT_EQ(mine.fieldByName(QStringLiteral("SELL_PAY_RECORD_ID"))->asString().size(), 12);
    fill(mine, 10);
    fill(other, 20);
    mine.SaveRecord();
    other.SaveRecord();
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(count("SELECT count(DISTINCT SELL_PAY_RECORD_ID) FROM QZ_SELL_PAY_MONEY_TABLE"), 2);
    EXPECT_EQ(count("SELECT count(DISTINCT SELL_PAY_ID) FROM QZ_SELL_PAY_MONEY_TABLE WHERE TRIM(SELL_PAY_ID) <> ''"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_PAY_MONEY_TABLE WHERE STATUS = '未审核' AND CREATE_NAME = '张三' "
                    "AND SELL_PAY_DATE = '2025-03-01'"),
              2);
    // What each desk shows is what it stored.
    for (TQZQuery* q : {&mine, &other})
        EXPECT_EQ(value("SELECT SELL_PAY_ID FROM QZ_SELL_PAY_MONEY_TABLE WHERE SELL_PAY_RECORD_ID = :R",
                        {{"R", q->fieldByName(QStringLiteral("SELL_PAY_RECORD_ID"))->asString()}}),
                  q->fieldByName(QStringLiteral("SELL_PAY_ID"))->asString());
    EXPECT_EQ(balances(), "0/1000/1000") << "unapproved receipts move nothing";
}

TEST_F(ReceiptDesks, ChangesToDifferentFieldsOfOneReceiptAreBothKept)
{
    receipt("R1", 300);
    openReceipts(mine, myRules);
    tmp.second(QStringLiteral("DESK2"));
    openReceipts(other, otherRules, false, QStringLiteral("DESK2"));
    ASSERT_TRUE(goTo(mine, "R1"));
    ASSERT_TRUE(goTo(other, "R1"));
    mine.EditRecord();
    other.EditRecord();
    mine.fieldByName(QStringLiteral("SELL_PAY_TEXT_NOTE"))->setValue(QStringLiteral("转账"));
    other.fieldByName(QStringLiteral("SELL_PAY_TEXT_FIELD1"))->setValue(QStringLiteral("货款"));
    mine.SaveRecord();
    other.SaveRecord();
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(value("SELECT SELL_PAY_TEXT_NOTE || '/' || SELL_PAY_TEXT_FIELD1 || '/' || SELL_PAY_MONEY FROM QZ_SELL_PAY_MONEY_TABLE"),
              QStringLiteral("转账/货款/300"));
}

// Without numbering the clerk types the number and nothing checks it; with
// numbering a number already taken is refused under the window's caption.
TEST_F(ReceiptDesks, TypedNumbersAreKeptAsTypedAndOnlyNumberedBooksRefuseATakenOne)
{
    receipt("R1", 300);
    db().exec("UPDATE QZ_SELL_PAY_MONEY_TABLE SET SELL_PAY_ID = 'SK-1'");
    openReceipts(mine, myRules);
    tmp.second(QStringLiteral("DESK2"));
    openReceipts(other, otherRules, false, QStringLiteral("DESK2"));
    for (TQZQuery* q : {&mine, &other}) {
        q->AddRecord();
        fill(*q, 10);
        q->fieldByName(QStringLiteral("SELL_PAY_ID"))->setValue(QStringLiteral("SK-1"));
        q->SaveRecord();
    }
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_PAY_MONEY_TABLE WHERE SELL_PAY_ID = 'SK-1'"), 3);

    // A book made before keeps no unique index on the number either.
    db().exec("DELETE FROM QZ_SELL_PAY_MONEY_TABLE WHERE SELL_PAY_RECORD_ID <> 'R1'");
    db().exec("DROP INDEX IF EXISTS IX_QZ_SELL_PAY_MONEY_TABLE_5");
    db().exec("CREATE UNIQUE INDEX UX_QZ_SELL_PAY_MONEY_TABLE_1 ON QZ_SELL_PAY_MONEY_TABLE (SELL_PAY_ID) WHERE TRIM(SELL_PAY_ID) <> ''");
    db().exec("DELETE FROM SYS_SCHEMA_MIGRATION WHERE TABLE_NAME = 'QZ_SELL_PAY_MONEY_TABLE' AND MIGRATION = 2");
    SchemaRegistry::instance().apply(db());
    mine.AddRecord();
    fill(mine, 20);
    mine.fieldByName(QStringLiteral("SELL_PAY_ID"))->setValue(QStringLiteral("SK-1"));
    mine.SaveRecord();
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_PAY_MONEY_TABLE WHERE SELL_PAY_ID = 'SK-1'"), 2);

    // Numbered: a number changed to one taken is refused; the list's caption
    // falls back to "收款编号", the entry windows' to "付款编号".
    const struct {
        const char* name;
        QString fallback;
        const char* caption;
        const char* message;
    } cases[] = {
        {"the list", qz::receipts::kListNumberCaption, "", "收款编号重复"},
        {"an entry window", qz::receipts::kEntryNumberCaption, "", "付款编号重复"},
        {"a caption of the definitions", qz::receipts::kListNumberCaption, "单号", "单号重复"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gReceiptCaptions[QStringLiteral("SELL_PAY_ID")] = QString::fromUtf8(c.caption);
        db().exec("UPDATE QZ_SELL_PAY_MONEY_TABLE SET SELL_PAY_ID = 'SK-2' WHERE SELL_PAY_RECORD_ID <> 'R1'");
        TQZQuery numbered(&window);
        ReceiptRules rules;
        rules.install(numbered, true, c.fallback);
        numbered.setSql(kReceiptSelect);
        numbered.Rights = mine.Rights;
        numbered.OpenData();
        ASSERT_TRUE(goTo(numbered, "R1"));
        numbered.EditRecord();
        numbered.fieldByName(QStringLiteral("SELL_PAY_ID"))->setValue(QStringLiteral("SK-2"));
        EXPECT_EQ(refused([&] { numbered.SaveRecord(); }), QStringList{QString::fromUtf8(c.message)});
        numbered.CancelRecord();
    }
    gReceiptCaptions.clear();
}

} // namespace
