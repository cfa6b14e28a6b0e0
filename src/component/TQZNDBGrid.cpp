/*
 * Shows a data set in a table view with a painted footer row and keeps each user's column widths
 * and order in a layout table. GridLink forwards the data source's events: an open rebuilds
 * columns_, a row change adjusts the running sums or marks the footers dirty. columns_ is indexed
 * by field number; pushColumns copies it to the header under programmatic_, and resizes by hand
 * come back into columns_ and entries_. PrepareGridLayout fits the query's field descriptions to
 * the stored layout, ApplyLayout sets up the columns, and SaveLayout uses up the entries. Dirty
 * footers are worked out when a paint or a caller needs them.
 */
#include "TQZNDBGrid.h"

#include "QZCharWidths.h"
#include "QZDataSetModel.h"
#include "QZFun.h"
#include "QZGridLayoutTables.h"
#include "QZLedger.h"
#include "QZMoney.h"
#include "TQZQuery.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QString kDeleteFieldFailed = QStringLiteral("隐藏字段删除过程发生错误");
const QString kRestoreAsk = QStringLiteral("是否恢复默认显示设置");
const QString kRestoreDone = QStringLiteral("请关闭窗口后再重新打开");
const QString kRestoreFailed = QStringLiteral("恢复默认显示设置过程发生错误");
// With FullRows the view is filled up to this many rows, records included; a list that already has
// as many gets no empty rows.
constexpr int kFullRows = 100;


// These two footer texts ask for a calculated figure. A column with one of them stays in the grid
// at width 0 when its stored width is too small, so its figure goes on being worked out; a column
// with other footer text is hidden outright.
bool isCountedFooter(const QString& footer)
{
    return footer == QLatin1String("@Sum") || footer == QLatin1String("@Count");
}

} // namespace

namespace qz {

// Follows the grid's data source for opens and row changes.
class GridLink : public DataLink {
public:
    explicit GridLink(TQZNDBGrid& g) : grid(g) {}
    void activeChanged() override { grid.dataOpened(); }
    void dataSetChanged() override { grid.dataChanged(); }
    void rowInserted(int row) override { grid.rowChanged(DataEvent::RowInserted, row); }
    void rowRemoved(int row) override { grid.rowChanged(DataEvent::RowRemoved, row); }
    void rowChanged(int row) override
    {
        grid.rowChanged(DataEvent::RowChanged, row);
        grid.widenToRows(row, row); // a row stored: a bill saved, approved or changed
    }
    // Rows that arrive later can be wider than those the columns were fitted to. Only the first
    // kFitRows rows are measured, so the cost does not grow with the list.
    void rowsRead() override
    {
        grid.rowsRead();
        grid.widenToRows(0, TQZNDBGrid::kFitRows - 1);
    }
    TQZNDBGrid& grid;
};

class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(TQZNDBGrid* g, QObject* parent) : QStyledItemDelegate(parent), grid(g) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        grid->paintCell(*p, option, index);
    }
    TQZNDBGrid* grid;
};

// The table part; with full rows it draws empty rows under the last record.
class GridView : public QTableView {
public:
    GridView(TQZNDBGrid* g, QWidget* parent) : QTableView(parent), grid(g) {}
    TQZNDBGrid* grid;

protected:
    // The base class paints the records; the empty rows are then drawn by hand and have no model
    // index behind them. With 30 records the loop starts at row 30 and ends at row 99 or at the
    // viewport's bottom edge, whichever comes first.
    void paintEvent(QPaintEvent* e) override
    {
        QTableView::paintEvent(e);
        if (!grid->FullRows || !model())
            return;
        const int rows = model()->rowCount();
        if (rows >= kFullRows)
            return;
        const int rowHeight = verticalHeader()->defaultSectionSize();
        int y = rows > 0 ? rowViewportPosition(rows - 1) + this->rowHeight(rows - 1) : 0;
        if (rows > 0 && rowViewportPosition(rows - 1) < 0 && y < 0)
            return; // scrolled past the records: the empty rows lie below
        QPainter p(viewport());
        p.setFont(font());
        const QColor gridColor = palette().color(QPalette::Mid);
        const QColor text = palette().color(QPalette::Text);
        p.setBrush(palette().color(QPalette::Base));
        for (int k = rows; k < kFullRows && y < viewport()->height(); ++k, y += rowHeight) {
            const QColor background = grid->RowColour(k);
            for (int c = 0; c < model()->columnCount(); ++c) {
                if (isColumnHidden(c))
                    continue;
                // The cell leaves the last pixel on the right and at the bottom to the grid lines.
                // A column 80 pixels wide at x 100 gets a cell from 100 to 178, and its vertical
                // line falls on 179.
                const QRect cell(columnViewportPosition(c), y, columnWidth(c) - 1, rowHeight - 1);
                if (background != palette().color(QPalette::Base))
                    p.fillRect(cell, background);
                if (const TFieldsData* money = grid->moneyElement(grid->fieldOfColumn(c)))
                    paintLedgerCell(p, cell, std::nullopt, money->MoneyCellCount, text, false);
                p.setPen(gridColor);
                p.drawLine(cell.right() + 1, cell.top(), cell.right() + 1, cell.bottom() + 1);
                p.drawLine(cell.left(), cell.bottom() + 1, cell.right() + 1, cell.bottom() + 1);
            }
        }
    }
};

// The footer row under the data rows.
class GridFooter : public QWidget {
public:
    GridFooter(TQZNDBGrid* g, GridView* v) : QWidget(g), grid(g), view(v)
    {
        // The background comes from the Button role, the same role SetColours sets on the footer,
        // so a new footer colour needs no further code here.
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Button);
    }
    TQZNDBGrid* grid;
    GridView* view;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(font());
        // Column positions count from the viewport, which can start inside the view's frame, while
        // the footer spans the whole grid. Adding the viewport's left edge puts each footer cell
        // under its column.
        const int left = view->viewport()->geometry().left();
        const QColor text = palette().color(QPalette::ButtonText);
        const QColor line = palette().color(QPalette::Mid);
        QAbstractItemModel* m = view->model();
        if (!m)
            return;
        for (int c = 0; c < m->columnCount(); ++c) {
            if (view->isColumnHidden(c))
                continue;
            Field* f = grid->fieldOfColumn(c);
            if (!f)
                continue;
            const QRect cell(left + view->columnViewportPosition(c), 1, view->columnWidth(c) - 1, height() - 3);
            if (cell.right() < left || cell.left() > width())
                continue;
            // Painting takes the text that leaves a waiting sum empty. FooterText would read all
            // the remaining rows to complete it, in the middle of a paint.
            const QString t = grid->FooterTextShown(f->fieldName());
            p.setBrush(palette().color(QPalette::Button));
            if (const TFieldsData* money = grid->moneyElement(f)) {
                // The ledger cell takes a number, so the sign in front is cut off and the rest
                // converted. An empty text has to stay nullopt, otherwise a sum without a figure
                // would be passed on as an amount.
                QString amount = t.trimmed();
                if (amount.startsWith(QStringLiteral("￥")))
                    amount = amount.mid(1);
                const std::optional<double> v =
                    amount.isEmpty() ? std::nullopt : std::optional<double>(MoneyToFloat(amount));
                paintLedgerCell(p, cell, v, money->MoneyCellCount, text);
            } else if (!t.isEmpty()) {
                const TQZFooterKind kind = grid->FooterKind(f->fieldName());
                // Calculated figures stand on the right. A fixed text goes there only in a column
                // whose TypeLetter is N, in either case and with blanks around it ignored.
                bool right = kind != TQZFooterKind::Text;
                if (!right && grid->FieldsData())
                    for (const TFieldsData& d : *grid->FieldsData())
                        if (d.FieldName == f->fieldName())
                            right = d.TypeLetter.trimmed().toUpper() == QLatin1String("N");
                p.setPen(text);
                p.drawText(cell.adjusted(2, 0, -3, 0), (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, t);
            }
            p.setPen(line);
            p.drawLine(cell.right() + 1, cell.top(), cell.right() + 1, cell.bottom());
        }
    }
};

} // namespace qz

