// The contact and affair lists driven through their windows: default
// definitions and the columns they give, the number and key rules, the
// status lock and the status dialog, the delete with the record's
// attachments, finds that stay with their client, the sort asked once, the
// set-up follow-ups and the print with the client as master.
#include "SubRecordsFixture.h"

#include "../printing/PrintingFixture.h"
#include "QZFieldDesigner.h"
#include "QZFieldDialog.h"
#include "TQZEdit.h"
#include "QZErrors.h"
#include "QZFinally.h"
#include "QZPrinter.h"
#include "TClientForm.h"
#include "TQZ3DLabel.h"
#include "TQZNDBGrid.h"
#include "TQZTreeView.h"
#include "TDefaultTemplates.h"
#include "TReportTemplateStore.h"
#include "TSelectPrintTableForm.h"
#include "../component/FormsFixture.h"

#include <map>
#include <QDate>
#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>

using namespace subrecordtest;

namespace {

// Same text form as the date the status change stores, so the two can be compared as strings.
QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// Runs each test for both modules; the parameter picks affairs when true and contacts when false.
// Table, column and title names are taken from m(), so a test body stays valid for both.
class SubRecordList : public SubRecordBook, public ::testing::WithParamInterface<bool> {
protected:
    const SubRecordModule& m() const { return moduleOf(GetParam()); }
    // Gives the definition table as one string per row, cells joined with "|" in FIELD_ORDER. NULL
    // becomes "<null>", which keeps it apart from an empty text.
    QStringList definitionRows()
    {
        QStringList rows;
        for (QSqlQuery q = db().select(QStringLiteral("SELECT FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, "
                                                      "FIELD_WIDTH, FIELD_DISPLAY_WIDTH, FIELD_ORDER, FIELD_ORDER_TYPE FROM %1 "
                                                      "ORDER BY FIELD_ORDER")
                                           .arg(m().definitionTable()));
             q.next();) {
            QStringList cells;
            // The bound 8 is the number of columns in the SELECT above; the two change together.
            for (int c = 0; c < 8; ++c)
                cells << (q.value(c).isNull() ? QStringLiteral("<null>") : q.value(c).toString());
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    // Adds one definition row before a window is opened. The field is given without its prefix,
    // the type and widths are fixed, and an empty sort is stored as NULL, meaning the column isn't
    // offered for sorting.
    void define(const char* field, const char* caption, const char* order, const char* findType = "T", const char* sort = "")
    {
        db().exec(QStringLiteral("INSERT INTO %1 (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, FIELD_WIDTH, "
                                 "FIELD_DISPLAY_WIDTH, FIELD_ORDER, FIELD_ORDER_TYPE) VALUES (:F, :D, 'String', :T, 50, 10, :O, :S)")
                      .arg(m().definitionTable()),
                  {{"F", m().column(QString::fromLatin1(field))},
                   {"D", QString::fromUtf8(caption)},
                   {"T", QString::fromLatin1(findType)},
                   {"O", QString::fromLatin1(order).toInt()},
                   {"S", *sort ? QVariant(QString::fromUtf8(sort)) : QVariant()}});
    }
    QString key(const char* k) const { return QString::fromLatin1(k); }
};

INSTANTIATE_TEST_SUITE_P(Modules, SubRecordList, ::testing::Bool(), moduleName);

TEST_P(SubRecordList, AnEmptyDefinitionTableGetsExactlyTheModuleRowsAndTheirColumns)
{
    // Opening the list is what fills the empty definition table; nothing in the test inserts a
    // row.
    TClientSubRecordListForm* w = open(m());
    QStringList expected;
    // The last cell is "<null>" because the seeded rows leave FIELD_ORDER_TYPE unset, which is
    // also why no sort question comes up below.
    for (const qz::fielddefs::FieldDefinition& d : m().defaults)
        expected << QStringList{d.fieldName, d.displayName, d.fieldType, d.findType, d.width, d.displayWidth, d.order,
                                QStringLiteral("<null>")}
                        .join(QLatin1Char('|'));
    EXPECT_EQ(definitionRows(), expected);
    EXPECT_EQ(definitionRows().size(), GetParam() ? 4 : 8);

    // The grid frames the defined columns with fixed ones: STATUS in front and six who-and-when
    // columns behind. Four affair rows therefore give 11 columns and eight contact rows 15.
    QStringList columns{QStringLiteral("STATUS")};
    for (const qz::fielddefs::FieldDefinition& d : m().defaults)
        columns << d.fieldName;
    columns << QStringList{"VERIFY_NAME", "VERIFY_DATE", "EDIT_NAME", "EDIT_DATE", "CREATE_NAME", "CREATE_DATE"};
    EXPECT_EQ(shownColumns(*w->Query), columns);
    EXPECT_EQ(w->windowTitle(), m().titleKey + QStringLiteral("录入编辑窗口"));
    EXPECT_EQ(w->size(), QSize(900, 520));
    EXPECT_EQ(w->Label24->Caption(), QStringLiteral("客户编号:C001  客户名称:张三商行"));
    // The captions the module keeps: the name's, never the number's while undefined.
    EXPECT_EQ(m().captions->value(m().nameColumn()), GetParam() ? QStringLiteral("事务名称") : QStringLiteral("姓名"));
    EXPECT_FALSE(m().captions->contains(m().numberColumn()));
    // The default rows offer no sort: nothing asked, by number.
    EXPECT_TRUE(seam.modalTitles.empty());
    EXPECT_TRUE(w->SortSql.endsWith(m().numberColumn()));
}

TEST_P(SubRecordList, ATableWithOneRowIsLeftAloneAndAFailedSeedingLeavesItEmpty)
{
    // A single row is enough to stop the seeding, so the list shows the number column and none of
    // the module's defaults.
    define("ID", "编号", "1");
    TClientSubRecordListForm* w = open(m());
    EXPECT_EQ(definitionRows().size(), 1);
    EXPECT_EQ(shownColumns(*w->Query), (QStringList{"STATUS", m().numberColumn(), "VERIFY_NAME", "VERIFY_DATE", "EDIT_NAME",
                                                    "EDIT_DATE", "CREATE_NAME", "CREATE_DATE"}));
    // Lets go of the first window before its definition table is emptied, so that the next open()
    // starts from the empty table.
    windows.clear();

    db().exec(QStringLiteral("DELETE FROM %1").arg(m().definitionTable()));
    // The third default is refused so that two rows could already be in when the failure comes. An
    // empty table afterwards shows that these were undone as well. Both modules have at least four
    // defaults, so index 2 exists.
    const QString third = m().defaults.at(2).fieldName;
    qz::test::refuseWrites(db(), QStringLiteral("NO_THIRD"), QStringLiteral("INSERT"), m().definitionTable(),
                           QStringLiteral("NEW.FIELD_NAME = '%1'").arg(third));
    w = open(m());
    EXPECT_TRUE(definitionRows().isEmpty());
    // Without definitions the six closing columns disappear too, and STATUS stands alone.
    EXPECT_EQ(shownColumns(*w->Query), QStringList{"STATUS"});
}

TEST_P(SubRecordList, ANumberIsUniqueOverTheWholeTableWhenNotEmpty)
{
    // N1 belongs to client R1 while the windows below show R2. The clash can't be found among the
    // listed records; it takes a look at the whole table.
    record(m(), "A240101000001", "R1", "N1", "王五");
    struct Case {
        bool defined;
        QString message;
    };
    // The message starts with the number's caption, so an undefined number gives the bare 重复 and a
    // defined one 联系编号重复.
    for (const Case& c : {Case{false, QStringLiteral("重复")}, Case{true, QStringLiteral("联系编号重复")}}) {
        SCOPED_TRACE(c.defined);
        db().exec(QStringLiteral("DELETE FROM %1").arg(m().definitionTable()));
        if (c.defined)
            define("ID", "联系编号", "1");
        define("NAME", "名称", "2");
        // The captions belong to the module and outlive a window. Without clearing them, a caption
        // from an earlier window could end up in the message expected here.
        m().captions->clear();
        seam.clear();
        TClientSubRecordListForm* w = open(m(), "R2");
        TQZQuery* q = w->Query;
        q->AddRecord();
        q->fieldByName(m().numberColumn())->setAsString(QStringLiteral("N1"));
        q->fieldByName(m().nameColumn())->setAsString(QStringLiteral("李四"));
        EXPECT_THROW(q->SaveRecord(), qz::EAbort);
        EXPECT_EQ(seam.texts(), QStringList{c.message});
        // A refused save keeps the record in edit mode with its input, so the user can correct the
        // number. The test has to cancel it before the window goes.
        EXPECT_TRUE(q->editing());
        q->CancelRecord();
        windows.clear();
    }
    // Empty numbers repeat, within a client and across clients.
    TClientSubRecordListForm* w = open(m(), "R2");
    // Neither record gets a number. Both saves have to pass, since the uniqueness rule leaves
    // empty numbers out.
    for (const char* name : {"甲", "乙"}) {
        w->Query->AddRecord();
        w->Query->fieldByName(m().nameColumn())->setAsString(QString::fromUtf8(name));
        w->Query->SaveRecord();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CLIENT_RECORD_ID = 'R2'").arg(m().recordTable())), 2);
    // A new record: key "A" and 12 digits, unverified, made by the user of the moment.
    const QString keys = value(QStringLiteral("SELECT MIN(%1) FROM %2 WHERE CLIENT_RECORD_ID = 'R2'").arg(m().keyColumn(), m().recordTable()));
    EXPECT_TRUE(qz::files::isRecordId(keys, QStringLiteral("A"))) << keys.toStdString();
    // STATUS and CREATE_NAME are joined in SQL so that one value covers both: 未审核 followed by 管理员.
    EXPECT_EQ(value(QStringLiteral("SELECT MIN(STATUS || CREATE_NAME) FROM %1 WHERE CLIENT_RECORD_ID = 'R2'").arg(m().recordTable())),
              QStringLiteral("未审核管理员"));
}

// Two desks: the other one saves the number after this one's check has read
// the table, before this one's write begins; the save is refused and the
// number is stored once.
TEST_P(SubRecordList, TwoDesksNeverStoreOneNumberTwice)
{
    define("ID", "编号", "1");
    define("NAME", "名称", "2");
    // A second connection to the same database stands for the other desk.
    qz::Database& other = tmp.second();
    std::unique_ptr<TClientSubRecordListForm> w;
    if (GetParam())
        w.reset(TQZForm::Create<TSelectClientDemandForm>());
    else
        w.reset(TQZForm::Create<TSelectClientTruckForm>());
    w->ClientRecordId = QStringLiteral("R1");
    w->Rights.Add = w->Rights.Edit = w->Rights.Delete = w->Rights.Browse = true;
    // `saving` keeps the hook quiet while the window opens and the record is filled in; `taken`
    // limits the foreign insert to one.
    bool saving = false, taken = false;
    // The first write of the save (its transaction, or its insert where that opens it) comes after the checks.
    qz::Database::setStatementHook([&](const QString& sql) {
        // Reads pass through, so the number check sees a table without N9. The first statement
        // that isn't a SELECT marks the point between check and write.
        if (!saving || taken || sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
            return;
        // Set before the insert, because the hook is static and the insert is itself a statement:
        // if it came back here with `taken` still false, it would insert again.
        taken = true;
        other.exec(QStringLiteral("INSERT INTO %1 (%2, CLIENT_RECORD_ID, %3, STATUS) VALUES ('A240101000009', 'R2', 'N9', '未审核')")
                       .arg(m().recordTable(), m().keyColumn(), m().numberColumn()));
    });
    // The hook refers to locals of this test. Finally removes it when the scope ends, also after
    // an exception, and being declared later it is destroyed before those locals.
    qz::Finally unhook([] { qz::Database::setStatementHook({}); });
    w->show();
    TQZQuery* q = w->Query;
    q->AddRecord();
    q->fieldByName(m().numberColumn())->setAsString(QStringLiteral("N9"));
    q->fieldByName(m().nameColumn())->setAsString(QStringLiteral("李四"));
    saving = true;
    EXPECT_THROW(q->SaveRecord(), qz::EAbort);
    saving = false;
    EXPECT_TRUE(taken);
    // This text is not the check's 编号重复. It shows that the check passed and that the write itself
    // was refused.
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("数据库主键重复")});
    EXPECT_TRUE(q->editing());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 'N9'").arg(m().recordTable(), m().numberColumn())), 1);
    q->CancelRecord();

    // Empty numbers still repeat from either desk.
    for (qz::Database* desk : {&db(), &other})
        for (const char* key : {"A240101000010", "A240101000011"})
            desk->exec(QStringLiteral("INSERT INTO %1 (%2, CLIENT_RECORD_ID, %3, STATUS) VALUES (:K, 'R1', '', '未审核')")
                           .arg(m().recordTable(), m().keyColumn(), m().numberColumn()),
                       {{"K", QString::fromLatin1(key) + (desk == &db() ? QString() : QStringLiteral("X"))}});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ''").arg(m().recordTable(), m().numberColumn())), 4);
}

TEST_P(SubRecordList, ApprovedRecordsAreLockedAndTheStatusDialogWritesOnlyAChange)
{
    // The record starts approved by 张三 on a past date, so that a needless write by another user
    // would show in the name or the date.
    record(m(), "A240101000001", "R1", "N1", "王五", "已审核");
    db().exec(QStringLiteral("UPDATE %1 SET VERIFY_NAME = '张三', VERIFY_DATE = '2024-01-01'").arg(m().recordTable()));
    TClientSubRecordListForm* w = open(m());
    ASSERT_EQ(w->Query->recordCount(), 1);

    EXPECT_THROW(w->Query->EditRecord(), qz::EAbort);
    QTest::mouseClick(w->button_delete, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m().recordTable())), 1);
    // One message comes from the refused edit and one from the refused delete. The second is the
    // delete's, hence index 1.
    ASSERT_EQ(seam.texts().size(), 2);
    EXPECT_TRUE(seam.texts().value(1).contains(QStringLiteral("的记录不能删除"))) << seam.texts().join('|').toStdString();

