// Deleting a quotation: its documents and pictures go with it in one
// transaction and their files after the commit; a failure takes nothing, and
// neither does a kill.
#include "../common/StoredFiles.h"
#include "QuotationsFixture.h"
#include "TClientEndproductForm.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>
#include <QToolButton>

using namespace quotetest;
using qz::test::isStored;
using qz::test::storeFile;

namespace {

// Two quotations to tell apart: the first has three document rows, one of them without a file, and
// one picture; the second has a single document that must survive each delete of the first.
class QuotationDelete : public QuoteBook {
protected:
    void SetUp() override
    {
        QuoteBook::SetUp();
        quote(QStringLiteral("240501000001"), "R1", QStringLiteral("冰箱A"), "2024-05-01");
        quote(QStringLiteral("240501000002"), "R1", QStringLiteral("冰箱B"), "2024-05-02");
        attach("QZ_CPQUOTE_MASTER_FILE_TABLE", "FILE", "CEF240501000001", "240501000001", "报价单.doc");
        attach("QZ_CPQUOTE_MASTER_FILE_TABLE", "FILE", "CEF240501000002", "240501000001", "说明.pdf");
        attach("QZ_CPQUOTE_MASTER_FILE_TABLE", "FILE", "CEF240501000004", "240501000001", ""); // no file stored yet
        attach("QZ_CPQUOTE_MASTER_PICTURE_TABLE", "PICTURE", "CEP240501000001", "240501000001", "样品.jpg");
        attach("QZ_CPQUOTE_MASTER_FILE_TABLE", "FILE", "CEF240501000003", "240501000002", "其他.doc");
    }
    // A row of the kind (FILE or PICTURE) and, with a title, its stored file.
    void attach(const char* table, const char* kind, const char* id, const char* quoteId, const char* title)
    {
        // The kind fills each %2, so FILE gives FILE_RECORD_ID, FILE_TITLE_NAME and FILE_ORDER.
        // Table and column names can't be bound as parameters, while the values are.
        db().exec(QStringLiteral("INSERT INTO %1 (%2_RECORD_ID, CLIENT_QUOTE_ID, %2_TITLE_NAME, %2_ORDER) VALUES (:I, :Q, :T, 1)")
                      .arg(QLatin1String(table), QLatin1String(kind)),
                  {{"I", QString::fromLatin1(id)}, {"Q", QString::fromLatin1(quoteId)}, {"T", QString::fromUtf8(title)}});
        // An empty title means a row with no stored file. Otherwise the file holds its own id as
        // contents.
        if (*title)
            storeFile(QString::fromLatin1(id), QByteArray(id));
    }
    int rows(const char* table, const char* quoteId)
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CLIENT_QUOTE_ID = :Q").arg(QLatin1String(table)),
                     {{"Q", QString::fromLatin1(quoteId)}})
            .toInt();
    }
    // Opens the list with the first quotation current, since the delete button acts on the current
    // row. The answer to the find dialog is queued before the window is created, and the messages
    // are cleared last so that tests see only those of the delete.
    TClientEndproductForm* open()
    {
        seam.modalHandlers.push_back(allData());
        list.reset(TQZForm::Create<TClientEndproductForm>());
        list->show();
        EXPECT_TRUE(list->Query->locate(QStringLiteral("CLIENT_QUOTE_ID"), {QStringLiteral("240501000001")}));
        seam.clear();
        return list.get();
    }
    // Owns the window; open() hands out a plain pointer that is valid until the next open() or the
    // end of the test.
    std::unique_ptr<TClientEndproductForm> list;
};

TEST_F(QuotationDelete, TakesItsDocumentsAndPicturesWithTheirFilesAndNothingElse)
{
    open();
    QTest::mouseClick(list->button_delete, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("请确认是否删除 ?")});
    EXPECT_EQ(ids(*list->Query), QStringList{QStringLiteral("240501000002")});
    EXPECT_EQ(value("SELECT COUNT(*) FROM QZ_CLIENT_ENDPRODUCT_TABLE WHERE CLIENT_QUOTE_ID = '240501000001'").toInt(), 0);
    EXPECT_EQ(rows("QZ_CPQUOTE_MASTER_FILE_TABLE", "240501000001"), 0);
    EXPECT_EQ(rows("QZ_CPQUOTE_MASTER_PICTURE_TABLE", "240501000001"), 0);
    // CEF240501000004 is left out because its title is empty and it never had a file.
    for (const char* gone : {"CEF240501000001", "CEF240501000002", "CEP240501000001"})
        EXPECT_FALSE(isStored(QString::fromLatin1(gone))) << gone;
    // The other quotation keeps its document and its file.
    EXPECT_EQ(rows("QZ_CPQUOTE_MASTER_FILE_TABLE", "240501000002"), 1);
    EXPECT_TRUE(isStored(QStringLiteral("CEF240501000003")));
}