// ====================================================================== grid

TQZNDBGrid::TQZNDBGrid(QWidget* parent) : QWidget(parent), link_(std::make_unique<qz::GridLink>(*this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    view_ = new qz::GridView(this, this);
    model_ = new qz::DataSetModel(this);
    view_->setModel(model_);
    view_->setItemDelegate(new qz::GridDelegate(this, view_));
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    view_->horizontalHeader()->setSectionsMovable(true);
    // A minimum of one pixel lets the user drag a column under 10 pixels, which PrepareGridLayout
    // reads as the wish to hide it. A larger header minimum could make that impossible.
    view_->horizontalHeader()->setMinimumSectionSize(1);
    view_->horizontalHeader()->setHighlightSections(false);
    footer_ = new qz::GridFooter(this, view_);
    footer_->setFixedHeight(view_->fontMetrics().height() + 8);
    footer_->hide();
    layout->addWidget(view_);
    layout->addWidget(footer_);
    setFocusProxy(view_);
    // Focus events arrive at the view and mouse presses at its viewport, so eventFilter has to be
    // installed on both.
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);

    QHeaderView* header = view_->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, &TQZNDBGrid::onSectionResized);
    connect(header, &QHeaderView::sectionMoved, this, [this] {
        // buildColumns moves sections as well, with programmatic_ set. Without this test, putting
        // the columns back in field order would be recorded as the user's own order.
        if (!programmatic_)
            recordOrder();
        footer_->update();
    });
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, footer_, qOverload<>(&QWidget::update));
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        pushColumns();
        widenToRows(0, kFitRows - 1); // the list read (again)
    });
    // The grid's current row follows the data set's cursor and moves it.
    connect(model_, &qz::DataSetModel::currentRowChanged, this, [this](int row) {
        // This handler and the next one set each other off. Each acts only when the rows differ,
        // which ends the circle: a cursor moved to 5 selects row 5, and the selection handler then
        // finds recNo already at 5. The current column is kept, or 0 is taken when there was no
        // current cell.
        if (row >= 0 && view_->currentIndex().row() != row)
            view_->setCurrentIndex(model_->index(row, std::max(0, view_->currentIndex().column())));
    });
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                qz::DataSet* ds = link_->dataSet();
                if (ds && ds->active() && current.isValid() && ds->recNo() != current.row())
                    qz::guarded([&] { ds->setRecNo(current.row()); });
            });
}

TQZNDBGrid::~TQZNDBGrid()
{
    // The children outlive this object's members: nothing may call back.
    view_->removeEventFilter(this);
    view_->viewport()->removeEventFilter(this);
    view_->horizontalHeader()->disconnect(this);
    view_->horizontalScrollBar()->disconnect(footer_);
    if (view_->selectionModel())
        view_->selectionModel()->disconnect(this);
    model_->disconnect(this);
}

QTableView* TQZNDBGrid::view() const { return view_; }

QWidget* TQZNDBGrid::footer() const { return footer_; }

// An unset background, fixed or footer colour leaves the palette as it is. An unset evenRows is
// different: it removes the stripes an earlier call had set.
void TQZNDBGrid::SetColours(const TQZGridColours& colours)
{
    const auto paint = [](QWidget* w, std::initializer_list<QPalette::ColorRole> roles, qz::TColor colour) {
        QPalette p = w->palette();
        for (QPalette::ColorRole role : roles)
            p.setColor(role, qz::toQColor(colour));
        w->setPalette(p);
    };
    if (colours.background)
        paint(view_, {QPalette::Base}, *colours.background);
    if (colours.fixed)
        for (QWidget* header : {static_cast<QWidget*>(view_->horizontalHeader()), static_cast<QWidget*>(view_->verticalHeader())})
            paint(header, {QPalette::Button, QPalette::Window}, *colours.fixed);
    if (colours.footer)
        paint(footer_, {QPalette::Button}, *colours.footer);
    evenRows_ = colours.evenRows ? std::optional<QColor>(qz::toQColor(*colours.evenRows)) : std::nullopt;
    view_->viewport()->update();
    footer_->update();
}

// Row 0 takes the Base colour and row 1, the second on screen, the colour for even rows. The empty
// rows under the records go on with the same count, so the stripes continue without a break.
QColor TQZNDBGrid::RowColour(int row) const
{
    // Rows as the clerk counts them, from one.
    return evenRows_ && row % 2 == 1 ? *evenRows_ : view_->palette().color(QPalette::Base);
}

void TQZNDBGrid::SetDataSource(qz::DataSource* source)
{
    // The model gets the source before the link does, so that when the link reports an open data
    // set, dataOpened works with a model that is already on the same source.
    model_->setSource(source);
    link_->setDataSource(source);
}

qz::DataSource* TQZNDBGrid::DataSource() const { return link_->dataSource(); }

qz::Field* TQZNDBGrid::fieldOfColumn(int logical) const { return model_->fieldAt(logical); }

// Serves both as the test for a money column and as the source of its cell count. A null field,
// missing descriptions, an unknown name and a column without money cells all give null. The
// pointer leads into the field descriptions, so use it at once and do not keep it.
const TFieldsData* TQZNDBGrid::moneyElement(const qz::Field* f) const
{
    if (!f || !fieldsData_)
        return nullptr;
    for (const TFieldsData& d : *fieldsData_)
        if (d.FieldName == f->fieldName())
            return d.MoneyCells ? &d : nullptr;
    return nullptr;
}

// ---------------------------------------------------------------- columns

void TQZNDBGrid::dataOpened()
{
    // The mark left by a finished ApplyLayout survives an open but not a close. After a close the
    // next ApplyLayout therefore runs in full.
    layoutApplied_ = layoutApplied_ && link_->active();
    buildColumns();
    dataChanged();
}

// Only marks the footers. The pass itself waits until a paint or a query comes through
// ensureFooters, so a series of changes costs one pass instead of one for each.
void TQZNDBGrid::dataChanged()
{
    footersDirty_ = true;
    footer_->update();
}

