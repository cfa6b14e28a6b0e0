// What the layout grid draws: ledger cells in money columns and their
// footer, empty rows with ledger lines under the last record, cell
// attributes from the window; and the plain grid's memo excerpt and pop-up.
// With QZ_GRID_SCREENSHOT=path the full-rows case also saves a screenshot
// of the grid (run under Xvfb for the issue note).
#include "FormsFixture.h"
#include "TQZDBGrid.h"
#include "TQZDBMemo.h"
#include "TQZDataSource.h"
#include "TQZNDBGrid.h"
#include "TQZQuery.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QHeaderView>
#include <QPixmap>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace qz;

namespace {

// Draws grids into off-screen images and checks single pixels, footer strings and recorded draw
// calls. The fixture fills a three-row ledger table, describes its columns through element() and
// opens a live query on a layout grid, afresh for each of its three tests. Two of those call
// render() and look for exact colours at points worked out from the view's geometry. The
// DBGridTest cases build their own window, query and plain grid, and share the one pop-up behind
// TFormMemo::instance(), so each closes its query at the end to leave it hidden.
TFieldsData element(const QString& name, const QString& caption, const QString& footer = {}, bool money = false)
{
    TFieldsData d;
    d.FieldName = name;
    d.Caption = caption;
    // The letter follows from the footer alone: "@Sum" gives N, no footer gives C. A text column
    // with a footer word therefore comes out as N and has to be set back by the caller.
    d.TypeLetter = footer.isEmpty() ? QStringLiteral("C") : QStringLiteral("N");
    d.Footer = footer;
    d.MoneyCells = money;
    d.MoneyCellCount = money ? 11 : 0;
    d.DisplayWidth = money ? 21 : 0;
    return d;
}

class NDBGridPaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tmp.db().exec(QStringLiteral("CREATE TABLE T_BILL (BILL_ID VARCHAR(10) PRIMARY KEY, CLIENT_NAME VARCHAR(40), "
                                     "QTY FLOAT, AMOUNT FLOAT, NOTE TEXT)"));
        tmp.db().exec(QStringLiteral("INSERT INTO T_BILL VALUES ('D0001', '杭州五金公司', 10, 1234.5, '按时发货'), "
                                     "('D0002', '宁波机电', 2.5, -86.25, NULL), ('D0003', '温州贸易', 1, 20000, 'abc')"));
        // Set on the window before the grid is created, so the grid can inherit it. A pixel size,
        // unlike a point size, does not change with the screen's resolution.
        QFont f(QStringLiteral("Noto Sans CJK SC"));
        f.setPixelSize(12);
        window.setFont(f);
        fields = {element(QStringLiteral("BILL_ID"), QStringLiteral("单据编号"), QStringLiteral("合计")),
                  element(QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称")),
                  element(QStringLiteral("QTY"), QStringLiteral("数量"), QStringLiteral("@Sum")),
                  element(QStringLiteral("AMOUNT"), QStringLiteral("金额"), QStringLiteral("@Sum"), true),
                  element(QStringLiteral("NOTE"), QStringLiteral("备注"))};
        // "合计" is a footer, so element() made this column N; the bill number is text.
        fields[0].TypeLetter = QStringLiteral("C");
        window.resize(640, 300);
        grid = new TQZNDBGrid(&window);
        grid->setObjectName(QStringLiteral("DBGrid1"));
        grid->setGeometry(0, 0, 640, 300);
        grid->FullRows = true;
        grid->SetSumListActive(true);
        // The order is part of the tests: row 1 must be D0002, the record with the negative
        // amount.
        query.setSql(QStringLiteral("SELECT * FROM T_BILL ORDER BY BILL_ID"));
        query.setRequestLive(true);
        formstest::openWithGrid(query, source, *grid, fields);
    }
    QImage render()
    {
        QImage img(window.size(), QImage::Format_RGB32);
        window.render(&img);
        return img;
    }
    // Members are destroyed in reverse, so source and query go before window, and the database
    // goes last. The grid is a child of window and is deleted with it, which means it outlives the
    // query it was opened on.
    test::TempDatabase tmp;
    test::ScriptedSeam seam;
    QWidget window;
    TFieldsDataArray fields;
    TQZQuery query{&window};
    TQZDataSource source{&window};
    TQZNDBGrid* grid = nullptr;
};

// Looks down one pixel column, from y0 up to but not including y1, for an exact match; a blended
// shade of the colour does not count.
bool columnHasColour(const QImage& img, int x, int y0, int y1, const QColor& c)
{
    for (int y = y0; y < y1; ++y)
        if (QColor(img.pixel(x, y)) == c)
            return true;
    return false;
}