    // The same status: nothing written.
    const auto verifier = [&] {
        return value(QStringLiteral("SELECT STATUS || '/' || VERIFY_NAME || '/' || VERIFY_DATE FROM %1").arg(m().recordTable()));
    };
    // A different user from the stored verifier. If choosing the same status wrote anything, 李四
    // would replace 张三.
    gCurrentUserName = QStringLiteral("李四");
    status(kVerified);
    QTest::mouseClick(w->button_check, Qt::LeftButton);
    EXPECT_EQ(verifier(), QStringLiteral("已审核/张三/2024-01-01"));
    // Withdrawn: the user and the date of now; an unapproved row is tinted.
    status(kUnverified);
    QTest::mouseClick(w->button_check, Qt::LeftButton);
    EXPECT_EQ(verifier(), QStringLiteral("未审核/李四/") + today());
    // The cell starts out white, so the colour compared below must have been set by the handler.
    TQZCellAttr cell{{}, Qt::black, Qt::white, 0};
    w->DBGrid->OnApplyCellAttr(w->DBGrid, nullptr, cell, QStyle::State_None);
    EXPECT_EQ(cell.brushColor, qz::toQColor(0xFFD2FF));
    // Now it may go.
    seam.clear();
    QTest::mouseClick(w->button_delete, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m().recordTable())), 0);
}