void TQZNDBGrid::buildColumns()
{
    qz::DataSet* ds = link_->dataSet();
    const bool on = ds && ds->active();
    // The new list is built aside because column() still looks into the old columns_ during the
    // loop to carry the footers over. A closed data set gives an empty list.
    std::vector<Column> fresh(on ? size_t(ds->fieldCount()) : 0);
    for (size_t i = 0; i < fresh.size(); ++i) {
        qz::Field* f = ds->field(int(i));
        Column& c = fresh[i];
        c.inGrid = f->visible();
        // The display width counts characters. A width of 0 leaves the column marked as shown but
        // 0 pixels wide, so pushColumns hides it while its footer can still be calculated; -1 and
        // -2 also clear the shown mark.
        const int dw = f->displayWidth();
        c.width = dw > 0 ? qz::pixelsForChars(dw, view_->font()) : 0;
        c.shown = dw != -1 && dw != -2;
        // Footers set by an earlier layout stay with their field.
        if (const Column* old = column(f->fieldName())) {
            c.footer = old->footer;
            c.footerText = old->footerText;
        }
    }
    columns_ = std::move(fresh);
    // The columns start in field order, which carries the stored order.
    programmatic_ = true;
    QHeaderView* header = view_->horizontalHeader();
    // Sections are settled from left to right, and a move for position v does not disturb the
    // positions before it. From the visual order 2, 0, 1 the first step gives 0, 2, 1 and the
    // second 0, 1, 2.
    for (int v = 0; v < header->count(); ++v) {
        const int from = header->visualIndex(v);
        if (from != v)
            header->moveSection(from, v);
    }
    programmatic_ = false;
    pushColumns();
}

void TQZNDBGrid::pushColumns()
{
    // The model and columns_ are renewed by separate events, so their counts can differ for a
    // moment and an index would then name the wrong column. Nothing is pushed in that state; the
    // model's reset and buildColumns each call this method again.
    if (int(columns_.size()) != model_->columnCount())
        return;
    // Hiding or sizing a section makes the header report a resize. Without this flag
    // onSectionResized would take it for a drag, store the 0 of a hidden column as its width and
    // count the column as sized by hand.
    programmatic_ = true;
    for (int i = 0; i < int(columns_.size()); ++i) {
        const Column& c = columns_[size_t(i)];
        const bool hidden = !c.inGrid || !c.shown || c.width <= 0;
        view_->setColumnHidden(i, hidden);
        if (!hidden)
            view_->setColumnWidth(i, c.width);
    }
    programmatic_ = false;
    emit model_->headerDataChanged(Qt::Horizontal, 0, std::max(0, model_->columnCount() - 1));
    footer_->update();
}

// Gives null for a closed data set, an unknown field and a field that is not in the grid, so
// callers need only one test. The index check covers the time when the data set's fields are new
// and columns_ is not yet rebuilt. buildColumns replaces the list, so a pointer from here must not
// be held across it.
TQZNDBGrid::Column* TQZNDBGrid::column(const QString& fieldName)
{
    qz::DataSet* ds = link_->dataSet();
    if (!ds || !ds->active())
        return nullptr;
    qz::Field* f = ds->findFieldExact(fieldName);
    if (!f || f->index() >= int(columns_.size()) || !columns_[size_t(f->index())].inGrid)
        return nullptr;
    return &columns_[size_t(f->index())];
}

const TQZNDBGrid::Column* TQZNDBGrid::column(const QString& fieldName) const
{
    return const_cast<TQZNDBGrid*>(this)->column(fieldName);
}

int TQZNDBGrid::ColumnCount() const
{
    return int(std::count_if(columns_.begin(), columns_.end(), [](const Column& c) { return c.inGrid; }));
}

// Gives the names in their order on screen, left to right. Columns that are in the grid but hidden
// at the moment are included.
QStringList TQZNDBGrid::ColumnFields() const
{
    QStringList names;
    QHeaderView* header = view_->horizontalHeader();
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (logical < int(columns_.size()) && columns_[size_t(logical)].inGrid)
            if (qz::Field* f = fieldOfColumn(logical))
                names << f->fieldName();
    }
    return names;
}

// Counts the grid's columns to the left of this one, from 0. Fields outside the grid leave no gap,
// while hidden columns do count: with A, then a field outside the grid, then C, the position of C
// is 1 although its visual index is 2.
int TQZNDBGrid::positionOf(int logical) const
{
    const int visual = view_->horizontalHeader()->visualIndex(logical);
    int pos = 0;
    for (int i = 0; i < int(columns_.size()); ++i)
        if (columns_[size_t(i)].inGrid && view_->horizontalHeader()->visualIndex(i) < visual)
            ++pos;
    return pos;
}

int TQZNDBGrid::ColumnWidth(const QString& fieldName) const
{
    const Column* c = column(fieldName);
    return c ? c->width : -1;
}

bool TQZNDBGrid::ColumnShown(const QString& fieldName) const
{
    const Column* c = column(fieldName);
    return c && c->shown;
}

void TQZNDBGrid::ResizeColumnByUser(const QString& fieldName, int width)
{
    qz::DataSet* ds = link_->dataSet();
    qz::Field* f = ds && ds->active() ? ds->findFieldExact(fieldName) : nullptr;
    // The change goes through the header and not straight into columns_, so onSectionResized
    // records it just like a drag with the mouse.
    if (f)
        view_->horizontalHeader()->resizeSection(f->index(), width);
}

// Both positions are visual indexes over all sections of the header, hidden ones and fields
// outside the grid included. They are not the positions that positionOf counts.
void TQZNDBGrid::MoveColumnByUser(int from, int to)
{
    view_->horizontalHeader()->moveSection(from, to);
}

void TQZNDBGrid::onSectionResized(int logical, int, int newSize)
{
    if (programmatic_ || logical >= int(columns_.size()))
        return;
    // This has to come before recordWidths, which takes the widths from columns_ and would
    // otherwise record the old one.
    columns_[size_t(logical)].width = newSize;
    if (qz::Field* f = fieldOfColumn(logical))
        sizedByHand_.insert(f->fieldName()); // fitting leaves it to the clerk
    recordWidths();
    footer_->update();
}

// ---------------------------------------------------------------- recording

TQZNDBGrid::LayoutEntry* TQZNDBGrid::entry(const QString& fieldName)
{
    // A missing list and a missing name both give null. Adding an entry can move the list in
    // memory, so a pointer returned from here is good only until the next push_back.
    if (!entries_)
        return nullptr;
    for (LayoutEntry& e : *entries_)
        if (e.fieldName == fieldName)
            return &e;
    return nullptr;
}

// A list that exists but is empty differs from no list at all: recordWidths and recordOrder write
// nothing while entries_ is null, so this call is what lets later changes by the user be kept.
void TQZNDBGrid::ensureEntries()
{
    if (!entries_)
        entries_ = std::make_unique<std::vector<LayoutEntry>>();
}

