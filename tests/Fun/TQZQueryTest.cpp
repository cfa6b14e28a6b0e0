// The edit cycle of the data-set component on a real SQLite file: own save and
// delete statements, insert rules, save checks, status locks, master/detail.
#include "QZFinally.h"
#include "TQZQuery.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>

using namespace qz;

namespace {

class TQZQueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db().exec(QStringLiteral("CREATE TABLE T_HEAD (HEAD_RECORD_ID VARCHAR(14) PRIMARY KEY, HEAD_ID VARCHAR(20), "
                                 "KIND VARCHAR(2), NAME VARCHAR(40), AMOUNT NUMERIC, BILL_DATE VARCHAR(10), "
                                 "STATUS VARCHAR(10), VERIFY_NAME VARCHAR(20), VERIFY_DATE DATE)"));
        db().exec(QStringLiteral("CREATE TABLE T_LINE (LINE_RECORD_ID VARCHAR(14) PRIMARY KEY, "
                                 "HEAD_RECORD_ID VARCHAR(14), QTY NUMERIC)"));
    }
    Database& db() { return tmp.db(); }
    int count(const QString& table, const QString& where = QStringLiteral("1=1"))
    {
        return db().scalar(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE ") + where).toInt();
    }
    void head(const QString& id, const QString& number, const QString& status = {}, const QString& name = QStringLiteral("甲"))
    {
        db().exec(QStringLiteral("INSERT INTO T_HEAD (HEAD_RECORD_ID, HEAD_ID, KIND, NAME, STATUS) VALUES (:R, :I, 'A', :N, :S)"),
                  {{"R", id}, {"I", number}, {"N", name}, {"S", status}});
    }
    // A query laid out as the windows do: table, cached updates, update object.
    void layout(TQZQuery& q, UpdateSql& u, const QString& table, const QStringList& columns, const QString& key)
    {
        q.SetTableName(table);
        q.setCachedUpdates(true);
        u.modifySql = QStringList{QStringLiteral("update ") + table, QStringLiteral("set")};
        QStringList params;
        for (int i = 0; i < columns.size(); ++i) {
            u.modifySql.append(QStringLiteral("  ") + columns[i] + QStringLiteral(" = :") + columns[i]
                               + (i + 1 < columns.size() ? QStringLiteral(",") : QString()));
            params.append(QLatin1Char(':') + columns[i]);
        }
        u.modifySql += {QStringLiteral("where"), QStringLiteral("  ") + key + QStringLiteral(" = :OLD_") + key};
        u.insertSql = {QStringLiteral("insert into ") + table, QLatin1Char('(') + columns.join(QStringLiteral(", ")) + QLatin1Char(')'),
                       QStringLiteral("values (") + params.join(QStringLiteral(", ")) + QLatin1Char(')')};
        u.deleteSql = {QStringLiteral("delete from ") + table, QStringLiteral("where ") + key + QStringLiteral(" = :OLD_") + key};
        q.setUpdateObject(&u);
    }
    void layoutHead(TQZQuery& q, UpdateSql* u = nullptr)
    {
        layout(q, u ? *u : headUpd,
               QStringLiteral("T_HEAD"),
               {"HEAD_RECORD_ID", "HEAD_ID", "KIND", "NAME", "AMOUNT", "BILL_DATE", "STATUS", "VERIFY_NAME", "VERIFY_DATE"},
               QStringLiteral("HEAD_RECORD_ID"));
    }
    // The head list over every head; a head's lines go with it.
    void layoutHeadWithLines(TQZQuery& q)
    {
        layoutHead(q);
        q.setSql("SELECT * FROM T_HEAD ORDER BY HEAD_RECORD_ID");
        q.DetailTable = "T_LINE";
        q.KeyValue = "HEAD_RECORD_ID";
    }
    void layoutLines(TQZQuery& q)
    {
        layout(q, lineUpd, QStringLiteral("T_LINE"), {"LINE_RECORD_ID", "HEAD_RECORD_ID", "QTY"}, QStringLiteral("LINE_RECORD_ID"));
    }
    void typeLine(TQZQuery& lines, const QString& id, const QString& head, int qty)
    {
        lines.AddRecord();
        lines.fieldByName("LINE_RECORD_ID")->setAsString(id);
        lines.fieldByName("HEAD_RECORD_ID")->setAsString(head);
        lines.fieldByName("QTY")->setAsInteger(qty);
    }
    // T_ROW opened with a time id ROW_ID (prefix "R") and a line number
    // LINE_NO of 3 digits counting within the bill named by :BILL ("B1").
    TInsertDataArray numberedRows(TQZQuery& q, UpdateSql& u)
    {
        db().exec("CREATE TABLE T_ROW (ROW_ID VARCHAR(20) PRIMARY KEY, BILL VARCHAR(10), LINE_NO VARCHAR(3))");
        layout(q, u, "T_ROW", {"ROW_ID", "BILL", "LINE_NO"}, "ROW_ID");
        TInsertDataArray rules(2);
        rules[0].FieldName = "ROW_ID", rules[0].Kind = "T", rules[0].Prefix = "R";
        rules[1].FieldName = "LINE_NO", rules[1].Kind = "C", rules[1].Width = 3, rules[1].Where = "BILL = :BILL";
        rules[1].WhereParams = {{"BILL", "B1"}};
        return rules;
    }
    // A check refusing a value of the head's `column` that another head holds.
    static TCheckDataArray storedOnce(const QString& column, const QString& message)
    {
        TCheckDataArray checks(1);
        TCheckData& c = checks.front();
        c.Fields[0] = {column, column, "", "", "C"};
        c.TriggerField = column, c.SqlPrefix = "SELECT " + column + " FROM T_HEAD WHERE ", c.Message = message;
        c.FailWhenFound = true;
        return checks;
    }
    // Runs an operation that must refuse; returns the messages shown.
    QStringList refused(const std::function<void()>& op) { return seam.refused(op); }

    test::TempDatabase tmp;
    test::ScriptedSeam seam;
    QWidget window;
    UpdateSql headUpd, lineUpd;
};

TEST_F(TQZQueryTest, CycleAddsEditsCancelsAndDeletesThroughOwnStatements)
{
    TQZQuery q(&window);
    layoutHead(q);
    TInsertDataArray rules(2);
    rules[0].FieldName = "HEAD_RECORD_ID", rules[0].Kind = "t", rules[0].Prefix = "H";
    rules[1].FieldName = "HEAD_ID", rules[1].Kind = "C", rules[1].Width = 4, rules[1].Prefix = "NO";
    TEditDataArray edits{{"VERIFY_NAME", "编辑者"}};
    q.SetInsertData(&rules);
    q.SetEditData(&edits);
    q.OpenData();

    q.AddRecord();
    EXPECT_EQ(q.fieldByName("HEAD_ID")->asString(), "NO0001");
    const QString id = q.fieldByName("HEAD_RECORD_ID")->asString();
    EXPECT_EQ(id.size(), 13);
    q.fieldByName("NAME")->setAsString("O'Brien'); DROP TABLE T_HEAD; --");
    q.SaveRecord();
    EXPECT_TRUE(q.Saved());
    EXPECT_EQ(q.state(), DataSetState::Browse);
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(count("T_HEAD", "NAME = 'O''Brien''); DROP TABLE T_HEAD; --' AND HEAD_ID = 'NO0001'"), 1);

    // Edit values apply on edit; the key may change: the row is found by its old key.
    q.EditRecord();
    EXPECT_EQ(q.fieldByName("VERIFY_NAME")->asString(), "编辑者");
    q.fieldByName("HEAD_RECORD_ID")->setAsString("H-NEW");
    q.SaveRecord();
    EXPECT_EQ(count("T_HEAD", "HEAD_RECORD_ID = 'H-NEW' AND VERIFY_NAME = '编辑者'"), 1);
    EXPECT_EQ(count("T_HEAD"), 1);

    // NotEdit skips the edit values once.
    q.NotEdit = true;
    q.EditRecord();
    EXPECT_FALSE(q.NotEdit);
    q.fieldByName("VERIFY_NAME")->setAsString("x");
    q.CancelRecord();
    EXPECT_EQ(q.fieldByName("VERIFY_NAME")->asString(), "编辑者");

    // Delete: No keeps the row, Yes deletes it.
    seam.answers = {ui::No};
    EXPECT_THROW(q.DeleteRecord(), EAbort);
    EXPECT_EQ(seam.texts(), QStringList{"请确认是否删除 ?"});
    EXPECT_EQ(count("T_HEAD"), 1);
    q.DeleteRecord();
    EXPECT_TRUE(q.Saved());
    EXPECT_EQ(count("T_HEAD"), 0);
    EXPECT_TRUE(q.isEmpty());
    EXPECT_FALSE(q.updatesPending());

    // Deleting from an empty set shows nothing.
    EXPECT_TRUE(refused([&] { q.DeleteRecord(); }).isEmpty());
}

