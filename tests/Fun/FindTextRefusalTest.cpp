// Hostile find texts through the pickers and the condition helpers: control
// characters, half surrogate pairs and texts wider than their column are
// refused with a message, never thrown, never replaced, and never reach SQL.
#include "QZDialect.h"
#include "QZErrors.h"
#include "QZPickers.h"
#include "QZTreeConditions.h"
#include "TestSupport.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

struct Hostile {
    const char* what;
    QString text;
    bool unquotable; // no literal may hold it (else it is only too long)
};

std::vector<Hostile> hostileTexts()
{
    return {
        {"NUL", QStringLiteral("张") + QChar(0) + QStringLiteral("三"), true},
        {"tab", QStringLiteral("张\t三"), true},
        {"line break", QStringLiteral("张\n三"), true},
        {"DEL", QStringLiteral("张") + QChar(0x7F), true},
        {"C1 control", QStringLiteral("张") + QChar(0x85), true},
        {"lone high surrogate", QStringLiteral("张") + QChar(0xD800), true},
        {"lone low surrogate", QChar(0xDC01) + QStringLiteral("张"), true},
        {"reversed pair", QString(QChar(0xDC00)) + QChar(0xD800), true},
        {"100 letters", QString(100, QLatin1Char('a')), false},
        {"20000 Chinese characters", QString(20000, QChar(0x7535)), false},
    };
}

class FindTexts : public ::testing::Test {
protected:
    qz::test::TempDatabase tdb;
    qz::test::ScriptedSeam seam;

    void SetUp() override
    {
        // A name the replacement character stands in: what a replaced half pair would find.
        tdb.db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_PHONE_NEW) VALUES "
                                     "('R1', 'C1', :N, :P)"),
                      {{QStringLiteral("N"), QStringLiteral("张") + QChar(0xFFFD)},
                       {QStringLiteral("P"), QStringLiteral(" ") + QString(20000, QChar(0x7535)) + QStringLiteral(" ")}});
        tdb.db().exec(QStringLiteral("INSERT INTO QZ_GIFT_NAME_TABLE (GIFT_NAME) VALUES (:N)"), {{QStringLiteral("N"), QStringLiteral("张") + QChar(0xFFFD)}});
    }
    int rows(const QString& table, const QString& condition)
    {
        QSqlQuery q = tdb.db().select(QStringLiteral("SELECT count(*) FROM %1 A WHERE %2").arg(table, condition));
        return q.next() ? q.value(0).toInt() : -1;
    }
};

} // namespace

TEST_F(FindTexts, PickersRefuseWithTheirMessageAndShowNoList)
{
    for (const Hostile& h : hostileTexts()) {
        SCOPED_TRACE(h.what);
        seam.clear();
        seam.modalTitles.clear();
        QString name = h.text, id;
        EXPECT_EQ(PickClientByName(name, id), 1);
        EXPECT_EQ(PickGiftName(name, id), 1);
        PickClientText1(name, id, QStringLiteral("备注"));
        EXPECT_EQ(name, h.text);
        EXPECT_TRUE(id.isEmpty());
        EXPECT_TRUE(seam.modalTitles.empty()) << "a list was shown";
        ASSERT_EQ(seam.texts().size(), 3) << seam.texts().join(QLatin1Char('|')).toStdString();
        for (const QString& t : seam.texts())
            EXPECT_TRUE(t.startsWith(QStringLiteral("查找的值"))) << t.toStdString();
    }
}

TEST_F(FindTexts, ConditionHelpersRefuseInsteadOfThrowing)
{
    for (const Hostile& h : hostileTexts()) {
        SCOPED_TRACE(h.what);
        seam.clear();
        // The phone condition keeps the find-text rules: its column holds 80.
        QString phone;
        EXPECT_NO_THROW(phone = qz::pick::phoneCondition(h.text, QStringLiteral("A")));
        EXPECT_TRUE(phone.isEmpty());
        ASSERT_EQ(seam.texts().size(), 1);
        EXPECT_TRUE(seam.texts()[0].startsWith(QStringLiteral("查找的值")));

        // Tree codes come from stored rows: one no literal can hold selects
        // nothing, with its message; a merely long one is a code like any other.
        seam.clear();
        QString type, region;
        EXPECT_NO_THROW(TypeConditionByCode(h.text, QStringLiteral("A"), type));
        EXPECT_NO_THROW(RegionCondition(h.text, 2, QStringLiteral("A"), region));
        EXPECT_EQ(seam.texts().size(), h.unquotable ? 2 : 0);
        EXPECT_EQ(rows(QStringLiteral("BOM_ENDPRODUCT_TYPE_TABLE"), type), 0);
        EXPECT_EQ(rows(QStringLiteral("QZ_CLIENT_REGION_TABLE"), region), 0);
        if (h.unquotable) {
            // The one quoting helper refuses it too, rather than change it.
            EXPECT_THROW(qz::Dialect::quoteText(h.text), qz::EConvertError);
        }
    }
}