void TQZNDBGrid::recordWidths()
{
    if (!entries_ || !link_->active() || !colWidthChange_)
        return;
    for (int i = 0; i < int(columns_.size()); ++i) {
        const Column& c = columns_[size_t(i)];
        qz::Field* f = fieldOfColumn(i);
        if (!c.inGrid || !f)
            continue;
        if (LayoutEntry* e = entry(f->fieldName())) {
            // Small shifts do not replace the recorded width, except in narrow columns, where
            // every change counts because it may lead to hiding. From a recorded 20 characters a
            // drag to 21 is ignored and one to 22 is kept; a drag to 8 is kept whatever was there
            // before.
            if (std::abs(charUnits(e->width) - charUnits(c.width)) > 1 || charUnits(c.width) <= 10)
                e->width = QString::number(c.width);
        } else {
            LayoutEntry n;
            n.fieldName = f->fieldName();
            n.width = QString::number(c.width);
            if (SaveOrder)
                n.order = QString::number(positionOf(i));
            entries_->push_back(n);
        }
    }
}

void TQZNDBGrid::recordOrder()
{
    if (!SaveOrder || !entries_)
        return;
    // One moved column shifts all those between its old and new place, so the order of every
    // column in the grid is written anew, not just that of the moved one.
    for (int i = 0; i < int(columns_.size()); ++i) {
        const Column& c = columns_[size_t(i)];
        qz::Field* f = fieldOfColumn(i);
        if (!c.inGrid || !f)
            continue;
        if (LayoutEntry* e = entry(f->fieldName())) {
            e->order = QString::number(positionOf(i));
        } else {
            LayoutEntry n;
            n.fieldName = f->fieldName();
            n.width = QString::number(c.width);
            n.order = QString::number(positionOf(i));
            entries_->push_back(n);
        }
    }
}

// Layout widths are compared in characters of the grid's font.
int TQZNDBGrid::charUnits(const QString& pixels) const { return qz::charsForPixels(pixels.toDouble(), view_->font()); }
int TQZNDBGrid::charUnits(int pixels) const { return qz::charsForPixels(pixels, view_->font()); }

// ---------------------------------------------------------------- statements

QString TQZNDBGrid::table() const
{
    // Only the program's own layout tables are ever named in a statement.
    const QString t = qz::checkedLayoutTable(LayoutTable);
    // A table name cannot be bound as a parameter and is put into the statement's text. A name
    // that is not on the list therefore ends here, before any statement is built with it.
    if (t.isEmpty())
        throw qz::EDatabaseError(QStringLiteral("未知的显示设置表: %1").arg(LayoutTable));
    return t;
}

qz::Params TQZNDBGrid::keys() const
{
    // These three values together pick out one user's layout of one grid. The widget's objectName
    // is part of the key, so renaming the grid in a window cuts it off from the layouts already
    // stored.
    return {{QStringLiteral("USE_ID"), LayoutUserId},
            {QStringLiteral("FORM_NAME"), LayoutFormName},
            {QStringLiteral("DBGRID_NAME"), objectName()}};
}

namespace {
// The leading blank is needed because the text is joined directly to a table name or a SET list.
// It ends inside the WHERE clause, so callers can go on with a further AND or with ORDER BY.
const char* kKeyCondition = " WHERE USE_ID = :USE_ID AND FORM_NAME = :FORM_NAME AND DBGRID_NAME = :DBGRID_NAME";
}

void TQZNDBGrid::LoadLayout()
{
    // A list with entries is kept, since it may already hold changes by the user that are not
    // stored yet. An empty one is read again.
    if (LayoutFormName.isEmpty() || (entries_ && !entries_->empty()))
        return;
    ensureEntries();
    const QString sql = QStringLiteral("SELECT FIELD_WIDTH, FIELD_NAME%1 FROM %2%3 ORDER BY FIELD_NAME")
                            .arg(SaveOrder ? QStringLiteral(", FIELD_ORDER") : QString(), table(),
                                 QLatin1String(kKeyCondition));
    auto q = OpenSql(DataBaseName, sql, keys());
    for (q->first(); !q->eof(); q->next()) {
        const QString name = q->fieldByName(QStringLiteral("FIELD_NAME"))->asString();
        if (name.isEmpty())
            continue;
        LayoutEntry e;
        // The stored copies keep what the table held, while width and order follow the user.
        // SaveLayout compares the two to leave out columns that have not changed.
        e.fieldName = e.storedName = name;
        e.width = e.storedWidth = q->fieldByName(QStringLiteral("FIELD_WIDTH"))->asString();
        if (SaveOrder)
            e.order = e.storedOrder =
                qz::shortestText(ParseMoney(q->fieldByName(QStringLiteral("FIELD_ORDER"))->asString()));
        entries_->push_back(e);
    }
}

void TQZNDBGrid::PrepareGridLayout(TQZQuery& query)
{
    // A large list reads the sums of its footers with its count.
    QStringList summed;
    if (sumListActive_ && fieldsData_)
        for (const TFieldsData& d : *fieldsData_)
            if (d.Footer == QLatin1String("@Sum") && d.Visible)
                summed << d.FieldName;
    query.setTotalsWanted(summed);
    LoadLayout();
    TFieldsDataArray* fd = query.FieldsData();
    // With nothing stored the descriptions keep their own widths and visibility. Going on would be
    // wrong: the last loop hides each column without an entry, which would then be all of them.
    if (!entries_ || entries_->empty() || !fd)
        return;
    if (SaveOrder) {
        // Entries with the same order number keep the sequence they were loaded in, which is by
        // field name when they come from LoadLayout. A plain sort could arrange them differently
        // from one opening to the next.
        std::stable_sort(entries_->begin(), entries_->end(), [](const LayoutEntry& a, const LayoutEntry& b) {
            return ParseMoney(a.order) < ParseMoney(b.order);
        });
        QStringList names;
        for (const LayoutEntry& e : *entries_)
            names << e.fieldName;
        query.setFieldOrder(names);
    }
    for (LayoutEntry& e : *entries_) {
        for (TFieldsData& d : *fd) {
            // Columns the window keeps hidden stay hidden whatever width was stored.
            if (d.FieldName.isEmpty() || d.FieldName != e.fieldName || d.DisplayWidth == -1 || d.DisplayWidth == -2)
                continue;
            if (e.width.toDouble() >= 10) {
                // The entry holds pixels and the description wants characters. At least 1 is set,
                // because a result of 0 would give the column no width and so hide it.
                d.DisplayWidth = std::max(1, charUnits(e.width));
            } else if (isCountedFooter(d.Footer)) {
                d.DisplayWidth = 0;
                d.Visible = true;
            } else {
                // Dragged under 10 pixels: hidden. The entry stays, so closing
                // the window writes the row again and it stays hidden.
                d.DisplayWidth = 0;
                d.Visible = false;
                DeleteFieldLayout(d.FieldName);
            }
        }
    }
    // Once a layout exists it counts as the full list of columns: a described column without an
    // entry is hidden. Entries of columns dragged too narrow are still in the list, and the loop
    // above has dealt with those.
    for (TFieldsData& d : *fd)
        if (!entry(d.FieldName))
            d.Visible = false;
}