TEST_F(NDBGridPaintTest, LedgerCellsFootersAndFullRows)
{
    QTableView* view = grid->view();
    // The field index doubles as the view's column, which holds because the layout lists the
    // fields in the table's own order.
    const int amount = query.fieldByName(QStringLiteral("AMOUNT"))->index();
    // 1234.5 - 86.25 + 20000 = 21148.25, so the negative amount is subtracted; the quantities give
    // 10 + 2.5 + 1 = 13.5.
    EXPECT_EQ(grid->FooterText(QStringLiteral("AMOUNT")), QStringLiteral("21148.25"));
    EXPECT_EQ(grid->FooterText(QStringLiteral("QTY")), QStringLiteral("13.5"));
    EXPECT_EQ(grid->FooterText(QStringLiteral("BILL_ID")), QStringLiteral("合计"));
    const QImage img = render();
    if (const QByteArray path = qgetenv("QZ_GRID_SCREENSHOT"); !path.isEmpty())
        img.save(QString::fromLocal8Bit(path));

    // The green closing line of the money column, in data rows, in the empty
    // rows under the three records, and in the footer.
    const QPoint origin = view->viewport()->mapTo(&window, QPoint(0, 0));
    // One pixel inside the column's last one: a column starting at 200 and 150 wide ends at 349,
    // and 348 is sampled.
    const int right = origin.x() + view->columnViewportPosition(amount) + view->columnWidth(amount) - 2;
    const int rowH = view->rowHeight(0);
    const QColor green(0, 128, 0), red(255, 0, 0);
    EXPECT_TRUE(columnHasColour(img, right, origin.y(), origin.y() + rowH, green));
    // Records fill rows 0 to 2, so five row heights down is the third empty row. No model index
    // exists there, hence the arithmetic from the height of row 0.
    const int emptyRow = origin.y() + 5 * rowH;
    EXPECT_TRUE(columnHasColour(img, right, emptyRow, emptyRow + rowH, green));
    const int footerTop = grid->footer()->mapTo(&window, QPoint(0, 0)).y();
    EXPECT_TRUE(columnHasColour(img, right, footerTop, footerTop + grid->footer()->height(), green));
    // The negative amount is drawn in red digits: red pixels beside the red
    // decimal line, which is the only red that spans the whole cell.
    const QRect cell = view->visualRect(view->model()->index(1, amount)).translated(origin);
    int redPixels = 0;
    for (int x = cell.left(); x <= cell.right(); ++x) {
        int inColumn = 0;
        // This range visits height - 4 pixels: in a cell 20 high, y runs from 2 to 17, which is
        // 16. A column that is red throughout reaches that number and is dropped below as the
        // decimal line; partly red columns count as digits.
        for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
            inColumn += QColor(img.pixel(x, y)) == red;
        if (inColumn < cell.height() - 4)
            redPixels += inColumn;
    }
    EXPECT_GT(redPixels, 10);
    // Three records, but the grid does not end after them.
    EXPECT_EQ(view->model()->rowCount(), 3);
}

TEST_F(NDBGridPaintTest, CellAttributesAndFocusColour)
{
    grid->OnApplyCellAttr = [](QObject*, Field* f, TQZCellAttr& canvas, QStyle::State) {
        if (f && f->fieldName() == QLatin1String("CLIENT_NAME"))
            canvas.brushColor = QColor(255, 255, 0);
    };
    const QImage img = render();
    const int col = query.fieldByName(QStringLiteral("CLIENT_NAME"))->index();
    const QRect cell = grid->view()->visualRect(grid->view()->model()->index(2, col));
    // One pixel in from the cell's corner, to hit the background and not the text.
    const QPoint at = grid->view()->viewport()->mapTo(&window, cell.topLeft() + QPoint(1, 1));
    EXPECT_EQ(QColor(img.pixel(at)), QColor(255, 255, 0));

    grid->FocusColorChange = true;
    grid->ColorOnFocus = 0x00F8F7C7;
    QLineEdit other(&window);
    other.show();
    window.activateWindow();
    // Qt delivers focus changes to widgets of the active window, so without this wait the colour
    // checks could run before the grid has had the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    grid->view()->setFocus();
    EXPECT_EQ(widgetColor(grid->view()), 0x00F8F7C7u);
    other.setFocus();
    EXPECT_NE(widgetColor(grid->view()), 0x00F8F7C7u);
}

TEST_F(NDBGridPaintTest, FootersFollowChangedRows)
{
    query.first();
    query.edit();
    query.fieldByName(QStringLiteral("QTY"))->setAsFloat(0.1);
    query.post();
    // 0.1 + 2.5 + 1 = 3.6, read straight after the post with no refresh call in between.
    EXPECT_EQ(grid->FooterText(QStringLiteral("QTY")), QStringLiteral("3.6"));
}

