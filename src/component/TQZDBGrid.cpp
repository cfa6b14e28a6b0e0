/*
 * Draws a data set as a table and opens a shared pop-up for memo and picture cells. The delegate
 * sends each cell to paintCell, which applies the column layout if that is still due, lets the
 * handlers change or add to the drawing, then draws memos and pictures last. A click moves the
 * data set to the clicked row before the pop-up is bound, since the pop-up follows the current
 * record. When the data set closes, Link has the grid forget its layout and release the pop-up.
 */
#include "TQZDBGrid.h"

#include "QZCharWidths.h"
#include "TQZDBMemo.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStackedLayout>
#include <QStyledItemDelegate>

namespace {

bool isMemo(const qz::Field* f) { return f && f->kind() == qz::FieldKind::Memo; }
bool isPicture(const qz::Field* f) { return f && f->kind() == qz::FieldKind::Blob; }

// Painting goes back to the grid, which holds the model, the layout state and the handlers.
class PlainGridDelegate : public QStyledItemDelegate {
public:
    PlainGridDelegate(TQZDBGrid* g) : QStyledItemDelegate(g), grid(g) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        grid->paintCell(*p, option, index);
    }
    TQZDBGrid* grid;
};

} // namespace

// ---------------------------------------------------------------- pop-up

TFormMemo& TFormMemo::instance()
{
    static QPointer<TFormMemo> form;
    // QPointer turns null if the window is destroyed, so the next call builds a new one instead of
    // using a dead pointer.
    if (!form)
        form = new TFormMemo();
    return *form;
}

TFormMemo::TFormMemo(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormMemo"));
    // Closing merely hides the window, so the pointers to its memo and label stay valid for the
    // next click.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* stack = new QStackedLayout(this);
    // StackAll lets both widgets be visible at once, so cellClicked hides one and shows the other
    // itself.
    stack->setStackingMode(QStackedLayout::StackAll);
    DBMemo1 = new TQZDBMemo(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBImage1 = new QLabel(this);
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    DBImage1->setScaledContents(true);
    stack->addWidget(DBMemo1);
    stack->addWidget(DBImage1);
    resize(461, 161);
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    pictureLink_.OnDataChange = [this] { showPicture(pictureLink_.active() ? pictureLink_.field() : nullptr); };
}

void TFormMemo::bindPicture(qz::DataSource* source, const QString& field)
{
    pictureLink_.setFieldName(field);
    pictureLink_.setDataSource(source);
    // Shown directly as well, so the label is right even if binding raised no change; a null
    // source gives a null field and empties it.
    showPicture(source && pictureLink_.active() ? pictureLink_.field() : nullptr);
}

void TFormMemo::showPicture(qz::Field* f)
{
    // Stays null for an empty field or data that cannot be loaded, which clears the previous
    // picture.
    QPixmap pm;
    if (f && !f->isNull())
        pm.loadFromData(f->value().toByteArray());
    DBImage1->setPixmap(pm);
}

// ---------------------------------------------------------------- grid

class TQZDBGrid::Link : public qz::DataLink {
public:
    explicit Link(TQZDBGrid& g) : grid(g) {}
    void activeChanged() override
    {
        if (!active())
            grid.dataSetClosed();
    }
    TQZDBGrid& grid;
};

TQZDBGrid::TQZDBGrid(QWidget* parent) : QTableView(parent), link_(std::make_unique<Link>(*this))
{
    model_ = new qz::DataSetModel(this);
    setModel(model_);
    setItemDelegate(new PlainGridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->hide();
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        qz::guarded([&] { cellClicked(i); });
    });
}

TQZDBGrid::~TQZDBGrid() = default;

void TQZDBGrid::SetDataSource(qz::DataSource* s)
{
    // Model and link must have the same source: the model supplies the cells, the link the data
    // set that clicks move and whose closing is noticed.
    model_->setSource(s);
    link_->setDataSource(s);
}

qz::DataSource* TQZDBGrid::DataSource() const { return link_->dataSource(); }

void TQZDBGrid::ApplyFieldsData()
{
    // Runs once per opening: applied_ stays true until the data set closes or SetLayoutApplied
    // resets it.
    if (applied_ || !fieldsData_)
        return;
    applied_ = true;
    for (const TFieldsData& d : *fieldsData_) {
        // A model with at most one column keeps its default layout.
        if (model_->columnCount() <= 1)
            break;
        for (int c = 0; c < model_->columnCount(); ++c) {
            qz::Field* f = model_->fieldAt(c);
            if (!f || f->fieldName() != d.FieldName)
                continue;
            f->setDisplayLabel(d.Caption);
            // A DisplayWidth of 10 gives room for 10 characters in the grid's font; -1 gives 200
            // pixels, but just in a grid tagged 100. Other values leave the width as it was.
            if (d.Visible && d.DisplayWidth > 0)
                setColumnWidth(c, qz::pixelsForChars(d.DisplayWidth, font()));
            else if (d.Visible && d.DisplayWidth == -1 && qz::tagOf(this) == 100)
                setColumnWidth(c, 200);
            setColumnHidden(c, !d.Visible);
            break;
        }
    }
    // The labels were changed on the fields, behind the model's back, so the header has to be told
    // to redraw.
    emit model_->headerDataChanged(Qt::Horizontal, 0, std::max(0, model_->columnCount() - 1));
}