void TQZNDBGrid::ApplyLayout()
{
    // A call that follows a finished one does no work and only takes the mark back, so the call
    // after that runs in full again.
    if (layoutApplied_) {
        layoutApplied_ = false;
        return;
    }
    // Both switches are off while the columns are set up, and recordWidths writes nothing in that
    // time. The early return, the catch block and the normal end all go through finish, which puts
    // them back; a new way out of this method has to do the same.
    const bool sums = sumListActive_;
    sumListActive_ = false;
    colWidthChange_ = false;
    buildColumns();
    qz::DataSet* ds = link_->dataSet();
    auto finish = [&] {
        pushColumns();
        sumListActive_ = sums;
        footersDirty_ = true;
        footer_->update();
        layoutApplied_ = true;
        colWidthChange_ = true;
    };
    if (!fieldsData_ || ColumnCount() <= 1 || !ds) {
        finish();
        return;
    }
    // 1. Columns from the field descriptions.
    for (const TFieldsData& d : *fieldsData_) {
        Column* c = column(d.FieldName);
        if (!c)
            continue;
        ds->findFieldExact(d.FieldName)->setDisplayLabel(d.Caption);
        // Both fixed values hide the column. -1 also takes its width away, while -2 leaves the
        // width as it was.
        if (d.DisplayWidth == -1) {
            c->width = 0;
            c->shown = false;
        } else if (d.DisplayWidth == -2) {
            c->shown = false;
        } else {
            c->shown = d.Visible;
        }
        if (d.Footer == QLatin1String("@Sum")) {
            c->footer = TQZFooterKind::Sum;
        } else if (d.Footer == QLatin1String("@Count")) {
            c->footer = TQZFooterKind::Count;
        } else if (!d.Footer.isEmpty()) {
            c->footer = TQZFooterKind::Text;
            c->footerText = d.Footer;
        }
    }
    // 2. The stored visibility.
    if (!LayoutFormName.isEmpty()) {
        try {
            // The table is asked only if LoadLayout has not already filled the list. No more rows
            // are taken than the grid has columns, and a row with an empty name uses up one of
            // these places too.
            if (!entries_ || entries_->empty()) {
                ensureEntries();
                const QString sql = QStringLiteral("SELECT FIELD_WIDTH, FIELD_NAME%1 FROM %2%3 ORDER BY %4")
                                        .arg(SaveOrder ? QStringLiteral(", FIELD_ORDER") : QString(), table(),
                                             QLatin1String(kKeyCondition),
                                             SaveOrder ? QStringLiteral("FIELD_ORDER") : QStringLiteral("FIELD_NAME"));
                auto q = OpenSql(DataBaseName, sql, keys());
                int taken = 0;
                for (q->first(); !q->eof() && taken < ColumnCount(); q->next(), ++taken) {
                    LayoutEntry e;
                    e.fieldName = e.storedName = q->fieldByName(QStringLiteral("FIELD_NAME"))->asString();
                    if (e.fieldName.isEmpty())
                        continue;
                    e.width = e.storedWidth = q->fieldByName(QStringLiteral("FIELD_WIDTH"))->asString();
                    if (SaveOrder)
                        e.order = e.storedOrder =
                            qz::shortestText(ParseMoney(q->fieldByName(QStringLiteral("FIELD_ORDER"))->asString()));
                    entries_->push_back(e);
                }
            }
        } catch (...) {
            // The columns set up so far are shown and the switches restored before the error goes
            // on to the caller, so a failed read leaves a grid with the layout from its
            // descriptions.
            finish();
            throw;
        }
        for (const TFieldsData& d : *fieldsData_) {
            Column* c = column(d.FieldName);
            const LayoutEntry* e = entry(d.FieldName);
            // A description that is not visible is passed over, so a stored width cannot bring
            // such a column back.
            if (!d.Visible || !c || !e)
                continue;
            // The entry decides only on visibility here. Its pixels are not copied, because the
            // width was already set from the field's display width in buildColumns. An entry of 80
            // shows the column; one of 5 hides it, unless its footer is counted.
            if (std::lround(e->width.toDouble()) > 10) {
                c->shown = true;
            } else if (isCountedFooter(d.Footer)) {
                c->shown = true; // width 0: its footer keeps counting
                c->width = 0;
            } else {
                c->shown = false;
                c->width = 0;
            }
        }
    }
    // 3. The fixed hidden columns once more.
    for (const TFieldsData& d : *fieldsData_) {
        Column* c = column(d.FieldName);
        if (!c)
            continue;
        ds->findFieldExact(d.FieldName)->setDisplayLabel(d.Caption);
        // Step 2 can have shown such a column again because of its stored width. Repeating the
        // rule after it makes the fixed values win.
        if (d.DisplayWidth == -1) {
            c->width = 0;
            c->shown = false;
        } else if (d.DisplayWidth == -2) {
            c->shown = false;
        }
    }
    // Fitting needs the final visibility, as hidden columns are left out of it, and has to come
    // before finish, which pushes the widths to the header.
    fitColumnsToContent();
    finish();
}

// The one rule of a list that fits its columns: a column the grid sizes
// itself (none the clerk sized by hand or the user's layout holds) is as
// wide as its caption and what its rows show, up to kFitCapChars, a money
// column as its ledger cells, a date column as a whole date.
bool TQZNDBGrid::fitsItself(int column)
{
    // The data set must be open and columns_ must match its fields; both callers make sure of the
    // open data set first. A column of width 0 is left alone, since fitting it would bring a
    // hidden column back on screen.
    const Column& c = columns_[size_t(column)];
    qz::Field* f = link_->dataSet()->field(column);
    if (!c.inGrid || !c.shown || c.width <= 0 || sizedByHand_.contains(f->fieldName()))
        return false;
    const LayoutEntry* e = entry(f->fieldName());
    // An entry read from the table carries its field name as storedName, so its width belongs to
    // the user and stays. An entry whose storedName is "1" is treated as if there were none.
    return !e || e->storedName == QLatin1String("1");
}