// The list's own grid colours as drawn: the background, every second row, the
// fixed cells and the footer; an unapproved row keeps its tint.
TEST_P(SubRecordList, TheGridIsDrawnInTheListsColours)
{
    // The order matters. Row 1 has the tint as every second row would, while row 2 falls on the
    // background colour by position and can get 0xFFD2FF through its status alone.
    record(m(), "A240101000001", "R1", "N1", "王五", "已审核");
    record(m(), "A240101000002", "R1", "N2", "赵六", "已审核");
    record(m(), "A240101000003", "R1", "N3", "钱七", "未审核");
    TClientSubRecordListForm* w = open(m());
    ASSERT_EQ(w->Query->recordCount(), 3);
    QTableView* view = w->DBGrid->view();
    // Selection and current cell are cleared because their highlight would be drawn over the
    // colours being sampled.
    view->clearSelection();
    view->setCurrentIndex({});
    QImage img(w->size(), QImage::Format_RGB32);
    w->render(&img);
    // Reads the pixel one in from the cell's top left corner, near the edge and away from the
    // middle of the text. The position is mapped from the viewport to the window, since the image
    // shows the whole window.
    const auto at = [&](int row) {
        const QRect cell = view->visualRect(view->model()->index(row, 1));
        return QColor(img.pixel(view->viewport()->mapTo(w, cell.topLeft() + QPoint(1, 1))));
    };
    const auto rgb = [](qz::TColor c) { return qz::toQColor(c); };
    EXPECT_EQ(at(0), rgb(0xE0FC98)) << at(0).name().toStdString();
    EXPECT_EQ(at(1), rgb(0xFFD2FF)) << at(1).name().toStdString();
    EXPECT_EQ(at(2), rgb(0xFFD2FF)) << "unapproved";
    const QWidget* footer = w->DBGrid->footer();
    ASSERT_TRUE(footer->isVisible());
    // Counts the colours along a line at half height and takes the most frequent one, so texts and
    // dividers in the footer don't decide the result.
    std::map<QRgb, int> footerColours; // what most of the footer shows
    for (int x = 0; x < footer->width(); ++x)
        ++footerColours[img.pixel(footer->mapTo(w, QPoint(x, footer->height() / 2)))];
    const auto most = std::max_element(footerColours.begin(), footerColours.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ(QColor(most->first), rgb(0x93FFFF)) << QColor(most->first).name().toStdString();
    // The header colour is read from the palette instead of the image, as the style may shade the
    // drawn cells.
    EXPECT_EQ(view->horizontalHeader()->palette().color(QPalette::Button), rgb(0xFFC246));
    EXPECT_EQ(rgb(0xE0FC98), QColor(0x98, 0xFC, 0xE0)); // Delphi colours are $BBGGRR
}

TEST_P(SubRecordList, ADeleteTakesExactlyTheRecordsAttachmentsOrNothing)
{
    record(m(), "A240101000001", "R1", "N1", "王五");
    record(m(), "A240101000002", "R1", "N2", "赵六");
    const qz::AttachmentKind docs = m().documentKind(), pictures = m().pictureKind();
    const QString d = docs.prefix, p = pictures.prefix;
    // Builds an attachment key from the kind's prefix and 12 digits: n = 1 gives 240101000001
    // after the prefix.
    const auto id = [](const QString& prefix, int n) { return (prefix + QStringLiteral("24010100000%1").arg(n)).toLatin1(); };
    attachment(docs, id(d, 1), "A240101000001", "合同.pdf");
    attachment(docs, id(d, 2), "A240101000001", "报价.xls", 2);
    attachment(pictures, id(p, 1), "A240101000001", "名片.jpg");
    // Belongs to the second record and has to survive the delete of the first, row and file.
    attachment(docs, id(d, 3), "A240101000002", "其它.doc");
    // Takes the three row counts and the ids of the stored files together, so that one comparison
    // covers database and file store.
    const auto everything = [&] {
        return QStringList{QString::number(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m().recordTable()))),
                           QString::number(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(docs.table))),
                           QString::number(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(pictures.table))),
                           qz::test::storedIds().join(QLatin1Char(','))};
    };
    const QStringList before = everything();

    // A refusing picture delete: every row and file stays, the Part's message is shown.
    qz::test::refuseWrites(db(), QStringLiteral("NO_PICTURE_DELETE"), QStringLiteral("DELETE"), pictures.table);
    TClientSubRecordListForm* w = open(m());
    // The delete works on the current record, so the test first makes sure that the one with three
    // attachments is in front.
    ASSERT_EQ(column(*w->Query, m().keyColumn()).value(0), QStringLiteral("A240101000001"));
    QTest::mouseClick(w->button_delete, Qt::LeftButton);
    // last() is used because the confirmation question is among the texts as well.
    EXPECT_EQ(seam.texts().last(), QStringLiteral("该") + m().titleKey + QStringLiteral("的图片资料记录删除过程发生错误"));
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(w->Query->recordCount(), 2);

    qz::test::allowWrites(db(), QStringLiteral("NO_PICTURE_DELETE"), pictures.table);
    seam.clear();
    // Goes back to the first record, so the second attempt aims at the same one as the refused
    // attempt.
    w->Query->first();
    QTest::mouseClick(w->button_delete, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("请确认是否删除 ?")});
    // What remains is the other record: one record row, one document row, no picture and the file
    // of document 3.
    EXPECT_EQ(everything(), (QStringList{"1", "1", "0", QString::fromLatin1(id(d, 3))}));
    EXPECT_EQ(column(*w->Query, m().keyColumn()), QStringList{"A240101000002"});
}