// An edit is written by one UPDATE that also makes sure the columns it
// changes still hold what the data set read; another desk's change of one of
// them, or a statement naming a column the data set does not read, takes the
// long way with its message or its write.
TEST_F(TQZQueryTest, AnEditIsOneStatementThatStillFindsAnotherDesksChange)
{
    head("H1", "0001");
    TQZQuery q(&window);
    layoutHead(q);
    q.OpenData();
    QStringList statements;
    const auto save = [&] {
        statements.clear();
        Database::setStatementHook([&](const QString& sql) {
            if (sql.contains("T_HEAD", Qt::CaseInsensitive))
                statements << sql.simplified().section(' ', 0, 0).toUpper();
        });
        qz::Finally unhook([] { Database::setStatementHook({}); });
        q.SaveRecord();
    };
    q.EditRecord();
    q.fieldByName("NAME")->setAsString("乙");
    save();
    EXPECT_EQ(statements, QStringList{"UPDATE"});
    EXPECT_EQ(count("T_HEAD", "NAME = '乙'"), 1);

    // Another desk saves the amount meanwhile: this edit of the name keeps it.
    tmp.second().exec("UPDATE T_HEAD SET AMOUNT = 7 WHERE HEAD_RECORD_ID = 'H1'");
    q.EditRecord();
    q.fieldByName("NAME")->setAsString("丙");
    save();
    EXPECT_EQ(statements, QStringList{"UPDATE"});
    EXPECT_EQ(count("T_HEAD", "NAME = '丙' AND AMOUNT = 7"), 1);
    EXPECT_EQ(q.fieldByName("AMOUNT")->asInteger(), 7);

    // Another desk saves the name meanwhile: refused, the other's name stays.
    tmp.second().exec("UPDATE T_HEAD SET NAME = '丁' WHERE HEAD_RECORD_ID = 'H1'");
    q.EditRecord();
    q.fieldByName("NAME")->setAsString("戊");
    EXPECT_EQ(refused([&] { save(); }), QStringList{"数据已被其它用户修改,请重新查找刷新该记录,查看其它用户修改后的数据"});
    EXPECT_EQ(statements, (QStringList{"UPDATE", "SELECT"}));
    EXPECT_EQ(count("T_HEAD", "NAME = '丁'"), 1);
    q.CancelRecord();

    // A data set that does not read every column the statement names.
    TQZQuery part(&window);
    UpdateSql u;
    layoutHead(part, &u);
    part.setSql("SELECT HEAD_RECORD_ID, NAME FROM T_HEAD");
    part.OpenData();
    part.EditRecord();
    part.fieldByName("NAME")->setAsString("己");
    seam.clear();
    part.SaveRecord();
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join(';').toStdString();
    EXPECT_EQ(count("T_HEAD", "NAME = '己' AND AMOUNT = 7 AND HEAD_ID = '0001'"), 1);
}

TEST_F(TQZQueryTest, SaveRefusesAnExistingKeyAndTheVanishedRow)
{
    head("H1", "0001");
    TQZQuery q(&window);
    layoutHead(q);
    q.OpenData();

    // A new record whose key is taken never overwrites the other row.
    q.AddRecord();
    q.fieldByName("HEAD_RECORD_ID")->setAsString("H1");
    q.fieldByName("NAME")->setAsString("乙");
    EXPECT_EQ(refused([&] { q.SaveRecord(); }), QStringList{"数据库主键重复"});
    EXPECT_FALSE(q.Saved());
    EXPECT_EQ(q.state(), DataSetState::Insert);
    EXPECT_EQ(count("T_HEAD", "NAME = '甲'"), 1);
    q.CancelRecord();

    // Another connection deletes the row being edited.
    q.first();
    q.EditRecord();
    q.fieldByName("NAME")->setAsString("丙");
    tmp.second().exec(QStringLiteral("DELETE FROM T_HEAD"));
    EXPECT_EQ(refused([&] { q.SaveRecord(); }), QStringList{"该记录已被其它用户删除或在其它窗口被删除"});
    EXPECT_EQ(q.state(), DataSetState::Edit);
    EXPECT_EQ(q.fieldByName("NAME")->asString(), "丙");
    EXPECT_EQ(count("T_HEAD"), 0);

    // AppendIfMissing writes it back instead, once.
    q.AppendIfMissing = true;
    q.SaveRecord();
    EXPECT_TRUE(q.Saved());
    EXPECT_FALSE(q.AppendIfMissing);
    EXPECT_EQ(count("T_HEAD", "HEAD_RECORD_ID = 'H1' AND NAME = '丙'"), 1);
}

// A text beyond its column (in GB bytes, two a Chinese character) that
// reaches the save is refused with the field's caption; nothing is written.
TEST_F(TQZQueryTest, TextBeyondItsColumnIsRefusedByName)
{
    TQZQuery q(&window);
    layoutHead(q);
    TFieldsDataArray fields(1);
    fields[0].FieldName = "NAME", fields[0].Caption = "客户名称";
    q.SetFieldsData(&fields);
    q.OpenData();
    q.AddRecord();
    q.fieldByName("HEAD_RECORD_ID")->setAsString("H1");
    q.fieldByName("NAME")->setAsString(QString(21, QChar(0x7532))); // 42 bytes in a column of 40
    EXPECT_EQ(refused([&] { q.SaveRecord(); }), QStringList{"客户名称字段内容太长"});
    EXPECT_EQ(q.state(), DataSetState::Insert);
    q.fieldByName("NAME")->setAsString(QString(20, QChar(0x7532)));
    q.SaveRecord();
    EXPECT_TRUE(q.Saved());
    EXPECT_EQ(count("T_HEAD"), 1);
}

TEST_F(TQZQueryTest, OneShotFlagsEndWithARefusedSave)
{
    TQZQuery q(&window);
    layoutHead(q);
    TFieldsDataArray fields(1);
    fields[0].FieldName = "NAME", fields[0].Caption = "名称", fields[0].Required = true;
    q.SetFieldsData(&fields);
    TQZDataSource ds(&window);
    ds.setDataSet(&q);
    q.QZDS = &ds;
    q.OpenData();
    q.AddRecord();
    q.fieldByName("HEAD_RECORD_ID")->setAsString("H1");
    q.NoApplyUpdates = true;
    EXPECT_EQ(refused([&] { q.SaveRecord(); }), QStringList{"名称必须有一个值"});
    EXPECT_FALSE(q.NoApplyUpdates);
    // With InternalSave the field checks are off; the flag and the colour switch end with the save.
    q.InternalSave = true;
    q.NoApplyUpdates = true;
    q.SaveRecord();
    EXPECT_TRUE(q.Saved());
    EXPECT_FALSE(q.InternalSave);
    EXPECT_TRUE(ds.ActiveColor);
    EXPECT_TRUE(q.updatesPending()); // cache only, as asked
    EXPECT_EQ(count("T_HEAD"), 0);
}