int TQZNDBGrid::neededWidth(int column, int firstRow, int lastRow) const
{
    const QFontMetrics text(view_->font());
    const QFontMetrics caption(view_->horizontalHeader()->font());
    const int margin = 12; // the cell's text insets and the grid line
    qz::Field* f = link_->dataSet()->field(column);
    int need = caption.horizontalAdvance(f->displayLabel()) + margin;
    // A money column depends on its number of cells and not on its rows. With 10 cells and a digit
    // 7 pixels wide it needs 10 * (7 + 4) + 2 = 112 pixels, or more if the caption is wider.
    if (const TFieldsData* money = moneyElement(f))
        return std::max(need, money->MoneyCellCount * (text.horizontalAdvance(QLatin1Char('0')) + 4) + 2);
    // If the last row lies before the first, as with 0 to -1 for an empty list, the loop does not
    // run and the caption, a date or the room for a sum decides.
    int widest = 0;
    for (int r = firstRow; r <= lastRow; ++r)
        widest = std::max(widest, text.horizontalAdvance(model_->index(r, column).data().toString()));
    // A sum runs wider than its rows: room for three more digits, without
    // working the sums out here (the footer does that once, when painted).
    if (columns_[size_t(column)].footer == TQZFooterKind::Sum)
        widest += text.horizontalAdvance(QStringLiteral("000"));
    if (isDateColumn(f))
        widest = std::max(widest, text.horizontalAdvance(QStringLiteral("0000-00-00")));
    // The cap holds for the content only. A caption wider than kFitCapChars characters still gets
    // its full width.
    return std::max(need, std::min(widest + margin, qz::pixelsForChars(kFitCapChars, view_->font())));
}

bool TQZNDBGrid::isDateColumn(const qz::Field* f) const
{
    // The field's own kind comes first. The description's TypeLetter then finds date columns whose
    // field is of another kind, such as dates kept as text.
    if (f->kind() == qz::FieldKind::Date || f->kind() == qz::FieldKind::DateTime)
        return true;
    if (fieldsData_)
        for (const TFieldsData& d : *fieldsData_)
            if (d.FieldName == f->fieldName())
                return d.TypeLetter.trimmed().toUpper() == QLatin1String("D");
    return false;
}

// Sets the width outright, so a column can also become narrower here. widenToRows, which runs
// later while the list is in use, only makes columns wider, so they do not jump back and forth.
void TQZNDBGrid::fitColumnsToContent()
{
    qz::DataSet* ds = link_->dataSet();
    if (!FitToContent || !ds || !ds->active())
        return;
    // Only rows already read: fitting must not read a large list before it paints.
    const int rows = std::min(ds->recordCount() - ds->unreadRows(), kFitRows);
    for (int i = 0; i < int(columns_.size()); ++i)
        if (fitsItself(i))
            columns_[size_t(i)].width = neededWidth(i, 0, rows - 1);
}

void TQZNDBGrid::widenToRows(int firstRow, int lastRow)
{
    qz::DataSet* ds = link_->dataSet();
    if (!FitToContent || !ds || !ds->active() || ds->editing() || int(columns_.size()) != model_->columnCount())
        return;
    // Unread rows follow the ones already read and are left out. With 500 records of which 300 are
    // unread, the last row measured is 199 at most. If a changed row lies beyond that, the range
    // is empty and no row is measured.
    lastRow = std::min(lastRow, ds->recordCount() - ds->unreadRows() - 1);
    bool wider = false;
    for (int i = 0; i < int(columns_.size()); ++i) {
        if (!fitsItself(i))
            continue;
        if (const int need = neededWidth(i, firstRow, lastRow); need > columns_[size_t(i)].width) {
            columns_[size_t(i)].width = need;
            wider = true;
        }
    }
    if (wider)
        pushColumns();
}

void TQZNDBGrid::SaveLayout()
{
    // After a reset the entries still describe the old layout, and writing them would bring back
    // the rows that were just deleted.
    if (LayoutFormName.isEmpty() || resetMark_ || !entries_)
        return;
    // The list is moved out, so a second call finds nothing to store and later drags are no longer
    // recorded until the list is set up again.
    std::unique_ptr<std::vector<LayoutEntry>> list = std::move(entries_);
    if (list->size() < 2)
        return;
    QString t;
    try {
        t = table();
    } catch (...) {
        return;
    }
    const int storedNames = int(std::count_if(list->begin(), list->end(), [](const LayoutEntry& e) {
        return e.storedName != QLatin1String("1");
    }));
    for (const LayoutEntry& e : *list) {
        if (e.fieldName.isEmpty())
            continue;
        // Only an entry that came from the table and is practically unchanged can skip the
        // statements. A stored width of 20 characters that is now 21 is left out if the order is
        // the same. Widths of 10 characters or fewer go on in any case, and that puts back the row
        // PrepareGridLayout deleted for a column dragged narrow.
        if (storedNames > 1 && e.storedName == e.fieldName) {
            const int s = charUnits(e.storedWidth);
            const int c = charUnits(e.width);
            if (std::abs(s - c) <= 1 && c > 10 && (!SaveOrder || e.order == e.storedOrder))
                continue;
        }
        qz::Params p = keys();
        p.insert(QStringLiteral("FIELD_NAME"), e.fieldName);
        try {
            auto q = OpenSql(DataBaseName,
                             QStringLiteral("SELECT FIELD_WIDTH%1 FROM %2%3 AND FIELD_NAME = :FIELD_NAME")
                                 .arg(SaveOrder ? QStringLiteral(", FIELD_ORDER") : QString(), t,
                                      QLatin1String(kKeyCondition)),
                             p);
            // Width and order join the parameters only after the SELECT, whose text does not name
            // them. The INSERT and the UPDATE below need both, the order only with SaveOrder.
            p.insert(QStringLiteral("FIELD_WIDTH"), qlonglong(std::lround(e.width.toDouble())));
            if (SaveOrder)
                p.insert(QStringLiteral("FIELD_ORDER"), qlonglong(std::lround(ParseMoney(e.order))));
            if (q->isEmpty()) {
                ExecSql(DataBaseName,
                        QStringLiteral("INSERT INTO %1 (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME, FIELD_WIDTH%2) "
                                       "VALUES (:USE_ID, :FORM_NAME, :DBGRID_NAME, :FIELD_NAME, :FIELD_WIDTH%3)")
                            .arg(t, SaveOrder ? QStringLiteral(", FIELD_ORDER") : QString(),
                                 SaveOrder ? QStringLiteral(", :FIELD_ORDER") : QString()),
                        p);
                continue;
            }
            const bool sameWidth = q->fieldByName(QStringLiteral("FIELD_WIDTH"))->asString() == e.width;
            const bool sameOrder = !SaveOrder || q->fieldByName(QStringLiteral("FIELD_ORDER"))->asString() == e.order;
            if (sameWidth && sameOrder)
                continue;
            ExecSql(DataBaseName,
                    QStringLiteral("UPDATE %1 SET FIELD_WIDTH = :FIELD_WIDTH%2%3 AND FIELD_NAME = :FIELD_NAME")
                        .arg(t, SaveOrder ? QStringLiteral(", FIELD_ORDER = :FIELD_ORDER") : QString(),
                             QLatin1String(kKeyCondition)),
                    p);
        } catch (...) {
            // One column that cannot be stored does not stop the others.
        }
    }
}

void TQZNDBGrid::DeleteFieldLayout(const QString& fieldName)
{
    if (LayoutFormName.isEmpty())
        return;
    bool ok = false;
    try {
        qz::Params p = keys();
        p.insert(QStringLiteral("FIELD_NAME"), fieldName);
        // A false result and a thrown qz::Error lead to the same message. Exceptions of other
        // types go on to the caller.
        ok = ExecSql(DataBaseName,
                     QStringLiteral("DELETE FROM %1%2 AND FIELD_NAME = :FIELD_NAME").arg(table(), QLatin1String(kKeyCondition)),
                     p);
    } catch (const qz::Error&) {
        ok = false;
    }
    if (!ok)
        ShowPrompt(kDeleteFieldFailed);
}