TEST_P(SubRecordList, FindsAndTheirQuotesNeverShowAnotherClientsRecords)
{
    // The client's own key contains a quote, so the condition that ties the list to its client
    // needs quoting just as the search text does.
    client("R'1", "C'3", "欧阳商行");
    record(m(), "A240101000001", "R'1", "N1", "O'Brien");
    record(m(), "A240101000002", "R'1", "N2", "王五");
    // O'Neil matches the search for O' but belongs to R1; seeing it would mean that the find had
    // left its client.
    record(m(), "A240101000003", "R1", "N3", "O'Neil");
    record(m(), "A240101000004", "R1", "N4", "O' OR 1=1 --");
    TClientSubRecordListForm* w = open(m(), "R'1");
    EXPECT_EQ(column(*w->Query, m().nameColumn()), (QStringList{"O'Brien", "王五"}));

    const QString nameCaption = GetParam() ? QStringLiteral("事务名称") : QStringLiteral("姓名");
    // The first text finds one name. The other two would turn into SQL conditions if pasted in
    // unquoted. The third is also the literal name of an R1 record, so it must find nothing under
    // R'1.
    for (const char* text : {"O'", "' OR '1'='1", "O' OR 1=1 --"}) {
        SCOPED_TRACE(text);
        find(nameCaption, QStringLiteral("相似"), QString::fromUtf8(text));
        QTest::mouseClick(w->button_find, Qt::LeftButton);
        const QStringList names = column(*w->Query, m().nameColumn());
        EXPECT_EQ(names, QString::fromUtf8(text) == QLatin1String("O'") ? QStringList{"O'Brien"} : QStringList{});
    }
    allData();
    QTest::mouseClick(w->button_find, Qt::LeftButton);
    EXPECT_EQ(column(*w->Query, m().nameColumn()), (QStringList{"O'Brien", "王五"}));
    // Asking for all data empties the find condition, and the client's two records remain, not the
    // whole table.
    EXPECT_EQ(w->FindCondition, QString());
}