TEST_F(QuotationDelete, AFailureAtThePictureRowsLeavesEveryRowAndFile)
{
    // Refusing only the picture rows makes the delete fail partway, after the document rows have
    // gone, so the counts below show whether the whole transaction was rolled back.
    qz::test::refuseWrites(db(), "NO_PICTURE_DELETE", "DELETE", "QZ_CPQUOTE_MASTER_PICTURE_TABLE");
    open();
    QTest::mouseClick(list->button_delete, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList({QStringLiteral("请确认是否删除 ?"), QStringLiteral("有该产品的图片资料删除过程发生错误")}));
    EXPECT_EQ(ids(*list->Query).size(), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM QZ_CLIENT_ENDPRODUCT_TABLE").toInt(), 2);
    EXPECT_EQ(rows("QZ_CPQUOTE_MASTER_FILE_TABLE", "240501000001"), 3); // the documents came back too
    EXPECT_EQ(rows("QZ_CPQUOTE_MASTER_PICTURE_TABLE", "240501000001"), 1);
    // Files can't be rolled back as rows can, so they must still be untouched when the transaction
    // fails.
    for (const char* kept : {"CEF240501000001", "CEF240501000002", "CEP240501000001", "CEF240501000003"})
        EXPECT_TRUE(isStored(QString::fromLatin1(kept))) << kept;
    qz::test::allowWrites(db(), "NO_PICTURE_DELETE", "QZ_CPQUOTE_MASTER_PICTURE_TABLE");
}

TEST_F(QuotationDelete, AKilledDeleteLeavesNoRowWithoutItsFile)
{
    QZ_SKIP_ON_SERVER("kills a process that writes the database file");
    // This process lets go of the database before another one writes to it and is killed; it is
    // opened again only after the last run.
    qz::Database::close(DbName());
    int ran = 0;
    for (int run = 1; run <= 16; ++run) {
        QProcess loop;
        loop.start(QStringLiteral(QZ_QUOTATION_DELETE_LOOP), {tmp.file(), QString::number(run)});
        ASSERT_TRUE(loop.waitForStarted(10000));
        // Waits for the first output, so the kill doesn't simply hit a process that is still
        // starting up.
        ASSERT_TRUE(loop.waitForReadyRead(20000)) << loop.readAllStandardError().toStdString();
        // The upper bound is exclusive, so the pause is 1 to 39 milliseconds. Varying it spreads
        // the kills over different points of the delete.
        QThread::msleep(QRandomGenerator::global()->bounded(1, 40));
        loop.kill();
        loop.waitForFinished(10000);
        // A killed process reports CrashExit and adds 1; one that ended by itself reports
        // NormalExit and adds 0, which the check after the loop would notice.
        ran += loop.exitStatus() == QProcess::CrashExit;
    }
    EXPECT_EQ(ran, 16); // every run was killed, none ended on its own
    qz::Database& book = qz::Database::open(DbName(), tmp.file(), qz::Database::OpenMode::Existing);
    // Whatever a kill interrupted: every attachment row keeps its quotation and its file.
    int rowsLeft = 0;
    for (const auto& [table, kind] : {std::pair{"QZ_CPQUOTE_MASTER_FILE_TABLE", "FILE"}, std::pair{"QZ_CPQUOTE_MASTER_PICTURE_TABLE", "PICTURE"}}) {
        // The left join keeps attachment rows whose quotation is gone and gives them a NULL in the
        // third column. An inner join would drop just the rows this test looks for.
        QSqlQuery q = book.select(QStringLiteral("SELECT A.%2_RECORD_ID, A.%2_TITLE_NAME, Q.CLIENT_QUOTE_ID FROM %1 A "
                                                 "LEFT JOIN QZ_CLIENT_ENDPRODUCT_TABLE Q ON Q.CLIENT_QUOTE_ID = A.CLIENT_QUOTE_ID")
                                      .arg(QLatin1String(table), QLatin1String(kind)));
        while (q.next()) {
            ++rowsLeft;
            const QString id = q.value(0).toString();
            EXPECT_FALSE(q.value(2).isNull()) << id.toStdString();
            // Rows without a title never had a file, so only their quotation is checked.
            if (!q.value(1).toString().isEmpty()) {
                EXPECT_TRUE(isStored(id)) << id.toStdString();
            }
        }
    }
    // The fixture's five rows, and at most the one quotation each run was deleting.
    EXPECT_GE(rowsLeft, 5);
    // Each interrupted run may leave up to three attachment rows, so 16 runs add at most 48 to the
    // five, giving 53.
    EXPECT_LE(rowsLeft, 5 + 16 * 3);
}

} // namespace