void TQZNDBGrid::RestoreDefaultLayoutAsk()
{
    if (LayoutFormName.isEmpty() || !AskYesNo(kRestoreAsk))
        return;
    bool ok = false;
    try {
        ok = ExecSql(DataBaseName, QStringLiteral("DELETE FROM %1%2").arg(table(), QLatin1String(kKeyCondition)), keys());
    } catch (const qz::Error&) {
        ok = false;
    }
    if (!ok) {
        ShowPrompt(kRestoreFailed);
        return;
    }
    ShowPrompt(kRestoreDone);
    // From now on SaveLayout returns at once; without the mark, closing the window would write the
    // old entries back. The columns on screen do not change, which is why the message asks the
    // user to open the window again.
    resetMark_ = true;
}

void TQZNDBGrid::ResetLayoutAll()
{
    if (LayoutFormName.isEmpty())
        return;
    bool ok = false;
    try {
        // The condition leaves out USE_ID, so this deletes the layouts of every user for this
        // grid, unlike RestoreDefaultLayoutAsk, which deletes only those under the current user's
        // key. That is why keys() and the shared condition cannot be used.
        ok = ExecSql(DataBaseName,
                     QStringLiteral("DELETE FROM %1 WHERE FORM_NAME = :FORM_NAME AND DBGRID_NAME = :DBGRID_NAME").arg(table()),
                     {{QStringLiteral("FORM_NAME"), LayoutFormName}, {QStringLiteral("DBGRID_NAME"), objectName()}});
    } catch (const qz::Error&) {
        ok = false;
    }
    if (ok) {
        resetMark_ = true;
        layoutApplied_ = false;
    } else {
        ShowPrompt(kRestoreFailed);
    }
    // The entries are dropped even if the delete failed, so the next LoadLayout reads what the
    // table really holds.
    entries_.reset();
}

// ---------------------------------------------------------------- footers

void TQZNDBGrid::SetSumListActive(bool on)
{
    // PrepareGridLayout asks the query for totals only while this is on, so it has to be set
    // before that call if the sums are to come along with the list.
    sumListActive_ = on;
    footer_->setVisible(on);
    footersDirty_ = true;
    footer_->update();
}

TQZFooterKind TQZNDBGrid::FooterKind(const QString& fieldName) const
{
    const Column* c = column(fieldName);
    return c ? c->footer : TQZFooterKind::None;
}

void TQZNDBGrid::RecalcFooters()
{
    qz::DataSet* ds = link_->dataSet();
    // Sums that followed every row change since the last pass are current.
    if (!footersDirty_ && ds && footerVersion_ == ds->rowsVersion() && footerValues_.size() == columns_.size()) {
        footer_->update();
        return;
    }
    // A full pass starts from nothing: values, items, waiting fields and the summer are all
    // replaced. rowChanged relies on this when it gives up halfway through an adjustment.
    footerValues_.assign(columns_.size(), std::nullopt);
    footerItems_.clear();
    footerPending_.clear();
    summer_ = qz::FooterSummer(); // one running precision for every item and row
    footersDirty_ = false;
    footerVersion_ = ds ? ds->rowsVersion() : 0;
    if (!ds || !ds->active() || int(columns_.size()) != ds->fieldCount()) {
        footer_->update();
        return;
    }
    for (int i = 0; i < int(columns_.size()); ++i) {
        const Column& c = columns_[size_t(i)];
        // Hidden columns take part as long as they are in the grid. A count needs no running sum
        // and gets -1 as its item, which the loops below use to pass it over.
        if (c.inGrid && (c.footer == TQZFooterKind::Sum || c.footer == TQZFooterKind::Count))
            footerItems_.push_back({i, c.footer == TQZFooterKind::Sum ? summer_.addItem() : -1});
    }
    // The sums come from the list's statement as long as no row changed
    // since it opened. While rows are unread a calculated column's sum
    // waits for them; once all are read, what the statement did not add up
    // is added from the rows.
    std::vector<int> summed;
    for (const FooterItem& it : footerItems_)
        if (it.sumItem >= 0)
            summed.push_back(it.field);
    std::vector<std::optional<double>> totals;
    const auto fromStatement = [&] { return !summed.empty() && ds->statementTotals(summed, totals); };
    // Adds what the statement told; gives the items it did not tell.
    const auto addTold = [&] {
        std::vector<FooterItem> untold;
        size_t k = 0;
        for (const FooterItem& it : footerItems_) {
            if (it.sumItem < 0)
                continue;
            // The totals stand in the order of summed, which holds sums only, so the index moves
            // on only for a sum. With a count, sum A and sum B, totals[0] belongs to A and
            // totals[1] to B.
            if (const std::optional<double>& t = totals[k++])
                summer_.add(it.sumItem, qz::displayFloat(*t));
            else
                untold.push_back(it);
        }
        return untold;
    };
    if (ds->unreadRows() > 0) {
        // A list with unread rows can get by without reading them if it has no sums or the
        // statement supplies totals. Columns the statement did not tell are marked as waiting and
        // show no figure. Only when the statement tells nothing are all the rows fetched.
        if (summed.empty() || fromStatement()) {
            for (const FooterItem& it : addTold())
                footerPending_.insert(it.field);
            storeFooterValues();
            return;
        }
        ds->fetchAll();
    }
    // Without totals from the statement each sum gets an empty place, so addTold returns all of
    // them as untold and the rows below supply them.
    if (!fromStatement())
        totals.assign(summed.size(), std::nullopt);
    const std::vector<FooterItem> fromRows = addTold();
    // The rows as stored: a record being edited counts once it is posted.
    const int rows = fromRows.empty() ? 0 : ds->recordCount();
    // The rows are gone through only if some sum still needs them. Null values are skipped and add
    // nothing.
    for (int r = 0; r < rows; ++r)
        for (const FooterItem& it : fromRows)
            if (const QVariant v = ds->storedValueAt(r, it.field); !v.isNull())
                summer_.add(it.sumItem, qz::Field::textOf(ds->field(it.field)->kind(), v));
    storeFooterValues();
}

void TQZNDBGrid::storeFooterValues()
{
    const int rows = link_->dataSet()->recordCount();
    // A sum of no rows is no figure: its footer stays empty; a count says 0.
    for (const FooterItem& it : footerItems_)
        footerValues_[size_t(it.field)] = it.sumItem < 0                      ? std::optional<double>(double(rows))
                                          : rows == 0 || footerPending_.contains(it.field) ? std::nullopt
                                                                              : std::optional<double>(summer_.value(it.sumItem));
    footer_->update();
}