TEST_P(SubRecordList, TheSortIsAskedOnceAndOnlyOverRealColumns)
{
    define("ID", "编号", "1", "T", "是");
    define("NAME", "名称", "2", "T", "是");
    // CLIENT_NAME is flagged for sorting but isn't a column of the record table. It must turn up
    // neither among the sort choices nor in the grid.
    db().exec(QStringLiteral("INSERT INTO %1 (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_ORDER, FIELD_ORDER_TYPE) "
                             "VALUES ('CLIENT_NAME', '客户', 'String', 3, '是')")
                  .arg(m().definitionTable()));
    // Number order and key order are opposed: the first key has N2. The result N1, N2 can't come
    // from the key order.
    record(m(), "A240101000001", "R1", "N2", "甲");
    record(m(), "A240101000002", "R1", "N1", "乙");
    QStringList offered;
    // The handler is queued before open(), because the sort question is asked while the window
    // opens.
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& form = dynamic_cast<TSelectItemForm&>(d);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("排序方式选择"));
        // Buttons without a text are left out, so that the comparison covers the choices a user
        // can read.
        for (QAbstractButton* b : form.RadioGroup->buttons()->buttons())
            if (!b->text().isEmpty())
                offered << b->text();
        return int(QDialog::Rejected);
    });
    TClientSubRecordListForm* w = open(m());
    EXPECT_EQ(offered, (QStringList{"按编号排序", "按名称排序"}));
    EXPECT_EQ(column(*w->Query, m().numberColumn()), (QStringList{"N1", "N2"})); // cancelled: by number
    EXPECT_FALSE(shownColumns(*w->Query).contains(QStringLiteral("CLIENT_NAME")));
    allData();
    QTest::mouseClick(w->button_find, Qt::LeftButton);
    // Two dialogs in all: the sort question at opening and the find dialog. The requery after the
    // find asks no second time.
    EXPECT_EQ(seam.modalTitles.size(), 2u); // the sort question came once
}

TEST_P(SubRecordList, ASetUpChangeRebuildsTheListDropsEveryLayoutAndMarksEachValidUser)
{
    // U3 is stopped and must get no marker, while U1 and U2 are valid and must each get one.
    db().exec(QStringLiteral("INSERT INTO SYS_USER_TABLE (USE_ID, USE_NAME, STOP_RIGHT) VALUES "
                             "('U1', '甲', '有效'), ('U2', '乙', '有效'), ('U3', '丙', '停用')"));
    const QString layouts = m().layoutTable();
    for (const char* user : {"U1", "U2"})
        db().exec(QStringLiteral("INSERT INTO %1 (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME, FIELD_WIDTH, FIELD_ORDER) "
                                 "VALUES (:U, :F, 'DBGrid', 'STATUS', 80, 0)")
                      .arg(layouts),
                  {{"U", QString::fromLatin1(user)}, {"F", m().listForm()}});
    // A layout of another form in the same table. It has to stay when the list's own layouts are
    // dropped.
    db().exec(QStringLiteral("INSERT INTO %1 (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME, FIELD_WIDTH, FIELD_ORDER) "
                             "VALUES ('U1', 'OtherForm', 'DBGrid', 'STATUS', 80, 0)")
                  .arg(layouts));
    auto* caller = new QPushButton(QStringLiteral("旧标题"));
    std::unique_ptr<QPushButton> keep(caller);
    TClientSubRecordListForm* w = open(m());
    // The button the list was opened from; the list writes the module's current title on it after
    // a set-up.
    w->CallerButton = caller;

    // The module's designer over the list's definitions: a slot button adds a column.
    const auto designer = [&](const char* choice, const char* caption, int slot) {
        seam.modalHandlers.push_back([=, this](QDialog& d) {
            auto& f = dynamic_cast<TQZSetFieldForm&>(d);
            EXPECT_EQ(f.FieldDefQuery, w->QyFieldName);
            EXPECT_EQ(f.windowTitle(), m().currentTitle() + QStringLiteral("资料字段设置窗口"));
            f.show();
            seam.modalHandlers.push_back([=](QDialog& dialog) {
                auto& field = dynamic_cast<TQZSelectFieldForm&>(dialog);
                field.show();
                field.QZEdit1->setText(QString::fromUtf8(caption));
                field.QZComboBox1->setEditText(QString::fromUtf8(choice));
                QTest::mouseClick(field.Button_ok, Qt::LeftButton);
                return field.result();
            });
            QTest::mouseClick(f.SpeedButton(slot), Qt::LeftButton);
            EXPECT_EQ(f.SpeedButton(slot)->text(), QString::fromUtf8(caption));
            // The designer is left with Rejected although a column was added. The list must still
            // rebuild, so its follow-ups can't depend on the dialog's result.
            return int(QDialog::Rejected);
        });
    };
    // The title is changed through the module's pointer before the click and put back after the
    // second visit, because it is shared state that other tests read.
    designer("9字符字段", "爱好", 9);
    *m().title = QStringLiteral("新标题");
    QTest::mouseClick(w->button_Ok, Qt::LeftButton);
    designer("10字符字段", "籍贯", 10);
    // F3 opens the same designer as the button, which the four titles below confirm.
    basedatatest::key(w, Qt::Key_F3);
    *m().title = m().titleKey;

    EXPECT_EQ(caller->text(), QStringLiteral("新标题"));
    const QString designerTitle = QStringLiteral("新标题资料字段设置窗口"), dialogTitle = QStringLiteral("字段选择窗口");
    EXPECT_EQ(seam.modalTitles, (std::vector<QString>{designerTitle, dialogTitle, designerTitle, dialogTitle}));
    EXPECT_TRUE(shownColumns(*w->Query).contains(m().textColumn(9))) << shownColumns(*w->Query).join(',').toStdString();
    EXPECT_TRUE(shownColumns(*w->Query).contains(m().textColumn(10)));
    // Two set-up changes leave one marker per valid user, not two.
    QStringList marked;
    for (QSqlQuery q = db().select(QStringLiteral("SELECT USE_ID, DBGRID_NAME FROM SYS_DBGRID_UPDATE_TABLE ORDER BY USE_ID")); q.next();)
        marked << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString();
    EXPECT_EQ(marked, (QStringList{"U1/" + m().markerName(), "U2/" + m().markerName()}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FORM_NAME = :F").arg(layouts), {{"F", m().listForm()}}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FORM_NAME = 'OtherForm'").arg(layouts)), 1);

    // Only the administrator sets up: the button is his, and the handler asks.
    gIsAdministrator = false;
    // The hidden button alone wouldn't stop a direct call, so the handler is called as well and
    // must refuse with its own message.
    TClientSubRecordListForm* clerk = open(m());
    EXPECT_FALSE(clerk->button_Ok->isVisible());
    seam.clear();
    clerk->button_OkClick();
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("只有系统管理员才能设置")});
}