TEST(DBGridTest, MemoExcerptPopupAndClose)
{
    test::TempDatabase tmp;
    tmp.db().exec(QStringLiteral("CREATE TABLE T_NOTE (NOTE_ID VARCHAR(4), BODY TEXT, OTHER TEXT)"));
    tmp.db().exec(QStringLiteral("INSERT INTO T_NOTE VALUES ('1', 'abc', '长的备注')"));
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(12);
    const QFontMetrics fm(f);
    // A memo that fits still loses its last character.
    EXPECT_EQ(TQZDBGrid::memoExcerpt(QStringLiteral("abc"), fm, 300), QStringLiteral("ab..."));
    EXPECT_EQ(TQZDBGrid::memoExcerpt(QStringLiteral("abcdefghijklmnop"), fm, 40).size() < 10, true);

    QWidget window;
    TQZQuery q(&window);
    q.setSql(QStringLiteral("SELECT * FROM T_NOTE"));
    q.setRequestLive(true);
    DataSource source;
    source.setDataSet(&q);
    // Declared last, so it is destroyed first, while the source and query it uses still exist.
    TQZDBGrid grid(&window);
    grid.SetDataSource(&source);
    window.show();
    q.open();
    grid.cellClicked(grid.model()->index(0, 1));
    TFormMemo& form = TFormMemo::instance();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("BODY"));
    EXPECT_EQ(form.DBMemo1->toPlainText(), QStringLiteral("abc"));
    grid.cellClicked(grid.model()->index(0, 2));
    EXPECT_EQ(&form, &TFormMemo::instance()); // the same pop-up, another field
    EXPECT_EQ(form.DBMemo1->toPlainText(), QStringLiteral("长的备注"));
    q.close();
    EXPECT_FALSE(form.isVisible());
    // The source is local to this test, so a shared pop-up still bound to it would be left with a
    // dangling pointer.
    EXPECT_EQ(form.DBMemo1->DataSource(), nullptr);
}

// The picture pop-up shows the picture of the record the data set stands on,
// as it moves; every data cell with a field raises the draw event.
TEST(DBGridTest, ThePicturePopupFollowsTheRecordAndCellsRaiseTheDrawEvent)
{
    test::TempDatabase tmp;
    tmp.db().exec(QStringLiteral("CREATE TABLE T_PICTURE (PICTURE_ID VARCHAR(4), PICTURE BLOB)"));
    // PNG is lossless, so the colour read back from the pop-up can be compared exactly.
    const auto png = [](const QColor& c) {
        QImage img(4, 3, QImage::Format_RGB32);
        img.fill(c);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "PNG");
        return bytes;
    };
    for (const auto& [id, colour] : {std::pair{"1", QColor(Qt::red)}, std::pair{"2", QColor(Qt::blue)}})
        tmp.db().exec(QStringLiteral("INSERT INTO T_PICTURE VALUES (:I, :P)"), {{"I", QString::fromLatin1(id)}, {"P", png(colour)}});
    tmp.db().exec(QStringLiteral("INSERT INTO T_PICTURE VALUES ('3', NULL)"));

    QWidget window;
    window.resize(400, 200);
    TQZQuery q(&window);
    q.setSql(QStringLiteral("SELECT * FROM T_PICTURE ORDER BY PICTURE_ID"));
    DataSource source;
    source.setDataSet(&q);
    TQZDBGrid grid(&window);
    grid.setGeometry(0, 0, 400, 200);
    grid.SetDataSource(&source);
    QStringList drawn;
    grid.OnDrawDataCell = [&](QObject* sender, QPainter&, const QRect& rect, Field* f, QStyle::State) {
        EXPECT_EQ(sender, &grid);
        EXPECT_FALSE(rect.isEmpty());
        drawn << f->fieldName();
    };
    window.show();
    q.open();
    // An invalid colour stands for "no picture", which keeps an empty label distinct from a black
    // one.
    const auto shown = [] {
        const QPixmap pm = TFormMemo::instance().DBImage1->pixmap();
        return pm.isNull() ? QColor() : QColor(pm.toImage().pixel(1, 1));
    };
    grid.cellClicked(grid.model()->index(0, 1));
    TFormMemo& form = TFormMemo::instance();
    ASSERT_TRUE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("PICTURE"));
    EXPECT_EQ(shown(), QColor(Qt::red));
    // No second click: moving the data set alone has to change the picture.
    q.next();
    EXPECT_EQ(shown(), QColor(Qt::blue)) << "the pop-up follows the record";
    q.next();
    EXPECT_FALSE(shown().isValid()) << "an empty picture shows nothing";
    q.first();
    EXPECT_EQ(shown(), QColor(Qt::red));

    QImage img(window.size(), QImage::Format_RGB32);
    window.render(&img);
    // Three records painted once. The NULL picture counts too, and another paint of the grid
    // before this point, say from added event processing, would raise the totals.
    EXPECT_EQ(drawn.count(QStringLiteral("PICTURE_ID")), 3);
    EXPECT_EQ(drawn.count(QStringLiteral("PICTURE")), 3);
    q.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(shown().isValid());
}

} // namespace