QString TQZDBGrid::memoExcerpt(const QString& text, const QFontMetrics& fm, int cellWidth)
{
    // With a cell 100 wide and dots 12 wide, room is 100 - 12 - 2 = 86, and characters are cut
    // until the text is narrower than that. In a cell of 10 the lower bound of 2 applies, which
    // leaves little more than the dots.
    const int room = std::max(2, cellWidth - fm.horizontalAdvance(QStringLiteral("...")) - 2);
    QString rest = text.left(text.size() - 1);
    while (!rest.isEmpty() && fm.horizontalAdvance(rest) >= room)
        rest.chop(1);
    return rest + QStringLiteral("...");
}

void TQZDBGrid::paintCell(QPainter& p, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!applied_)
        ApplyFieldsData();
    qz::Field* f = model_->fieldAt(index.column());
    const bool selected = option.state & QStyle::State_Selected;
    // Filled with the normal font and colours first, so a handler needs to change just what
    // differs.
    TQZCellAttr attr{option.font, option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text),
                     selected ? option.palette.color(QPalette::Highlight) : palette().color(QPalette::Base)};
    if (OnApplyCellAttr)
        OnApplyCellAttr(this, f, attr, option.state);
    p.save();
    p.fillRect(option.rect, attr.brushColor);
    p.setFont(attr.font);
    p.setPen(attr.textColor);
    p.setClipRect(option.rect);
    if (!isMemo(f) && !isPicture(f)) {
        const int align = index.data(Qt::TextAlignmentRole).toInt();
        p.drawText(option.rect.adjusted(2, 0, -3, 0), align ? align : int(Qt::AlignLeft | Qt::AlignVCenter),
                   index.data(Qt::DisplayRole).toString());
    }
    if (OnDrawDataCell && f) {
        // The inner save and restore keep a handler's pen, font or clipping out of the drawing
        // that follows.
        p.save();
        OnDrawDataCell(this, p, option.rect, f, option.state);
        p.restore();
    }
    // A memo's excerpt and a picture are drawn over the cell, as the column draws them.
    if (isMemo(f)) {
        // The second fill covers what OnDrawDataCell drew in a memo cell; the picture branch does
        // the same.
        p.fillRect(option.rect, attr.brushColor);
        const QString text = index.data(Qt::DisplayRole).toString();
        p.drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   memoExcerpt(text, QFontMetrics(attr.font), option.rect.width()));
    } else if (isPicture(f)) {
        p.fillRect(option.rect, attr.brushColor);
        QPixmap pm;
        const QVariant v = index.data(Qt::EditRole);
        if (!v.isNull() && pm.loadFromData(v.toByteArray()))
            p.drawPixmap(option.rect, pm);
    }
    p.restore();
}

void TQZDBGrid::cellClicked(const QModelIndex& index)
{
    qz::DataSet* ds = link_->dataSet();
    qz::Field* f = model_->fieldAt(index.column());
    if (!ds || !ds->active() || !(isMemo(f) || isPicture(f)))
        return;
    // The pop-up shows the record the source stands on, so the clicked row must become current
    // first. Rows and record numbers are compared directly, without an offset.
    if (ds->recNo() != index.row())
        ds->setRecNo(index.row());
    TFormMemo& form = TFormMemo::instance();
    form.setWindowTitle(f->displayLabel());
    if (isPicture(f)) {
        form.DBMemo1->hide();
        form.bindPicture(link_->dataSource(), f->fieldName());
        form.DBImage1->show();
    } else {
        // Text typed for the previous memo goes into its record first.
        if (form.DBMemo1->DataSource() && form.DBMemo1->binding().modified()) {
            form.DBMemo1->binding().beginEdit();
            form.DBMemo1->UpdateRecord();
        }
        form.DBImage1->hide();
        // Unbinds the picture, so the hidden label does not load an image at each move of the
        // record.
        form.bindPicture(nullptr, {});
        form.DBMemo1->SetDataSource(link_->dataSource());
        form.DBMemo1->SetDataField(f->fieldName());
        form.DBMemo1->setFont(font());
        form.DBMemo1->setEnabled(MemoEditable);
        form.DBMemo1->show();
    }
    // Remembers that this grid opened the pop-up, so that closing a data set whose grid never did
    // leaves the window alone.
    shownPopup_ = true;
    form.show();
}

void TQZDBGrid::dataSetClosed()
{
    applied_ = false;
    if (!shownPopup_)
        return;
    shownPopup_ = false;
    TFormMemo& form = TFormMemo::instance();
    // Both bindings are dropped before closing, as the hidden window lives on after the data set
    // has closed.
    form.DBMemo1->SetDataSource(nullptr);
    form.bindPicture(nullptr, {});
    form.close();
}

void TQZDBGrid::focusInEvent(QFocusEvent* e)
{
    if (FocusColorChange) {
        // Read at each entry, so leaving restores the colour the grid had just before it gained
        // focus.
        savedColor_ = qz::widgetColor(this);
        qz::setWidgetColor(this, ColorOnFocus);
    }
    QTableView::focusInEvent(e);
}

void TQZDBGrid::focusOutEvent(QFocusEvent* e)
{
    if (FocusColorChange)
        qz::setWidgetColor(this, savedColor_);
    QTableView::focusOutEvent(e);
}