TEST_P(SubRecordList, ARefusedMarkerWriteIsToldAndWritesNone)
{
    db().exec(QStringLiteral("INSERT INTO SYS_USER_TABLE (USE_ID, USE_NAME, STOP_RIGHT) VALUES ('U1', '甲', '有效'), ('U2', '乙', '有效')"));
    // Only U2's marker is refused. U1's may already have been inserted, and the count of 0 shows
    // that it doesn't stay behind.
    qz::test::refuseWrites(db(), QStringLiteral("NO_MARK"), QStringLiteral("INSERT"), QStringLiteral("SYS_DBGRID_UPDATE_TABLE"),
                           QStringLiteral("NEW.USE_ID = 'U2'"));
    TClientSubRecordListForm* w = open(m());
    // Setting Changed is enough to start the follow-ups; no definition has to be edited.
    seam.modalHandlers.push_back([](QDialog& d) {
        dynamic_cast<TQZSetFieldForm&>(d).Changed = true;
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(w->button_Ok, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("表格设置更新标记保存过程发生错误")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SYS_DBGRID_UPDATE_TABLE")), 0);
    // The list must be open again after the failed marking and not be left closed halfway through
    // the rebuild.
    EXPECT_TRUE(w->Query->active());
}

TEST_P(SubRecordList, TheDesignersTitleButtonRenamesTheModuleAndClosesTheDesigner)
{
    auto* caller = new QPushButton(m().currentTitle());
    std::unique_ptr<QPushButton> keep(caller);
    TClientSubRecordListForm* w = open(m());
    w->CallerButton = caller;
    const bool affairs = GetParam();
    // Collects the designer's title at each opening, three in all, to show when the new module
    // title takes effect.
    QStringList captions; // of every designer shown
    // Opens the designer from the list and presses "修改标题", which shows the
    // title dialog on the module's title; `inTitle` answers it.
    const auto rename = [&](const std::function<void(TSetClientTitleNameForm&)>& inTitle) {
        seam.modalHandlers.push_back([&, inTitle](QDialog& d) {
            auto& f = dynamic_cast<TQZSetFieldForm&>(d);
            captions << f.windowTitle();
            f.show();
            seam.modalHandlers.push_back([&, inTitle](QDialog& t) {
                auto& title = dynamic_cast<TSetClientTitleNameForm&>(t);
                title.show();
                EXPECT_EQ(title.QZEdit1->text(), m().currentTitle());
                // The title dialog serves both modules. The title of the module in use is filled
                // in and the other one stays empty.
                EXPECT_EQ(affairs ? title.AffairsTitle : title.ContactsTitle, m().currentTitle());
                EXPECT_TRUE((affairs ? title.ContactsTitle : title.AffairsTitle).isEmpty());
                inTitle(title);
                return title.result();
            });
            QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
            EXPECT_FALSE(f.isVisible()); // closed with the title dialog, saved or not
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(w->button_Ok, Qt::LeftButton);
    };
    // Two blanks count as no title: the message comes and the dialog stays open, so it takes Close
    // to leave it. The module title is then unchanged.
    rename([&](TSetClientTitleNameForm& t) {
        basedatatest::type(t.QZEdit1, QStringLiteral("  "));
        QTest::mouseClick(t.Button_ok, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("必须输入标题")});
        EXPECT_TRUE(t.isVisible());
        QTest::mouseClick(t.Button_Close, Qt::LeftButton);
    });
    EXPECT_EQ(m().currentTitle(), m().titleKey);
    rename([](TSetClientTitleNameForm& t) {
        basedatatest::type(t.QZEdit1, QStringLiteral("新的标题"));
        QTest::mouseClick(t.Button_ok, Qt::LeftButton);
    });
    EXPECT_EQ(m().currentTitle(), QStringLiteral("新的标题"));
    // The new title is stored under the fixed titleKey, so the row can still be found after a
    // rename.
    EXPECT_EQ(value(QStringLiteral("SELECT AUTO_ID FROM SYS_ID_TABLE WHERE NAME_ID = :K"), {{"K", m().titleKey}}),
              QStringLiteral("新的标题"));
    EXPECT_EQ(caller->text(), QStringLiteral("新的标题"));

    // The next designer carries the new title; no definition changed, so the
    // list kept every layout.
    seam.modalHandlers.push_back([&](QDialog& d) {
        captions << d.windowTitle();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w->button_Ok, Qt::LeftButton);
    const QString tail = QStringLiteral("资料字段设置窗口");
    EXPECT_EQ(captions, (QStringList{m().titleKey + tail, m().titleKey + tail, QStringLiteral("新的标题") + tail}));
    // Renaming the module isn't a change of definitions, so no user is marked.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SYS_DBGRID_UPDATE_TABLE")), 0);
}

TEST_P(SubRecordList, RightsAreCheckedWhereTheWorkIsDone)
{
    record(m(), "A240101000001", "R1", "N1", "王五");
    // The fourth place of the rights string is browsing, which is enough to open the list and see
    // the record.
    TClientSubRecordListForm* w = open(m(), "R1", "0001000"); // browse only
    // The buttons are cast to their common base so that one list can hold them.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(w->button_add), static_cast<QAbstractButton*>(w->button_edit),
                               static_cast<QAbstractButton*>(w->button_delete), static_cast<QAbstractButton*>(w->button_check),
                               static_cast<QAbstractButton*>(w->Button_Print)})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Called directly, each is refused before anything opens or is written.
    for (const auto& handler : std::vector<std::function<void()>>{[w] { w->button_addClick(); }, [w] { w->button_editClick(); },
                                                                   [w] { w->button_deleteClick(); }, [w] { w->button_checkClick(); },
                                                                   [w] { w->Button_PrintClick(); }})
        EXPECT_FALSE(qz::guarded(handler));
    EXPECT_EQ(seam.texts(), (QStringList{RightRefusal(rkAdd), RightRefusal(rkEdit), RightRefusal(rkDelete), RightRefusal(rkVerify),
                                         RightRefusal(rkPrint)}));
    EXPECT_TRUE(seam.modalTitles.empty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m().recordTable())), 1);
}

// The client list opens the lists of its current client and prints through them.
class SubRecordsFromClientList : public SubRecordList {
protected:
    // The base set-up runs first because the two rows need the opened database. Both carry the
    // same pair 1, 1, which ties the user's rights to the client list's catalogue entry.
    void SetUp() override
    {
        SubRecordList::SetUp();
        formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("客户资料录入编辑"), 1, 1);
        formstest::rightsRow(db(), gCurrentUserId, 1, 1, QStringLiteral("1111110"));
    }
};