// The flags of an internal save belong to the command they were set for:
// refused or failed, it leaves none behind, and the next ordinary save runs
// every check again.
TEST_F(TQZQueryTest, ACommandThatEndsEarlyLeavesNoOneShotFlagSet)
{
    head("H0", "0001");
    TQZQuery q(&window);
    layoutHead(q);
    q.setSql("SELECT * FROM T_HEAD ORDER BY HEAD_RECORD_ID");
    TCheckDataArray checks = storedOnce("HEAD_ID", "单号重复");
    q.SetCheckData(&checks);
    QString refuseIn; // the window handler that refuses
    const auto refuseWhen = [&](const char* where) {
        return [&refuseIn, where](DataSet&) {
            if (refuseIn == QLatin1String(where))
                Abort();
        };
    };
    q.BeforeInsert = refuseWhen("insert");
    q.BeforeEdit = refuseWhen("edit");
    q.BeforePost = [&](DataSet&) {
        if (refuseIn == QLatin1String("post"))
            Abort();
        if (refuseIn == QLatin1String("throw"))
            throw std::runtime_error("disk gone");
    };
    q.OpenData();
    const auto typeNew = [&](const QString& id) {
        q.AddRecord();
        q.fieldByName("HEAD_RECORD_ID")->setAsString(id);
        q.fieldByName("HEAD_ID")->setAsString("0001");
    };
    struct Case {
        const char* refusal;
        std::function<void()> command; // run with the flags set
    };
    const std::vector<Case> cases{
        {"insert", [&] { q.AddRecord(); }},
        {"edit", [&] { q.EditRecord(); }},
        {"edit", [&] { q.VerifyRecord("已审核"); }},
        {"post", [&] { typeNew("H1"); q.SaveRecord(); }},
        {"throw", [&] { typeNew("H1"); q.SaveRecord(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        q.first();
        refuseIn = QString::fromLatin1(c.refusal);
        q.VerifyMode = q.InternalSave = true;
        try {
            c.command();
            ADD_FAILURE() << "not refused";
        } catch (const std::exception&) {
        }
        refuseIn.clear();
        EXPECT_FALSE(q.VerifyMode);
        EXPECT_FALSE(q.InternalSave);
        if (q.editing())
            q.CancelRecord();
        typeNew("H2");
        EXPECT_EQ(refused([&] { q.SaveRecord(); }), QStringList{"单号重复"});
        q.CancelRecord();
    }
    EXPECT_EQ(count("T_HEAD"), 1);
}

TEST_F(TQZQueryTest, FieldChecksNameTheFieldAndRewriteDates)
{
    TQZQuery q(&window);
    layoutHead(q);
    TFieldsDataArray fields(2);
    fields[0].FieldName = "AMOUNT", fields[0].Caption = "金额", fields[0].TypeLetter = "N";
    fields[1].FieldName = "BILL_DATE", fields[1].Caption = "日期", fields[1].TypeLetter = "D";
    q.SetFieldsData(&fields);
    q.OpenData();
    struct Case {
        QString amount, date, message, storedDate;
    };
    const std::vector<Case> cases = {
        {"", "2003-2-5", "", "2003-02-05"},
        {"   ", "", "", ""},
        {"1.5", "2003-13-01", "日期是错误的数据", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toStdString());
        q.AddRecord();
        q.fieldByName("HEAD_RECORD_ID")->setAsString(QStringLiteral("H%1").arg(++n));
        q.fieldByName("BILL_DATE")->setAsString(c.date);
        if (!c.amount.isEmpty())
            q.fieldByName("AMOUNT")->setAsString(c.amount);
        seam.clear();
        if (c.message.isEmpty()) {
            q.SaveRecord();
            EXPECT_EQ(db().scalar("SELECT coalesce(BILL_DATE, '') FROM T_HEAD WHERE HEAD_RECORD_ID = :R", {{"R", q.fieldByName("HEAD_RECORD_ID")->asString()}}).toString(),
                      c.storedDate);
        } else {
            EXPECT_EQ(refused([&] { q.SaveRecord(); }), QStringList{c.message});
            q.CancelRecord();
        }
    }
    // A numeric field description over a text column: "12a" is refused, and
    // so are the texts that read as no finite number.
    fields[1].TypeLetter = "N";
    fields[1].Caption = "数量";
    q.AddRecord();
    q.fieldByName("HEAD_RECORD_ID")->setAsString("H9");
    for (const char* bad : {"12a", "inf", "nan", "-Infinity", "1e999"}) {
        SCOPED_TRACE(bad);
        q.fieldByName("BILL_DATE")->setAsString(bad);
        EXPECT_EQ(refused([&] { q.SaveRecord(); }), QStringList{"数量是错误的数据"});
    }
    // Typed into a number column they are refused at once, as any text that is no number.
    for (const char* bad : {"inf", "nan", "-inf"})
        EXPECT_THROW(q.fieldByName("AMOUNT")->setAsString(bad), EConvertError) << bad;
}

struct CounterCase {
    const char* name;
    QString kind;
    int width;
    QString prefix;
    QStringList existing;
    QString expected; // empty: refused
    QString message;
};

TEST_F(TQZQueryTest, CountersTakeTheNumericMaximumOfTheirOwnForm)
{
    const std::vector<CounterCase> cases = {
        {"empty table, no width", "C", 0, "", {}, "1", ""},
        {"no width counts numerically", "C", 0, "", {"9", "10", "X7"}, "11", ""},
        {"prefix and width on an empty table", "C", 4, "P", {}, "P0001", ""},
        {"next number", "C", 4, "P", {"P0001", "P0007", "Q0100"}, "P0008", ""},
        {"other widths do not count", "C", 4, "P", {"P0002", "P12", "P99999", "P00a9"}, "P0003", ""},
        {"width reached is refused", "C", 3, "", {"999"}, "", "单号已达到最大值"},
        {"year counter", "Y", 8, "K", {"K20030017", "K20020099"}, "K20030018", ""},
        {"new year starts again", "Y", 8, "K", {"K20020099"}, "K20030001", ""},
        {"month counter", "M", 9, "", {"200305007", "200304099"}, "200305008", ""},
        {"day counter", "D", 10, "D", {"D2003050509"}, "D2003050510", ""},
        {"no digits left", "Y", 4, "", {}, "", "单号字段需插入的值是空的"},
    };
    TQZQuery q(&window);
    layoutHead(q);
    q.YearMonth = "200305";
    q.Today = "20030505";
    TInsertDataArray rules(1);
    rules[0].FieldName = "HEAD_ID", rules[0].Caption = "单号";
    q.SetInsertData(&rules);
    q.OpenData();
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec("DELETE FROM T_HEAD");
        int n = 0;
        for (const QString& v : c.existing)
            head(QStringLiteral("R%1").arg(++n), v);
        rules[0].Kind = c.kind, rules[0].Width = c.width, rules[0].Prefix = c.prefix;
        seam.clear();
        q.AddRecord();
        if (c.expected.isEmpty()) {
            EXPECT_EQ(seam.texts(), (QStringList{c.message, "数据插入错误"}));
            EXPECT_EQ(q.state(), DataSetState::Browse) << "the add is cancelled";
        } else {
            EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join(';').toStdString();
            EXPECT_EQ(q.fieldByName("HEAD_ID")->asString(), c.expected);
            q.CancelRecord();
        }
    }
}

// A line number counts within its owner over a number column: the largest
// whole number of the owner's lines, however many there are; a fraction or
// a value that is no number never counts.
TEST_F(TQZQueryTest, ALineNumberIsTheLargestWholeNumberOfItsOwner)
{
    TQZQuery q(&window);
    layoutLines(q);
    TInsertDataArray rules(1);
    rules[0].FieldName = "QTY", rules[0].Caption = "序号", rules[0].Kind = "C", rules[0].Where = "HEAD_RECORD_ID = :H";
    rules[0].WhereParams = {{QStringLiteral("H"), QStringLiteral("H1")}};
    q.SetInsertData(&rules);
    q.OpenData();
    auto line = [&](const char* id, const char* head, const QVariant& qty) {
        db().exec("INSERT INTO T_LINE (LINE_RECORD_ID, HEAD_RECORD_ID, QTY) VALUES (:R, :H, :Q)",
                  {{"R", QString::fromLatin1(id)}, {"H", QString::fromLatin1(head)}, {"Q", qty}});
    };
    auto next = [&] {
        q.AddRecord();
        const QString n = q.fieldByName("QTY")->asString();
        q.CancelRecord();
        return n;
    };
    EXPECT_EQ(next(), "1");
    line("L1", "H1", 1);
    line("L2", "H1", 7);
    line("L3", "H1", 2);
    line("L4", "H2", 40);
    EXPECT_EQ(next(), "8");
    line("L5", "H1", 9.5);
    EXPECT_EQ(next(), "8");
    if (!test::onServer()) {
        line("L6", "H1", QStringLiteral("X"));
        EXPECT_EQ(next(), "8");
    }
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join(';').toStdString();
}

TEST_F(TQZQueryTest, TimeIdsAreUniqueWithinTheSecondAndTheTable)
{
    TQZQuery q(&window);
    layoutHead(q);
    TInsertDataArray rules(1);
    rules[0].FieldName = "HEAD_RECORD_ID", rules[0].Kind = "T", rules[0].Prefix = "H";
    q.SetInsertData(&rules);
    q.OpenData();
    // The current second and the next one are taken already.
    const QDateTime now = QDateTime::currentDateTime();
    head("H" + now.toString("yyMMddhhmmss"), "1");
    head("H" + now.addSecs(1).toString("yyMMddhhmmss"), "2");
    QStringList ids;
    for (int i = 0; i < 3; ++i) {
        q.AddRecord();
        ids.append(q.fieldByName("HEAD_RECORD_ID")->asString());
        q.SaveRecord();
    }
    ids.removeDuplicates();
    EXPECT_EQ(ids.size(), 3);
    for (const QString& id : ids)
        EXPECT_TRUE(QRegularExpression("^H\\d{12}$").match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(count("T_HEAD"), 5);
}

TEST_F(TQZQueryTest, UniquenessCheckRenumbersOnceThenReportsTheClash)
{
    TQZQuery q(&window);
    layoutHead(q);
    TInsertDataArray rules(1);
    rules[0].FieldName = "HEAD_ID", rules[0].Kind = "C", rules[0].Width = 4, rules[0].Where = "KIND = 'A'";
    TCheckDataArray checks(1);
    checks[0].Fields[0] = {"HEAD_ID", "HEAD_ID", "", "", "C"};
    checks[0].TriggerField = "HEAD_ID";
    checks[0].SqlPrefix = "SELECT HEAD_ID FROM T_HEAD WHERE ";
    checks[0].FailWhenFound = true;
    checks[0].Message = "单号重复";
    q.SetInsertData(&rules);
    q.SetCheckData(&checks);
    q.OpenData();

    q.AddRecord();
    q.fieldByName("HEAD_RECORD_ID")->setAsString("H1");
    q.fieldByName("KIND")->setAsString("A");
    ASSERT_EQ(q.fieldByName("HEAD_ID")->asString(), "0001");
    // Another user takes 0001 between add and save: saved as 0002.
    tmp.second().exec("INSERT INTO T_HEAD (HEAD_RECORD_ID, HEAD_ID, KIND) VALUES ('X1', '0001', 'A')");
    q.SaveRecord();
    EXPECT_TRUE(seam.texts().isEmpty());
    EXPECT_EQ(count("T_HEAD", "HEAD_RECORD_ID = 'H1' AND HEAD_ID = '0002'"), 1);

    // The next number is taken under another kind, which the counter does not see.
    q.AddRecord();
    q.fieldByName("HEAD_RECORD_ID")->setAsString("H2");
    q.fieldByName("KIND")->setAsString("A");
    ASSERT_EQ(q.fieldByName("HEAD_ID")->asString(), "0003");
    tmp.second().exec("INSERT INTO T_HEAD (HEAD_RECORD_ID, HEAD_ID, KIND) VALUES ('X2', '0003', 'B')");
    EXPECT_EQ(refused([&] { q.SaveRecord(); }), QStringList{"单号重复"});
    EXPECT_EQ(q.state(), DataSetState::Insert);

    // An edit that changes no compared value runs no uniqueness check.
    q.CancelRecord();
    q.first();
    q.EditRecord();
    q.fieldByName("NAME")->setAsString("x");
    tmp.second().exec("UPDATE T_HEAD SET HEAD_ID = '0002' WHERE HEAD_RECORD_ID = 'X1'");
    q.SaveRecord();
    EXPECT_TRUE(q.Saved());
}

// Another desk saves the numbers shown here between add and save: they are
// taken again inside the save, silently; numbers of another bill do not count.
TEST_F(TQZQueryTest, NumbersAnotherDeskSavedMeanwhileAreTakenAgainInTheSave)
{
    TQZQuery q(&window);
    UpdateSql u;
    TInsertDataArray rules = numberedRows(q, u);
    q.SetInsertData(&rules);
    q.OpenData();
    // `others`: the bills where the other desk saves the numbers shown, between add and save.
    const auto save = [&](const QStringList& others) {
        q.AddRecord();
        q.fieldByName("BILL")->setAsString("B1");
        const QString shown = q.fieldByName("LINE_NO")->asString();
        for (const QString& bill : others)
            tmp.second().exec("INSERT INTO T_ROW VALUES (:R, :B, :L)",
                              {{"R", q.fieldByName("ROW_ID")->asString() + bill}, {"B", bill}, {"L", shown}});
        q.SaveRecord();
        return shown + "->" + q.fieldByName("LINE_NO")->asString();
    };
    EXPECT_EQ(save({"B2"}), "001->001");
    EXPECT_EQ(save({"B1"}), "002->003");
    EXPECT_EQ(save({"B1", "B2"}), "004->005");
    EXPECT_TRUE(seam.texts().isEmpty());
    EXPECT_EQ(count("T_ROW", "BILL = 'B1'"), 5);
    EXPECT_EQ(db().scalar("SELECT group_concat(LINE_NO, ',') FROM (SELECT LINE_NO FROM T_ROW WHERE BILL = 'B1' ORDER BY LINE_NO) O")
                  .toString(),
              "001,002,003,004,005");

    // The time id the other desk took meanwhile is taken again too.
    q.AddRecord();
    const QString id = q.fieldByName("ROW_ID")->asString();
    tmp.second().exec("INSERT INTO T_ROW VALUES (:R, 'B9', '001')", {{"R", id}});
    q.SaveRecord();
    EXPECT_NE(q.fieldByName("ROW_ID")->asString(), id);
    EXPECT_EQ(count("T_ROW"), 9);

    // The last number left, taken by the other desk meanwhile: told once the save has rolled back.
    rules[1].Caption = "行号", rules[1].Width = 1, rules[1].WhereParams = {{"BILL", "B3"}};
    for (int n = 1; n <= 8; ++n)
        tmp.second().exec("INSERT INTO T_ROW VALUES (:R, 'B3', :L)", {{"R", QString("X%1").arg(n)}, {"L", QString::number(n)}});
    q.AddRecord();
    q.fieldByName("BILL")->setAsString("B3");
    ASSERT_EQ(q.fieldByName("LINE_NO")->asString(), "9");
    tmp.second().exec("INSERT INTO T_ROW VALUES ('X9', 'B3', '9')");
    EXPECT_EQ(refused([&] { q.SaveRecord(); }), QStringList{"行号已达到最大值"});
    EXPECT_EQ(q.state(), DataSetState::Insert);
    EXPECT_EQ(count("T_ROW", "BILL = 'B3'"), 9);
    q.CancelRecord();

    // A clash on a key no rule numbers is told once; nothing is written.
    rules.erase(rules.begin());
    rules[0].Width = 3;
    q.AddRecord();
    q.fieldByName("ROW_ID")->setAsString("TYPED");
    tmp.second().exec("INSERT INTO T_ROW VALUES ('TYPED', 'B9', '002')");
    EXPECT_EQ(refused([&] { q.SaveRecord(); }), QStringList{"数据库主键重复"});
    EXPECT_EQ(q.state(), DataSetState::Insert);
    EXPECT_EQ(count("T_ROW"), 19);
}

// New records entered one after another count on from the last one saved,
// with no read at the add; what another desk saved meanwhile, at the number
// shown or beyond it, is counted in the save.
TEST_F(TQZQueryTest, NewRecordsInARowCountOnFromTheLastSaved)
{
    TQZQuery q(&window);
    UpdateSql u;
    TInsertDataArray rules = numberedRows(q, u);
    q.SetInsertData(&rules);
    q.OpenData();
    int reads = 0;
    // The number shown at the add of a record of `bill`, counting the statements the add ran.
    const auto add = [&](const QString& bill) {
        reads = 0;
        rules[1].WhereParams = {{"BILL", bill}};
        Database::setStatementHook([&](const QString&) { ++reads; });
        qz::Finally unhook([] { Database::setStatementHook({}); });
        q.AddRecord();
        q.fieldByName("BILL")->setAsString(bill);
        return q.fieldByName("LINE_NO")->asString();
    };
    const auto other = [&](const QString& id, const QString& bill, const QString& line) {
        tmp.second().exec("INSERT INTO T_ROW VALUES (:R, :B, :L)", {{"R", id}, {"B", bill}, {"L", line}});
    };
    EXPECT_EQ(add("B1"), "001");
    EXPECT_GT(reads, 0) << "the first add reads what is stored";
    q.SaveRecord();
    EXPECT_EQ(add("B1"), "002");
    EXPECT_EQ(reads, 0);
    q.SaveRecord();

    // Another desk saves the next number, and one typed beyond it.
    other("X1", "B1", "003");
    other("X2", "B1", "007");
    EXPECT_EQ(add("B1"), "003");
    q.SaveRecord();
    EXPECT_EQ(q.fieldByName("LINE_NO")->asString(), "008");
    EXPECT_EQ(add("B1"), "009");
    EXPECT_EQ(reads, 0);
    // The time id another desk took meanwhile is taken again.
    const QString id = q.fieldByName("ROW_ID")->asString();
    other(id, "B9", "001");
    q.SaveRecord();
    EXPECT_NE(q.fieldByName("ROW_ID")->asString(), id);
    EXPECT_EQ(q.fieldByName("LINE_NO")->asString(), "009");

    // Another bill counts its own lines.
    EXPECT_EQ(add("B2"), "001");
    EXPECT_EQ(reads, 1);
    q.SaveRecord();
    // After a delete the stored numbers count again.
    q.NoDeleteConfirm = true;
    q.DeleteRecord();
    EXPECT_EQ(add("B2"), "001");
    EXPECT_EQ(reads, 1);
    q.SaveRecord();
    // A save undone with the caller's transaction leaves nothing to count on.
    {
        Transaction outer(db());
        EXPECT_EQ(add("B2"), "002");
        q.SaveRecord();
    }
    if (q.editing())
        q.CancelRecord();
    EXPECT_EQ(add("B2"), "002");
    EXPECT_EQ(reads, 1);
    q.SaveRecord();

    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join(';').toStdString();
    EXPECT_EQ(db().scalar("SELECT group_concat(LINE_NO, ',') FROM (SELECT LINE_NO FROM T_ROW WHERE BILL = 'B1' ORDER BY LINE_NO) O")
                  .toString(),
              "001,002,003,007,008,009");
    EXPECT_EQ(count("T_ROW", "BILL = 'B2'"), 2);
}

// A rule counting within a bill other than the one the record names: its
// probe and the insert give one name two values, so the probe is asked on
// its own; a number taken meanwhile is taken again all the same.
TEST_F(TQZQueryTest, ANumberCountedWithinAnotherValueIsStillClaimed)
{
    TQZQuery q(&window);
    UpdateSql u;
    TInsertDataArray rules = numberedRows(q, u);
    q.SetInsertData(&rules);
    q.OpenData();
    tmp.second().exec("INSERT INTO T_ROW VALUES ('X1', 'B1', '001')");
    q.AddRecord();
    q.fieldByName("BILL")->setAsString("B2");
    EXPECT_EQ(q.fieldByName("LINE_NO")->asString(), "002");
    tmp.second().exec("INSERT INTO T_ROW VALUES ('X2', 'B1', '002')");
    q.SaveRecord();
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join(';').toStdString();
    EXPECT_EQ(q.fieldByName("LINE_NO")->asString(), "003");
    EXPECT_EQ(count("T_ROW", "BILL = 'B2' AND LINE_NO = '003'"), 1);
}

// On a server another desk can save the number after this save looked and
// before it writes; the unique key refuses it and the save numbers again.
TEST_F(TQZQueryTest, AKeyRefusedAsTakenIsNumberedAgainAndSaved)
{
    if (!test::onServer())
        GTEST_SKIP() << "an SQLite save holds the whole file: no other desk writes inside it";
    db().exec("CREATE TABLE T_ROW (ROW_ID VARCHAR(14) PRIMARY KEY, BILL VARCHAR(10))");
    TQZQuery q(&window);
    UpdateSql u;
    layout(q, u, "T_ROW", {"ROW_ID", "BILL"}, "ROW_ID");
    TInsertDataArray rules(1);
    rules[0].FieldName = "ROW_ID", rules[0].Kind = "T", rules[0].Prefix = "R";
    q.SetInsertData(&rules);
    q.OpenData();
    q.AddRecord();
    const QString shown = q.fieldByName("ROW_ID")->asString();
    bool written = false;
    Database::setStatementHook([&](const QString& sql) {
        if (!written && sql.startsWith("INSERT INTO T_ROW (", Qt::CaseInsensitive)) {
            written = true;
            tmp.second().exec("INSERT INTO T_ROW VALUES (:R, 'OTHER')", {{"R", shown}});
        }
    });
    qz::Finally unhook([] { Database::setStatementHook({}); });
    q.SaveRecord();
    EXPECT_TRUE(written);
    EXPECT_TRUE(seam.texts().isEmpty());
    EXPECT_NE(q.fieldByName("ROW_ID")->asString(), shown);
    EXPECT_EQ(count("T_ROW"), 2);
}

TEST_F(TQZQueryTest, ExistenceCheckAsksOnceFillsFieldsAndBindsItsValues)
{
    db().exec("CREATE TABLE T_UNIT (UNIT VARCHAR(20), NOTE VARCHAR(20))");
    db().exec("INSERT INTO T_UNIT VALUES ('it''s', 'found')");
    TQZQuery q(&window);
    layoutHead(q);
    TCheckDataArray checks(2);
    checks[0].Fields[0] = {"NAME", "UNIT", "", "", "C"};
    checks[0].TriggerField = "NAME";
    checks[0].SqlPrefix = "SELECT NOTE FROM T_UNIT WHERE ";
    checks[0].FillFields = "VERIFY_NAME";
    checks[0].Message = "没有这个单位";
    checks[1] = checks[0];
    checks[1].FillFields.clear();
    checks[1].AskInstead = true;
    checks[1].Message = "没有这个单位，继续";
    q.SetCheckData(&checks);
    q.OpenData();
    q.AddRecord();
    q.fieldByName("HEAD_RECORD_ID")->setAsString("H1");
    q.fieldByName("NAME")->setAsString("it's");
    q.SaveRecord();
    EXPECT_EQ(q.fieldByName("VERIFY_NAME")->asString(), "found");

    q.EditRecord();
    q.fieldByName("NAME")->setAsString("x' OR '1'='1");
    checks[0].SqlPrefix.clear(); // only the question remains
    seam.answers = {ui::No};
    EXPECT_EQ(refused([&] { q.SaveRecord(); }), QStringList{"没有这个单位，继续 ?"});
    seam.answers = {ui::Yes};
    seam.clear();
    q.SaveRecord();
    EXPECT_EQ(seam.texts(), QStringList{"没有这个单位，继续 ?"});
    EXPECT_EQ(count("T_HEAD", "NAME = 'x'' OR ''1''=''1'"), 1);
}

TEST_F(TQZQueryTest, StatusRulesRefuseWithTheirTexts)
{
    struct Case {
        const char* name;
        QStringList allowed, forbidden;
        QString status;
        bool detail; // the operation is on a line under this header
        QString op;  // "edit", "delete", "add"
        QString statusMsg;
        QString message; // empty: allowed
    };
    const std::vector<Case> cases = {
        {"blank status never blocks", {}, {"已审核"}, "  ", false, "edit", "", ""},
        {"forbidden edit", {}, {"已审核"}, "已审核", false, "edit", "", "状态为： “ 已审核 ”  的记录不能编辑"},
        {"forbidden wins over allowed", {"已审核"}, {"已审核"}, "已审核", false, "edit", "", "状态为： “ 已审核 ”  的记录不能编辑"},
        {"not forbidden passes", {"未审核"}, {"已审核"}, "已发货", false, "edit", "", ""},
        {"not allowed edit", {"未审核"}, {}, "已审核", false, "edit", "", "状态为： “ 已审核 ”  的记录不能编辑"},
        {"forbidden delete", {}, {"已审核"}, "已审核", false, "delete", "", "状态为：  “ 已审核 ”   的记录不能删除"},
        {"not allowed delete", {"未审核"}, {}, "已审核", false, "delete", "", "状态为： “ 已审核 ”   的记录不能删除"},
        {"line add, master forbidden", {}, {"已审核"}, "已审核", true, "add", "", "主档纪录状态为：  “已审核 ”  的从档不能增加新记录"},
        {"line add, master not allowed", {"未审核"}, {}, "已审核", true, "add", "", "主档纪录状态为： “ 已审核 ”的从档不能增加新记录"},
        {"line add, named master", {}, {"已审核"}, "已审核", true, "add", "订单", "订单的状态是 “已审核 ” , 不能增加新的记录"},
        {"line edit, master forbidden", {}, {"已审核"}, "已审核", true, "edit", "", "主档纪录状态为：  “已审核 ”  的记录不能编辑"},
        {"line edit, named master not allowed", {"未审核"}, {}, "已审核", true, "edit", "订单", "订单的状态是 “ 已审核 ” , 不能修改记录"},
        {"line delete, master", {}, {"已审核"}, "已审核", true, "delete", "", "主档纪录状态为： “ 已审核 ”   的记录不能删除"},
        {"line delete, named master", {}, {"已审核"}, "已审核", true, "delete", "订单", "订单的状态是 “ 已审核 ” , 该记录不能删除"},
        {"line add, master allowed", {"未审核"}, {}, "未审核", true, "add", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec("DELETE FROM T_HEAD");
        db().exec("DELETE FROM T_LINE");
        head("H1", "1", c.status);
        db().exec("INSERT INTO T_LINE VALUES ('L1', 'H1', 1)");
        UpdateSql hu, lu;
        TQZQuery master(&window), lines(&window);
        layout(master, hu, "T_HEAD", {"HEAD_RECORD_ID", "STATUS"}, "HEAD_RECORD_ID");
        layout(lines, lu, "T_LINE", {"LINE_RECORD_ID", "HEAD_RECORD_ID", "QTY"}, "LINE_RECORD_ID");
        master.ActiveStatus = true;
        master.StatusMsg = c.statusMsg;
        for (const QString& s : c.allowed)
            master.SetStatusEditValue(s);
        for (const QString& s : c.forbidden)
            master.SetStatusEditEndValue(s);
        lines.QyMaster = &master;
        master.OpenData();
        lines.OpenData();
        TQZQuery& target = c.detail ? lines : master;
        seam.clear();
        const int rowsBefore = target.recordCount();
        auto run = [&] {
            if (c.op == "edit")
                target.EditRecord();
            else if (c.op == "delete")
                target.DeleteRecord();
            else
                target.AddRecord();
        };
        if (c.message.isEmpty()) {
            run();
            EXPECT_TRUE(target.editing() || c.op == "delete");
            target.CancelRecord();
        } else {
            EXPECT_EQ(refused(run), QStringList{c.message});
            EXPECT_EQ(target.state(), DataSetState::Browse);
            EXPECT_EQ(target.recordCount(), rowsBefore);
        }
    }
}

TEST_F(TQZQueryTest, DetailAddNeedsAMasterRecordEvenOnInternalSaves)
{
    TQZQuery master(&window), lines(&window);
    layoutHead(master);
    layout(lines, lineUpd, "T_LINE", {"LINE_RECORD_ID", "HEAD_RECORD_ID", "QTY"}, "LINE_RECORD_ID");
    lines.QyMaster = &master;
    master.OpenData();
    lines.OpenData();
    for (bool internal : {false, true}) {
        lines.InternalSave = internal;
        EXPECT_EQ(refused([&] { lines.AddRecord(); }), QStringList{"主数据库页面没有数据纪录，从数据页面不能有新的纪录"});
        EXPECT_TRUE(lines.isEmpty());
    }
}

TEST_F(TQZQueryTest, VerifyRecordWritesStatusInAForbiddenStatus)
{
    head("H1", "1", "未审核");
    TQZQuery q(&window);
    layoutHead(q);
    q.ActiveStatus = true;
    q.SetStatusEditEndValue("已审核");
    q.UserName = "审核员";
    q.WorkDate = "2003-05-06";
    q.OpenData();
    q.VerifyRecord("已审核");
    EXPECT_EQ(count("T_HEAD", "STATUS = '已审核' AND VERIFY_NAME = '审核员' AND VERIFY_DATE = '2003-05-06'"), 1);
    EXPECT_FALSE(q.VerifyMode);
    // Locked now for edits, not for the status change back.
    EXPECT_EQ(refused([&] { q.EditRecord(); }), QStringList{"状态为： “ 已审核 ”  的记录不能编辑"});
    q.VerifyRecord("未审核");
    EXPECT_EQ(count("T_HEAD", "STATUS = '未审核'"), 1);
    // Row gone: reported, and the record is left as it was.
    tmp.second().exec("DELETE FROM T_HEAD");
    EXPECT_EQ(refused([&] { q.VerifyRecord("已审核"); }), QStringList{"该记录已被其它用户删除或在其它窗口被删除"});
    EXPECT_EQ(q.state(), DataSetState::Browse);
    EXPECT_EQ(q.fieldByName("STATUS")->asString(), "未审核");
    // A closed query does nothing.
    q.CloseData();
    q.VerifyRecord("已审核");
}

TEST_F(TQZQueryTest, EachCommandNeedsItsRightAndWritesNothingWithout)
{
    head("H1", "1", "未审核");
    struct Case {
        const char* command;
        TRightKind right;
        std::function<void(TQZQuery&)> run;
    } cases[] = {
        {"add", rkAdd, [](TQZQuery& q) { q.AddRecord(); }},
        {"edit", rkEdit, [](TQZQuery& q) { q.EditRecord(); }},
        {"delete", rkDelete, [](TQZQuery& q) { q.DeleteRecord(); }},
        {"status", rkVerify, [](TQZQuery& q) { q.VerifyRecord("已审核"); }},
        {"move", rkEdit, [](TQZQuery& q) { q.MoveRecord([](TQZQuery& r) { r.fieldByName("KIND")->setAsString("B"); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        TQZQuery q(&window);
        layoutHead(q);
        q.OpenData();
        TRightFlags rights;
        rights.Add = rights.Edit = rights.Delete = rights.Verify = true;
        bool* const flags[] = {&rights.Add, &rights.Edit, &rights.Delete, nullptr, nullptr, &rights.Verify};
        *flags[c.right] = false;
        q.Rights = rights;
        q.VerifyMode = q.NoDeleteConfirm = true; // one-shot flags of the refused command
        EXPECT_EQ(refused([&] { c.run(q); }), QStringList{RightRefusal(c.right)});
        EXPECT_EQ(q.state(), DataSetState::Browse);
        EXPECT_FALSE(q.VerifyMode || q.NoDeleteConfirm);
        EXPECT_EQ(count("T_HEAD", "HEAD_RECORD_ID = 'H1' AND KIND = 'A' AND STATUS = '未审核'"), 1);
        EXPECT_EQ(count("T_HEAD"), 1);
    }
    // A data set no window governs checks nothing.
    TQZQuery free(&window);
    layoutHead(free);
    free.OpenData();
    free.EditRecord();
    free.CancelRecord();
}

TEST_F(TQZQueryTest, TheRecordJustAddedIsFinishedWithTheAddRightAlone)
{
    TQZQuery q(&window);
    layoutHead(q);
    q.OpenData();
    TRightFlags add;
    add.Add = true;
    q.Rights = add;
    // Stored at once, then given the rest (an attachment's file, a bill's lines).
    q.AddRecord();
    q.fieldByName("HEAD_RECORD_ID")->setAsString("H9");
    q.VerifyMode = true;
    q.SaveRecord();
    q.EditRecord();
    q.fieldByName("NAME")->setAsString("乙");
    q.SaveRecord();
    EXPECT_EQ(count("T_HEAD", "HEAD_RECORD_ID = 'H9' AND NAME = '乙'"), 1);
    // Once finished it is a stored record like any other.
    EXPECT_EQ(refused([&] { q.EditRecord(); }), QStringList{RightRefusal(rkEdit)});
    // A new record whose file could not be stored goes again without the delete right.
    q.AddRecord();
    q.fieldByName("HEAD_RECORD_ID")->setAsString("H10");
    q.SaveRecord();
    q.EditRecord();
    q.NoDeleteConfirm = true;
    q.DeleteRecord();
    EXPECT_EQ(count("T_HEAD", "HEAD_RECORD_ID = 'H10'"), 0);
    // Another record is not the one added.
    q.first();
    EXPECT_EQ(refused([&] { q.DeleteRecord(); }), QStringList{RightRefusal(rkDelete)});
    EXPECT_EQ(count("T_HEAD"), 1);
}

TEST_F(TQZQueryTest, CascadeDeleteIsAllOrNothing)
{
    db().exec("CREATE TABLE T_REF (REF_ID VARCHAR(10) PRIMARY KEY, HEAD_RECORD_ID VARCHAR(14) REFERENCES T_HEAD(HEAD_RECORD_ID))");
    head("H1", "1", {}, "O'Neil");
    head("H2", "2");
    db().exec("INSERT INTO T_LINE VALUES ('L1', 'H1', 1), ('L2', 'H1', 2), ('L3', 'H2', 3)");
    db().exec("INSERT INTO T_REF VALUES ('R1', 'H2')");
    TQZQuery q(&window);
    layoutHeadWithLines(q);
    q.DetailDError = "订单明细";
    q.NoDeleteConfirm = true;
    q.OpenData();
    q.DeleteRecord();
    EXPECT_EQ(count("T_LINE"), 1);
    EXPECT_EQ(count("T_HEAD"), 1);
    EXPECT_FALSE(q.NoDeleteConfirm);

    // H2 is still referenced: its delete fails, and its lines stay with it.
    ASSERT_EQ(q.fieldByName("HEAD_RECORD_ID")->asString(), "H2");
    q.NoDeleteConfirm = true;
    EXPECT_EQ(refused([&] { q.DeleteRecord(); }), QStringList{"数据删除过程发生错误"});
    EXPECT_EQ(count("T_HEAD", "HEAD_RECORD_ID = 'H2'"), 1);
    EXPECT_EQ(count("T_LINE", "HEAD_RECORD_ID = 'H2'"), 1);
    EXPECT_EQ(q.recordCount(), 1);

    // Without a key column nothing is deleted.
    q.KeyValue.clear();
    q.NoDeleteConfirm = true;
    EXPECT_EQ(refused([&] { q.DeleteRecord(); }), QStringList{"没有KeyValue 属性"});
    EXPECT_EQ(count("T_LINE"), 1);
}

// Another desk deleted the record this one shows: the delete says so and
// writes nothing (the lines the other desk left stay), with or without status
// rules; the list keeps the row as read, and 编辑 says the same of it.
TEST_F(TQZQueryTest, ADeleteOfARecordAnotherDeskDeletedIsToldAndWritesNothing)
{
    const QString gone = QStringLiteral("该记录已被其它用户删除或在其它窗口被删除");
    for (const bool statusRules : {false, true}) {
        SCOPED_TRACE(statusRules ? "status rules" : "no status rules");
        db().exec("DELETE FROM T_HEAD");
        db().exec("DELETE FROM T_LINE");
        head("H1", "1", QStringLiteral("未审核"));
        head("H2", "2", QStringLiteral("未审核"));
        db().exec("INSERT INTO T_LINE VALUES ('L1', 'H1', 1), ('L2', 'H1', 2), ('L3', 'H2', 3)");
        TQZQuery q(&window);
        layoutHeadWithLines(q);
        q.ActiveStatus = statusRules;
        q.SetStatusEditValue(QStringLiteral("未审核"));
        q.OpenData();
        tmp.second().exec("DELETE FROM T_HEAD WHERE HEAD_RECORD_ID = 'H1'");
        q.NoDeleteConfirm = true;
        EXPECT_EQ(refused([&] { q.DeleteRecord(); }), QStringList{gone});
        EXPECT_EQ(count("T_LINE", "HEAD_RECORD_ID = 'H1'"), 2);
        EXPECT_EQ(db().transactionDepth(), 0);
        EXPECT_FALSE(q.Saved());
        EXPECT_FALSE(q.NoDeleteConfirm);
        EXPECT_EQ(q.recordCount(), 2);
        EXPECT_EQ(q.fieldByName("HEAD_RECORD_ID")->asString(), "H1");
        EXPECT_EQ(q.state(), DataSetState::Browse);
        EXPECT_FALSE(q.updatesPending());
        EXPECT_EQ(refused([&] { q.EditRecord(); }), QStringList{gone});
        // A record that is there still goes, with its lines.
        q.next();
        q.NoDeleteConfirm = true;
        seam.clear();
        q.DeleteRecord();
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        EXPECT_EQ(count("T_HEAD"), 0);
        EXPECT_EQ(count("T_LINE", "HEAD_RECORD_ID = 'H2'"), 0);
        EXPECT_TRUE(q.Saved());
    }
}

TEST_F(TQZQueryTest, QueryWithoutUpdateObjectAppliesItsCache)
{
    TQZQuery q(&window);
    q.SetTableName("T_LINE");
    q.setCachedUpdates(true);
    q.OpenData();
    q.AddRecord();
    q.fieldByName("LINE_RECORD_ID")->setAsString("L1");
    q.SaveRecord();
    EXPECT_TRUE(q.Saved());
    EXPECT_EQ(count("T_LINE"), 1);
    q.NoDeleteConfirm = true;
    q.DeleteRecord();
    EXPECT_EQ(count("T_LINE"), 0);
}

TEST_F(TQZQueryTest, ChildQueryFollowsTheRowWithQuotedValues)
{
    head("H1", "1", {}, "O'Neil");
    head("H2", "2", {}, "x' OR '1'='1");
    db().exec("INSERT INTO T_LINE VALUES ('L1', 'H1', 1), ('L2', 'H1', 2), ('L3', 'H2', 3)");
    db().exec("UPDATE T_HEAD SET BILL_DATE = '2003-05-06', AMOUNT = 1");
    db().exec("ALTER TABLE T_LINE ADD COLUMN OWNER_NAME VARCHAR(40)");
    db().exec("ALTER TABLE T_LINE ADD COLUMN LINE_DATE DATE");
    db().exec("UPDATE T_LINE SET OWNER_NAME = (SELECT NAME FROM T_HEAD WHERE T_HEAD.HEAD_RECORD_ID = T_LINE.HEAD_RECORD_ID), "
              "LINE_DATE = '2003-05-06'");
    TQZQuery master(&window);
    master.setSql("SELECT * FROM T_HEAD ORDER BY HEAD_RECORD_ID");
    Query child;
    int windowScrolls = 0;
    master.AfterScroll = [&](DataSet&) { ++windowScrolls; };
    master.ChildOpen.Enabled = true;
    master.ChildOpen.Query = &child;
    master.ChildOpen.BaseSql = "SELECT * FROM T_LINE WHERE ";
    master.ChildOpen.Links[0] = {"NAME", "OWNER_NAME", "C"};
    master.ChildOpen.Links[1] = {"BILL_DATE", "LINE_DATE", "D"};
    master.ChildOpen.Links[2] = {"AMOUNT", "QTY", "N"};
    master.OpenData();
    EXPECT_EQ(windowScrolls, 1) << "only after the open, not during it";
    EXPECT_EQ(child.recordCount(), 1);
    EXPECT_EQ(child.fieldByName("LINE_RECORD_ID")->asString(), "L1");
    master.next();
    EXPECT_EQ(windowScrolls, 2);
    EXPECT_EQ(child.recordCount(), 0) << "QTY 3 is not AMOUNT 1";
    master.ChildOpen.Links[2] = {};
    master.first();
    master.next();
    EXPECT_EQ(child.recordCount(), 1);
    EXPECT_EQ(child.fieldByName("LINE_RECORD_ID")->asString(), "L3");

    // A date link over a value that is no date fails as a conversion.
    db().exec("UPDATE T_HEAD SET BILL_DATE = 'soon'");
    master.CloseData();
    EXPECT_EQ(refused([&] { master.OpenData(); }), QStringList{"数据库操作过程发生错误"});
}

TEST_F(TQZQueryTest, NumberLinksOfNineteenDigitsCompareExactly)
{
    // 10^18 + 1 and 10^18 are one double apart from nothing: only an exact bind tells them apart.
    head("H1", "1", {}, "1000000000000000001");
    db().exec("INSERT INTO T_LINE VALUES ('L1', 'H1', 1000000000000000000), ('L2', 'H1', 1000000000000000001)");
    TQZQuery master(&window);
    master.setSql("SELECT * FROM T_HEAD");
    Query child;
    master.ChildOpen.Enabled = true;
    master.ChildOpen.Query = &child;
    master.ChildOpen.BaseSql = "SELECT * FROM T_LINE WHERE ";
    master.ChildOpen.Links[0] = {"NAME", "QTY", "N"};
    master.OpenData();
    ASSERT_EQ(child.recordCount(), 1);
    EXPECT_EQ(child.fieldByName("LINE_RECORD_ID")->asString(), "L2");
}

TEST_F(TQZQueryTest, OpenDataAppliesFieldDescriptionsAndClosesTheDetail)
{
    head("H1", "1");
    TQZQuery master(&window), lines(&window);
    layoutHead(master);
    lines.SetTableName("T_LINE");
    master.QyDetail = &lines;
    TFieldsDataArray fields(3);
    fields[0].FieldName = "NAME", fields[0].Caption = "名称", fields[0].DisplayWidth = 30;
    fields[1].FieldName = "AMOUNT", fields[1].Caption = "金额", fields[1].TypeLetter = "N";
    fields[2].FieldName = "STATUS", fields[2].Caption = "状态", fields[2].Visible = false;
    master.SetFieldsData(&fields);
    lines.OpenData();
    master.OpenData();
    EXPECT_FALSE(lines.active());
    EXPECT_EQ(master.fieldByName("NAME")->displayLabel(), "名称");
    EXPECT_EQ(master.fieldByName("NAME")->displayWidth(), 30);
    EXPECT_EQ(master.fieldByName("AMOUNT")->displayWidth(), 13);
    EXPECT_FALSE(master.fieldByName("STATUS")->visible());
    EXPECT_FALSE(master.fieldByName("KIND")->visible());
    EXPECT_TRUE(master.HasField("NAME"));
    EXPECT_FALSE(master.HasField("name"));

    // A broken statement: the prompt, and the query stays closed.
    TQZQuery broken(&window);
    broken.SetTableName("NO_SUCH_TABLE");
    EXPECT_EQ(refused([&] { broken.OpenData(); }), QStringList{"数据库操作过程发生错误"});
    EXPECT_FALSE(broken.active());
}

// ---------------------------------------------------------------- what a window shows is what the table holds

// Records whether a write transaction was open at each message.
struct DepthSeam : test::ScriptedSeam {
    std::vector<int> depths;
    int message(const ui::Message& m) override
    {
        depths.push_back(Database::get().transactionDepth());
        return ScriptedSeam::message(m);
    }
};

TEST_F(TQZQueryTest, SavesInsideACallersTransactionCountOnlyOnceItCommits)
{
    test::refuseWrites(db(), "T_LINE_QTY", "INSERT", "T_LINE", "NEW.QTY < 0");
    TQZQuery master(&window), lines(&window);
    layoutHead(master);
    layoutLines(lines);
    lines.QyMaster = &master;
    master.OpenData();
    lines.OpenData();
    {
        Transaction tx(db());
        master.AddRecord();
        master.fieldByName("HEAD_RECORD_ID")->setAsString("H1");
        master.fieldByName("NAME")->setAsString("头");
        master.SaveRecord();
        typeLine(lines, "L1", "H1", 1);
        lines.SaveRecord();
        typeLine(lines, "L2", "H1", -1); // the trigger refuses it
        EXPECT_THROW(lines.SaveRecord(), EAbort);
        EXPECT_TRUE(seam.texts().isEmpty()) << "no message while the write lock is held";
    } // rolled back
    EXPECT_EQ(seam.texts(), QStringList{"数据保存过程发生错误"});
    EXPECT_EQ(count("T_HEAD"), 0);
    EXPECT_EQ(count("T_LINE"), 0);
    EXPECT_FALSE(master.Saved()) << "a save the caller rolled back wrote nothing";
    // Nothing shows as saved: each data set is back where its first save began, as typed.
    EXPECT_EQ(master.state(), DataSetState::Insert);
    EXPECT_EQ(master.recordCount(), 1);
    EXPECT_EQ(master.fieldByName("NAME")->asString(), "头");
    EXPECT_EQ(lines.state(), DataSetState::Insert);
    EXPECT_EQ(lines.recordCount(), 1);
    EXPECT_EQ(lines.fieldByName("LINE_RECORD_ID")->asString(), "L1");

    // Saved again in a transaction that commits: now they count.
    {
        Transaction tx(db());
        master.SaveRecord();
        lines.SaveRecord();
        tx.commit();
    }
    EXPECT_TRUE(master.Saved());
    EXPECT_TRUE(lines.Saved());
    EXPECT_EQ(count("T_HEAD", "NAME = '头'"), 1);
    EXPECT_EQ(count("T_LINE"), 1);
    for (TQZQuery* q : {&master, &lines}) {
        EXPECT_EQ(q->state(), DataSetState::Browse);
        EXPECT_FALSE(q->updatesPending());
        EXPECT_EQ(q->recordCount(), 1);
    }
}

TEST_F(TQZQueryTest, ThrowingAfterPostOrRefusedCommitLeavesTheRecordAsTyped)
{
    // A window's after-post handler that throws: the table keeps the old name, the record the new one, in edit.
    head("H1", "1");
    TQZQuery q(&window);
    layoutHead(q);
    q.OpenData();
    q.AfterPost = [](DataSet&) { throw EDatabaseError("after-post failed"); };
    q.EditRecord();
    q.fieldByName("NAME")->setAsString("新");
    EXPECT_THROW(q.SaveRecord(), EDatabaseError);
    EXPECT_EQ(count("T_HEAD", "NAME = '甲'"), 1);
    EXPECT_EQ(q.state(), DataSetState::Edit);
    EXPECT_EQ(q.fieldByName("NAME")->asString(), "新");
    EXPECT_FALSE(q.updatesPending());
    q.AfterPost = nullptr;
    q.SaveRecord();
    EXPECT_EQ(count("T_HEAD", "NAME = '新'"), 1);

    // A deferred foreign key refuses the COMMIT itself.
    db().exec("DROP TABLE T_LINE");
    db().exec("CREATE TABLE T_LINE (LINE_RECORD_ID VARCHAR(14) PRIMARY KEY, HEAD_RECORD_ID VARCHAR(14) "
              "REFERENCES T_HEAD(HEAD_RECORD_ID) DEFERRABLE INITIALLY DEFERRED, QTY NUMERIC)");
    TQZQuery lines(&window);
    layoutLines(lines);
    lines.OpenData();
    typeLine(lines, "L1", "NO_SUCH_HEAD", 1);
    EXPECT_EQ(refused([&] { lines.SaveRecord(); }), QStringList{"数据保存过程发生错误"});
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_EQ(count("T_LINE"), 0);
    EXPECT_EQ(lines.state(), DataSetState::Insert);
    EXPECT_EQ(lines.fieldByName("LINE_RECORD_ID")->asString(), "L1");
    lines.fieldByName("HEAD_RECORD_ID")->setAsString("H1");
    lines.SaveRecord();
    EXPECT_EQ(count("T_LINE", "HEAD_RECORD_ID = 'H1'"), 1);
    EXPECT_FALSE(lines.updatesPending());

    // The same for a delete: the bill still has a line, so the COMMIT refuses, and the bill stays shown.
    q.NoDeleteConfirm = true;
    EXPECT_EQ(refused([&] { q.DeleteRecord(); }), QStringList{"数据删除过程发生错误"});
    EXPECT_EQ(count("T_HEAD"), 1);
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("NAME")->asString(), "新");
}

TEST_F(TQZQueryTest, RowConditionComesFromTheStoredRowWhateverStartedTheEdit)
{
    head("H1", "1");
    head("H2", "2", {}, "乙");
    TQZQuery q(&window);
    layoutHead(q);
    q.setSql("SELECT * FROM T_HEAD ORDER BY HEAD_RECORD_ID");
    q.OpenData();
    q.EditRecord();
    q.fieldByName("NAME")->setAsString("不要");
    q.CancelRecord();
    q.next();
    q.edit(); // as a bound control's auto-edit does
    q.fieldByName("NAME")->setAsString("乙改");
    q.SaveRecord();
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join(';').toStdString();
    EXPECT_EQ(count("T_HEAD", "HEAD_RECORD_ID = 'H1' AND NAME = '甲'"), 1);
    EXPECT_EQ(count("T_HEAD", "HEAD_RECORD_ID = 'H2' AND NAME = '乙改'"), 1);
    // The key itself may change: the row is found by the key it had.
    q.edit();
    q.fieldByName("HEAD_RECORD_ID")->setAsString("H3");
    q.SaveRecord();
    EXPECT_EQ(count("T_HEAD", "HEAD_RECORD_ID = 'H3' AND NAME = '乙改'"), 1);
    EXPECT_EQ(count("T_HEAD"), 2);
}

TEST_F(TQZQueryTest, BeforeDeleteRunsFirstAndMayRefuse)
{
    head("H1", "1");
    head("H2", "2");
    db().exec("INSERT INTO T_LINE VALUES ('L1', 'H1', 1), ('L2', 'H1', 2), ('L3', 'H2', 3)");
    TQZQuery q(&window);
    layoutHeadWithLines(q);
    q.OpenData();
    std::vector<int> seen; // lines of the bill and the bill itself, as the handler found them
    q.BeforeDelete = [&](DataSet&) {
        seen = {count("T_LINE", "HEAD_RECORD_ID = 'H1'"), count("T_HEAD", "HEAD_RECORD_ID = 'H1'")};
    };
    q.NoDeleteConfirm = true;
    q.DeleteRecord();
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
    EXPECT_EQ(count("T_LINE", "HEAD_RECORD_ID = 'H1'"), 0);
    EXPECT_EQ(count("T_HEAD", "HEAD_RECORD_ID = 'H1'"), 0);

    // A refusing handler keeps the bill and its lines.
    q.BeforeDelete = [](DataSet&) { Abort(); };
    q.NoDeleteConfirm = true;
    EXPECT_THROW(q.DeleteRecord(), EAbort);
    EXPECT_EQ(count("T_LINE", "HEAD_RECORD_ID = 'H2'"), 1);
    EXPECT_EQ(count("T_HEAD", "HEAD_RECORD_ID = 'H2'"), 1);
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_F(TQZQueryTest, TwoWindowsChangingDifferentColumnsBothKeepTheirChange)
{
    head("H1", "1");
    UpdateSql otherUpd;
    TQZQuery a(&window), b(&window);
    layoutHead(a);
    layoutHead(b, &otherUpd);
    a.OpenData();
    b.OpenData();
    a.EditRecord();
    a.fieldByName("NAME")->setAsString("乙");
    a.SaveRecord();
    b.EditRecord(); // still shows the old name
    b.fieldByName("AMOUNT")->setAsFloat(5);
    b.SaveRecord();
    EXPECT_EQ(count("T_HEAD", "NAME = '乙' AND AMOUNT = 5"), 1);
    EXPECT_EQ(b.fieldByName("NAME")->asString(), "乙") << "the window shows what the table holds";
    // Another user's change of a third column survives this window's save as well.
    tmp.second().exec("UPDATE T_HEAD SET KIND = 'Z'");
    a.EditRecord();
    a.fieldByName("NAME")->setAsString("丙");
    a.SaveRecord();
    EXPECT_EQ(count("T_HEAD", "NAME = '丙' AND AMOUNT = 5 AND KIND = 'Z'"), 1);
    EXPECT_EQ(a.fieldByName("KIND")->asString(), "Z");
    EXPECT_EQ(a.fieldByName("AMOUNT")->asString(), "5");
}

TEST_F(TQZQueryTest, InsertLeavesDefaultsAndTriggersTheirValuesAndShowsThem)
{
    db().exec("CREATE TABLE T_AUTO (AUTO_ID VARCHAR(10) PRIMARY KEY, NAME VARCHAR(20), STATUS VARCHAR(10) DEFAULT '未审核', "
              "STAMP VARCHAR(20))");
    // The stamp the database fills in, in each one's trigger language.
    if (test::onServer()) {
        db().exec("CREATE FUNCTION T_AUTO_STAMP() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                  "NEW.STAMP = 'S-' || NEW.AUTO_ID; RETURN NEW; END $$");
        db().exec("CREATE TRIGGER T_AUTO_STAMP BEFORE INSERT ON T_AUTO FOR EACH ROW EXECUTE FUNCTION T_AUTO_STAMP()");
    } else {
        db().exec("CREATE TRIGGER T_AUTO_STAMP AFTER INSERT ON T_AUTO BEGIN "
                  "UPDATE T_AUTO SET STAMP = 'S-' || NEW.AUTO_ID WHERE AUTO_ID = NEW.AUTO_ID; END");
    }
    UpdateSql u;
    TQZQuery q(&window);
    layout(q, u, "T_AUTO", {"AUTO_ID", "NAME", "STATUS", "STAMP"}, "AUTO_ID");
    q.OpenData();
    q.AddRecord();
    q.fieldByName("AUTO_ID")->setAsString("A1");
    q.fieldByName("NAME")->setAsString("甲");
    q.SaveRecord();
    EXPECT_EQ(count("T_AUTO", "STATUS = '未审核' AND STAMP = 'S-A1'"), 1);
    EXPECT_EQ(q.fieldByName("STATUS")->asString(), "未审核");
    EXPECT_EQ(q.fieldByName("STAMP")->asString(), "S-A1");
    // The next save keeps them.
    q.EditRecord();
    q.fieldByName("NAME")->setAsString("乙");
    q.SaveRecord();
    EXPECT_EQ(count("T_AUTO", "NAME = '乙' AND STATUS = '未审核' AND STAMP = 'S-A1'"), 1);
}

TEST_F(TQZQueryTest, UnchangedTextThatIsNoDateDoesNotStopASave)
{
    head("H1", "1");
    db().exec("UPDATE T_HEAD SET VERIFY_DATE = 'soon'"); // an old or imported row
    TQZQuery q(&window);
    layoutHead(q);
    q.OpenData();
    q.EditRecord();
    q.fieldByName("NAME")->setAsString("乙");
    q.SaveRecord();
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join(';').toStdString();
    EXPECT_EQ(count("T_HEAD", "NAME = '乙' AND VERIFY_DATE = 'soon'"), 1);
    // A changed date is still read as one.
    q.EditRecord();
    q.fieldByName("VERIFY_DATE")->setAsString("2003-5-6");
    q.SaveRecord();
    EXPECT_EQ(count("T_HEAD", "VERIFY_DATE = '2003-05-06'"), 1);
}

TEST_F(TQZQueryTest, NullOldValueOfTheRowConditionFindsItsRow)
{
    head("H1", "1");
    db().exec("UPDATE T_HEAD SET KIND = NULL");
    TQZQuery q(&window);
    layoutHead(q);
    headUpd.modifySql.last() += " and";
    headUpd.modifySql.append("  KIND = :OLD_KIND");
    q.OpenData();
    q.EditRecord();
    q.fieldByName("NAME")->setAsString("乙");
    q.SaveRecord();
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join(';').toStdString();
    EXPECT_EQ(count("T_HEAD", "NAME = '乙' AND KIND IS NULL"), 1);
    q.EditRecord();
    q.fieldByName("KIND")->setAsString("B");
    q.SaveRecord();
    EXPECT_EQ(count("T_HEAD", "NAME = '乙' AND KIND = 'B'"), 1);
}

TEST_F(TQZQueryTest, ConditionFragmentsCarryTheirOwnParameters)
{
    db().exec("INSERT INTO T_HEAD (HEAD_RECORD_ID, HEAD_ID, KIND, NAME) VALUES ('R1', '0005', 'A', '甲'), ('R2', '0002', 'B', '乙')");
    db().exec("INSERT INTO T_LINE VALUES ('L1', 'R1', 1), ('L2', 'R1', 2)");
    TQZQuery q(&window);
    layoutHead(q);
    TInsertDataArray rules(1);
    rules[0].FieldName = "HEAD_ID", rules[0].Kind = "C", rules[0].Width = 4;
    rules[0].Where = "KIND = :KIND", rules[0].WhereParams = {{"KIND", "B"}};
    TCheckDataArray checks(1);
    checks[0].Fields[0] = {"NAME", "NAME", "", "", "C"};
    checks[0].TriggerField = "NAME";
    checks[0].SqlPrefix = "SELECT NAME FROM T_HEAD WHERE ";
    checks[0].ExtraCondition = " AND KIND = :WANTED";
    checks[0].ExtraParams = {{"WANTED", "x' OR '1'='1"}};
    checks[0].FailWhenFound = true;
    checks[0].KeepOnDuplicate = true;
    checks[0].Message = "名称重复";
    q.SetInsertData(&rules);
    q.SetCheckData(&checks);
    Query child;
    q.ChildOpen.Enabled = true;
    q.ChildOpen.Query = &child;
    q.ChildOpen.BaseSql = "SELECT * FROM T_LINE WHERE QTY >= :MINQTY AND ";
    q.ChildOpen.BaseParams = {{"MINQTY", 2}};
    q.ChildOpen.Links[0] = {"HEAD_RECORD_ID", "HEAD_RECORD_ID", "C"};
    q.setSql("SELECT * FROM T_HEAD ORDER BY HEAD_RECORD_ID");
    q.OpenData();
    ASSERT_EQ(child.recordCount(), 1);
    EXPECT_EQ(child.fieldByName("LINE_RECORD_ID")->asString(), "L2");

    q.AddRecord();
    EXPECT_EQ(q.fieldByName("HEAD_ID")->asString(), "0003") << "counted among kind B only";
    q.fieldByName("HEAD_RECORD_ID")->setAsString("R3");
    q.fieldByName("NAME")->setAsString("甲"); // taken under kind A only
    q.SaveRecord();
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join(';').toStdString();
    checks[0].ExtraParams = {{"WANTED", "A"}};
    q.EditRecord();
    q.fieldByName("NAME")->setAsString("乙");
    q.fieldByName("NAME")->setAsString("甲");
    checks[0].Fields[0].OldValue = "丙"; // compared value counts as changed
    EXPECT_EQ(refused([&] { q.SaveRecord(); }), QStringList{"名称重复"});
}

// The window's before-post handler runs inside the save's transaction: what it
// writes stays or goes with the save, and its messages, like the component's,
// wait for the end. Questions come before the transaction.
TEST_F(TQZQueryTest, HandlersRunInsideTheSaveAndEveryMessageWaitsForItsEnd)
{
    head("H1", "1");
    head("H2", "2", {}, "乙");
    DepthSeam watch;
    TQZQuery q(&window);
    layoutHead(q);
    q.setSql("SELECT * FROM T_HEAD ORDER BY HEAD_RECORD_ID");
    // A name used elsewhere is asked about: before the write lock, so another desk never waits on it.
    TCheckDataArray checks(1);
    checks[0].Fields[0] = {"NAME", "NAME", "", "", "C"};
    checks[0].TriggerField = "NAME";
    checks[0].SqlPrefix = "SELECT NAME FROM T_HEAD WHERE ";
    checks[0].FailWhenFound = true;
    checks[0].AskInstead = true;
    checks[0].Message = "名称重复,是否保存";
    q.SetCheckData(&checks);
    int depthInHandler = -1;
    int line = 0;
    q.BeforePost = [&](DataSet&) {
        depthInHandler = db().transactionDepth();
        db().exec("INSERT INTO T_LINE VALUES (:L, 'H1', 1)", {{"L", QString("L%1").arg(++line)}});
        ShowPrompt("已记入明细");
    };
    q.OpenData();
    q.EditRecord();
    q.fieldByName("NAME")->setAsString("乙"); // H2's name
    q.SaveRecord();
    EXPECT_EQ(depthInHandler, 1);
    EXPECT_EQ(count("T_HEAD", "NAME = '乙'"), 2);
    EXPECT_EQ(count("T_LINE", "LINE_RECORD_ID = 'L1'"), 1);

    // A save that fails keeps nothing the handler wrote; the refusal is told after the rollback.
    q.EditRecord();
    tmp.second().exec("DELETE FROM T_HEAD WHERE HEAD_RECORD_ID = 'H1'");
    q.fieldByName("NAME")->setAsString("丙");
    EXPECT_THROW(q.SaveRecord(), EAbort);
    EXPECT_EQ(count("T_LINE", "LINE_RECORD_ID = 'L2'"), 0);
    q.CancelRecord();
    q.AddRecord();
    q.fieldByName("HEAD_RECORD_ID")->setAsString("H2");
    EXPECT_THROW(q.SaveRecord(), EAbort);
    EXPECT_EQ(count("T_LINE"), 1);
    // A save check refused inside a caller's transaction is told once that has ended.
    q.CancelRecord();
    TFieldsDataArray fields(1);
    fields[0].FieldName = "NAME", fields[0].Caption = "名称", fields[0].Required = true;
    q.SetFieldsData(&fields);
    {
        Transaction tx(db());
        q.EditRecord();
        q.fieldByName("NAME")->setAsString("");
        EXPECT_THROW(q.SaveRecord(), EAbort);
    }
    EXPECT_EQ(watch.texts(), (QStringList{"名称重复,是否保存 ?", "已记入明细", "已记入明细", "该记录已被其它用户删除或在其它窗口被删除",
                                          "已记入明细", "数据库主键重复", "名称必须有一个值"}))
        << watch.texts().join('|').toStdString();
    EXPECT_EQ(watch.depths, (std::vector<int>(7, 0)));
}

} // namespace