void TQZNDBGrid::rowChanged(qz::DataEvent e, int row)
{
    qz::DataSet* ds = link_->dataSet();
    // Only the next change after a complete pass can be followed.
    if (footersDirty_ || !ds || ds->rowsVersion() != footerVersion_ + 1 || footerValues_.size() != columns_.size()) {
        dataChanged();
        return;
    }
    auto textOf = [&](int field, const QVariant& v) { return qz::Field::textOf(ds->field(field)->kind(), v); };
    bool exact = true;
    for (const FooterItem& it : footerItems_) {
        if (it.sumItem < 0 || footerPending_.contains(it.field))
            continue;
        // A changed row first takes its old value out and then adds the new one. An inserted row
        // has only the second half and a removed row only the first. If the old value is not
        // known, or the summer cannot do the step exactly, the adjustment is given up.
        if (e != qz::DataEvent::RowInserted) {
            const std::optional<QVariant> old = ds->valueBefore(it.field);
            exact = old && (old->isNull() || summer_.removeExact(it.sumItem, textOf(it.field, *old)));
        }
        if (exact && e != qz::DataEvent::RowRemoved) {
            const QVariant now = ds->storedValueAt(row, it.field);
            exact = now.isNull() || summer_.addExact(it.sumItem, textOf(it.field, now));
        }
        if (!exact)
            break;
    }
    // Some items may already be adjusted at this point while others are not. That does no harm,
    // because dataChanged marks the footers dirty and the next pass starts with a fresh summer.
    if (!exact) {
        dataChanged();
        return;
    }
    footerVersion_ = ds->rowsVersion();
    storeFooterValues();
}

void TQZNDBGrid::rowsRead()
{
    // The sums that waited for the rows take a whole pass now.
    if (!footerPending_.isEmpty())
        dataChanged();
}

void TQZNDBGrid::ensureFooters() const
{
    const qz::DataSet* ds = link_->dataSet();
    // Footer values are a cache, so const callers may renew them, hence the cast. Comparing the
    // versions also catches row changes that did not reach rowChanged.
    if (footersDirty_ || footerValues_.size() != columns_.size() || (ds && footerVersion_ != ds->rowsVersion()))
        const_cast<TQZNDBGrid*>(this)->RecalcFooters();
}

std::optional<double> TQZNDBGrid::FooterValue(const QString& fieldName) const
{
    qz::DataSet* ds = link_->dataSet();
    qz::Field* f = ds && ds->active() ? ds->findFieldExact(fieldName) : nullptr;
    if (!f)
        return std::nullopt;
    ensureFooters();
    // A waiting sum has no value yet, and a caller of this method wants the real one. The second
    // ensureFooters does a new pass once reading the rows has marked the footers dirty, as
    // rowsRead does while a sum is waiting.
    if (footerPending_.contains(f->index())) {
        ds->fetchAll(); // what is asked for is the sum over every row
        ensureFooters();
    }
    return size_t(f->index()) < footerValues_.size() ? footerValues_[size_t(f->index())] : std::nullopt;
}

QString TQZNDBGrid::FooterText(const QString& fieldName) const { return footerText(fieldName, true); }

QString TQZNDBGrid::FooterTextShown(const QString& fieldName) const { return footerText(fieldName, false); }

QString TQZNDBGrid::footerText(const QString& fieldName, bool readAll) const
{
    const Column* c = column(fieldName);
    if (!c)
        return {};
    switch (c->footer) {
    case TQZFooterKind::Text: return c->footerText;
    case TQZFooterKind::Sum:
    case TQZFooterKind::Count: {
        std::optional<double> v;
        const qz::Field* f = link_->active() ? link_->dataSet()->findFieldExact(fieldName) : nullptr;
        // The two public variants differ only here. With readAll a waiting sum is completed
        // through FooterValue; otherwise it is taken as it stands, and a sum still waiting gives
        // an empty text.
        if (readAll) {
            v = FooterValue(fieldName);
        } else if (f) {
            ensureFooters();
            v = size_t(f->index()) < footerValues_.size() ? footerValues_[size_t(f->index())] : std::nullopt;
        }
        if (!v)
            return {};
        // A sum is shown with the decimals of its column's values.
        return qz::displayFloat(*v, f && c->footer == TQZFooterKind::Sum ? f->shownDecimals() : -1);
    }
    default: return {};
    }
}

// ---------------------------------------------------------------- drawing and focus

void whiteOnActiveCaption(TQZCellAttr& cell)
{
    // This works only after the brush colour has been set, and only if it is exactly the active
    // caption colour; other cells keep their text colour.
    if (cell.brushColor == qz::toQColor(qz::clActiveCaption))
        cell.textColor = Qt::white;
}

void TQZNDBGrid::paintCell(QPainter& p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    qz::Field* f = fieldOfColumn(index.column());
    const bool selected = option.state & QStyle::State_Selected;
    TQZCellAttr attr{option.font, option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text),
                     selected ? option.palette.color(QPalette::Highlight) : RowColour(index.row()), index.row()};
    // The handler is called once the colours for selection and stripes are filled in, so it can
    // replace those of a selected row as well. The painting below uses only what it leaves in
    // attr.
    if (OnApplyCellAttr)
        OnApplyCellAttr(const_cast<TQZNDBGrid*>(this), f, attr, option.state);
    p.save();
    p.setFont(attr.font);
    p.setBrush(attr.brushColor);
    p.fillRect(option.rect, attr.brushColor);
    if (const TFieldsData* money = moneyElement(f)) {
        // The ledger cell needs the plain number and not the display text. A null value is handed
        // on as nullopt, so it stays apart from an amount of 0.
        const QVariant v = index.data(Qt::EditRole);
        qz::paintLedgerCell(p, option.rect, v.isNull() ? std::nullopt : std::optional<double>(v.toDouble()),
                        money->MoneyCellCount, attr.textColor);
    } else {
        const QString text = index.data(Qt::DisplayRole).toString();
        // Only the horizontal part of the model's alignment is used, and left if it names none.
        // The text itself is placed at the top of the cell.
        const int align = index.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask;
        const QRect r = option.rect.adjusted(2, 2, -3, 0);
        p.setClipRect(option.rect);
        p.setPen(attr.textColor);
        p.drawText(r, (align ? align : Qt::AlignLeft) | Qt::AlignTop, text);
    }
    p.restore();
}

bool TQZNDBGrid::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == view_) {
        if (e->type() == QEvent::FocusIn && FocusColorChange) {
            // The colour is saved at the moment the focus arrives, so FocusOut returns to whatever
            // SetColours or others had set by then and not to a fixed default.
            savedColor_ = qz::widgetColor(view_);
            qz::setWidgetColor(view_, ColorOnFocus);
        } else if (e->type() == QEvent::FocusOut && FocusColorChange) {
            qz::setWidgetColor(view_, savedColor_);
        }
    } else if (watched == view_->viewport() && e->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton && RestoreOnRightClick) {
            qz::guarded([this] { RestoreDefaultLayoutAsk(); });
            // The press counts as handled, so the view does not see it and a right click does not
            // change the current row.
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}