INSTANTIATE_TEST_SUITE_P(Modules, SubRecordsFromClientList, ::testing::Bool(), moduleName);

TEST_P(SubRecordsFromClientList, TheButtonOpensTheCurrentClientsRecordsAndPrintsThemUnderTheClient)
{
    // 王五 belongs to R2, the client chosen below, and 赵六 to R1. The printed text must contain the
    // first and not the second.
    record(m(), "A240101000001", "R2", "N1", "王五");
    record(m(), "A240101000002", "R1", "N2", "赵六");
    QTemporaryDir folder;
    // The database folder is a global. It points to a temporary folder for this test and is put
    // back further down.
    const QString before = gDatabaseFolder;
    gDatabaseFolder = folder.path();
    qz::printer::reset();
    qz::printer::setCurrentPrinter(qz::printer::pdfPrinterName());
    printingtest::OpenedFiles opened;

    std::unique_ptr<TClientForm> clients(TQZForm::Create<TClientForm>());
    clients->show();
    QToolButton* button = GetParam() ? clients->SpeedButton7 : clients->SpeedButton5;
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->text(), m().titleKey);
    clients->QZTreeView->setCurrentItem(clients->QZTreeView->RootNode());
    // The current client decides whose records are opened, so the test stops here if C002 can't be
    // found.
    ASSERT_TRUE(clients->Query->locate(QStringLiteral("CLIENT_ID"), {QStringLiteral("C002")}));

    const QString pdf = folder.filePath(QStringLiteral("list.pdf"));
    TPrintFieldsArray printed;
    QString choice, specs;
    // Has to be read inside the handler: the button is disabled while the list is open and enabled
    // again once the click returns.
    bool disabledMeanwhile = false;
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& list = dynamic_cast<TClientSubRecordListForm&>(d);
        list.show();
        disabledMeanwhile = !button->isEnabled();
        // Compares addresses: the list must use the module object itself, not one like it.
        EXPECT_EQ(&list.Module, &m());
        EXPECT_EQ(list.ClientRecordId, QStringLiteral("R2"));
        EXPECT_EQ(column(*list.Query, m().nameColumn()), QStringList{"王五"});
        // Put at the front of the queue so that it answers the next dialog, the template chooser
        // that the print click opens.
        seam.modalHandlers.push_front([&](QDialog& c) {
            auto& chooser = dynamic_cast<TSelectPrintTableForm&>(c);
            chooser.show();
            printed = chooser.PrintFieldsMD;
            choice = chooser.ChoiceTextMD;
            specs = chooser.PrintIndex + QLatin1Char('|') + chooser.DataSetSpec1 + QLatin1Char('|') + chooser.DataSetSpec2;
            EXPECT_EQ(chooser.RadioGroup->Items(), QStringList{m().printName});
            // The file name is queued right before the click that asks for it: first the PDF, then
            // the workbook.
            seam.files.push_back(pdf);
            QTest::mouseClick(chooser.Button_Print, Qt::LeftButton);
            seam.files.push_back(folder.filePath(QStringLiteral("export.xlsx")));
            QTest::mouseClick(chooser.Button_Excel, Qt::LeftButton);
            chooser.close();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(list.Button_Print, Qt::LeftButton);
        list.close();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(button->isEnabled());

    EXPECT_EQ(choice, QStringLiteral("设置") + m().titleKey + QStringLiteral("报表(主从报表模版)"));
    // The specs name M, the client form's query, as master and D, the list's own query, as detail.
    // Their letters are the aliases checked in the field array below.
    EXPECT_EQ(specs, m().listForm() + QStringLiteral("|M,ClientForm.Query|D,") + m().listForm() + QStringLiteral(".Query"));
    // The client's fields as master, then the list's own from entry 28 on,
    // where the templates find them; the entries between empty.
    const size_t clientFields = clients->MasterPrintFields.size(), own = 1 + m().defaults.size() + 6;
    // More than 28 client fields would run into the list's part, and the loops below index up to
    // 66, so both sizes are asserted first.
    ASSERT_LE(clientFields, 28u);
    ASSERT_EQ(printed.size(), 66u);
    EXPECT_EQ(printed.front().DataSetAlias, QStringLiteral("M"));
    for (size_t i = clientFields; i < 28; ++i)
        EXPECT_TRUE(printed[i].FieldName.isEmpty()) << i;
    EXPECT_EQ(printed.at(28).FieldName, QStringLiteral("STATUS"));
    EXPECT_EQ(printed.at(28 + own - 1).DataSetAlias, QStringLiteral("D"));
    for (size_t i = 28 + own; i < printed.size(); ++i)
        EXPECT_TRUE(printed[i].FieldName.isEmpty()) << i;
    // Blanks are removed because text taken from a PDF can be split by spaces or line breaks
    // inside a word.
    const QString text = printingtest::pdfText(pdf).remove(QRegularExpression(QStringLiteral("\\s")));
    // 阿里贸易 comes from the client as master and 王五 from the list as detail, so both halves of the
    // report are covered.
    for (const char* s : {"阿里贸易", "王五"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << " in " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("赵六")));
    ASSERT_EQ(opened.files.size(), 1);
    ASSERT_FALSE(seam.offeredSaves.empty());
    EXPECT_EQ(QFileInfo(seam.offeredSaves.back()).fileName(), m().titleKey + QStringLiteral("报表.xlsx"));
    // The list's default template is one of the book's defaults.
    EXPECT_TRUE(std::any_of(DefaultPrintTemplates().begin(), DefaultPrintTemplates().end(), [&](const TPrintTemplateRow& r) {
        return r == TPrintTemplateRow{m().listForm(), m().printId, m().printName, QStringLiteral("MD")};
    }));
    EXPECT_EQ(printingtest::readSheet(opened.files[0]).value(QStringLiteral("A1")).text, QStringLiteral("序号"));
    gDatabaseFolder = before;
    qz::printer::reset();

    // Without clients there is nothing to list.
    db().exec(QStringLiteral("DELETE FROM QZ_CLIENT_TABLE"));
    // Drops the rows the query still holds from before the DELETE; otherwise the click would find
    // a current client.
    clients->Query->CloseData();
    seam.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("没有客户记录,不能有") + m().titleKey + QStringLiteral("资料")});
}

} // namespace

namespace {

// Kills a loop of contact deletes at random moments: every attachment row
// left has its file and its record; a record goes with all its rows or none.
TEST_F(SubRecordBook, KilledAnywhereInADeleteNoRowIsLeftWithoutItsFile)
{
    QZ_SKIP_ON_SERVER("kills a desk writing a database file");
    const SubRecordModule& m = ContactModule();
    const QString file = db().file();
    // Closes this process's connection, so that the loop works on the file alone.
    qz::Database::close(DbName());
    for (int run = 0; run < 20; ++run) {
        QProcess loop;
        loop.start(QStringLiteral(QZ_SUB_RECORD_DELETE_LOOP), {file});
        ASSERT_TRUE(loop.waitForStarted(10000));
        // The first output shows that the loop has got going. Without this wait, a kill might hit
        // the program while it is still starting.
        ASSERT_TRUE(loop.waitForReadyRead(20000)) << loop.readAllStandardError().toStdString();
        // A wait of 5 to 119 ms, as the upper bound is excluded. Twenty runs spread the kills over
        // different points of a delete.
        QThread::msleep(QRandomGenerator::global()->bounded(5, 120));
        // If the loop had run out of records and ended, the kill would interrupt nothing and the
        // run would prove nothing.
        ASSERT_EQ(loop.state(), QProcess::Running) << run << " " << loop.readAllStandardError().toStdString();
        loop.kill();
        // The process must be gone before the file is opened again, or it could still hold it.
        loop.waitForFinished(10000);
        qz::Database& db = qz::Database::open(DbName(), file, qz::Database::OpenMode::Existing);
        ASSERT_EQ(db.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok")) << run;
        for (const qz::AttachmentKind& kind : {m.documentKind(), m.pictureKind()}) {
            // For each attachment row the subquery counts the records that own it: 1 is a sound
            // row, 0 a row whose record has gone.
            for (QSqlQuery q = db.select(QStringLiteral("SELECT A.%1, (SELECT COUNT(*) FROM %2 R WHERE R.%3 = A.%4) FROM %5 A")
                                             .arg(kind.idColumn(), m.recordTable(), m.keyColumn(), kind.ownerColumn, kind.table));
                 q.next();) {
                // Checks from row to file. A file left over without a row is not looked for here.
                EXPECT_TRUE(QFile::exists(qz::attachmentPath(kind, q.value(0).toString()))) << run << " " << q.value(0).toString().toStdString();
                EXPECT_EQ(q.value(1).toInt(), 1) << run << " " << q.value(0).toString().toStdString();
            }
        }
        // A record left behind has all three of its rows.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m.recordTable())).toInt() * 2,
                  db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m.documentTable())).toInt())
            << run;
        qz::Database::close(DbName());
    }
    // Opens the database again under its name, the state in which the test found it.
    qz::Database::open(DbName(), file);
}

} // namespace
