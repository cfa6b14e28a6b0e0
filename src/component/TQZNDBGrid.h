#pragma once
// The data grid of every list, pick and statistics window: captions, hidden
// columns and footers from the window's field descriptions, per-user column
// layouts in a layout table, footer sums, ledger cells for money columns and
// the 100-row full display. It draws through an item model over the data
// set; no widget is made per cell.
#include "QZDataSetModel.h"
#include "QZEditSupport.h"
#include "QZFrameworkLinks.h"
#include "QZLedger.h"
#include "QZRules.h"

#include <QFont>
#include <QSet>
#include <QStyle>
#include <QTableView>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TQZNDBGrid;

namespace qz {
class GridFooter;
class GridView;
class GridLink;
} // namespace qz

// What a cell-attribute handler may change before a cell is drawn.
struct TQZCellAttr {
    QFont font;
    QColor textColor;
    QColor brushColor;
    int row = -1; // the data-set row drawn (-1: not known)
};
// A cell drawn on the active-caption colour (a grid coloured so) takes white
// text, whatever colour its row gave it.
void whiteOnActiveCaption(TQZCellAttr& cell);
using TApplyCellAttrEvent = std::function<void(QObject* sender, qz::Field* field, TQZCellAttr& canvas, QStyle::State state)>;

enum class TQZFooterKind { None, Sum, Count, Text };

// The colours a window gives its grid; what it leaves unset keeps the style's.
struct TQZGridColours {
    std::optional<qz::TColor> background; // the cells
    std::optional<qz::TColor> evenRows;   // the second, fourth, ... row
    std::optional<qz::TColor> fixed;      // the captions and the indicator
    std::optional<qz::TColor> footer;     // the footer row
};

class TQZNDBGrid : public QWidget, public IQZGrid {
    Q_OBJECT
public:
    // One remembered column of the user's layout; widths and orders are
    // decimal texts, the stored values "1" for an entry the grid made itself.
    struct LayoutEntry {
        QString fieldName;
        QString width;
        QString order;
        QString storedWidth = QStringLiteral("1");
        QString storedOrder = QStringLiteral("1");
        QString storedName = QStringLiteral("1");
    };

    explicit TQZNDBGrid(QWidget* parent = nullptr);
    ~TQZNDBGrid() override;

    void SetDataSource(qz::DataSource* source);
    qz::DataSource* DataSource() const;
    void SetFieldsData(TFieldsDataArray* a) { fieldsData_ = a; }
    TFieldsDataArray* FieldsData() const { return fieldsData_; }

    // Public fields set by the windows before their query opens.
    QString LayoutFormName;
    QString LayoutTable;
    QString LayoutUserId;
    QString DataBaseName;
    bool SaveOrder = false;
    bool FullRows = false;
    qz::TColor ColorOnFocus = qz::clAqua;
    bool FocusColorChange = false;
    // A right click asks to restore the default layout (every window wants it).
    bool RestoreOnRightClick = true;
    // Columns as wide as their caption and what they show (the first rows,
    // room for a sum, a money column's ledger cells, a whole date), up to
    // kFitCapChars, where neither the user's layout nor the clerk's hand sized
    // them: the busy lists, whose definition widths would push their key
    // columns off a 1024 screen. The rows stored through the list (a bill
    // saved, approved or changed) and the list read again widen them further.
    bool FitToContent = false;
    static constexpr int kFitCapChars = 24;
    static constexpr int kFitRows = 100;
    TApplyCellAttrEvent OnApplyCellAttr;

    // The layout.
    void LoadLayout();
    void ApplyLayout() override;
    void SaveLayout();
    void DeleteFieldLayout(const QString& fieldName);
    void RestoreDefaultLayoutAsk();
    void ResetLayoutAll();
    void PrepareGridLayout(TQZQuery& query) override;
    bool LayoutApplied() const override { return layoutApplied_; }
    void SetLayoutApplied(bool applied) override { layoutApplied_ = applied; }
    void SetColWidthChange(bool on) override { colWidthChange_ = on; }
    bool ColWidthChange() const { return colWidthChange_; }
    bool ResetMark() const { return resetMark_; }
    const std::vector<LayoutEntry>* Entries() const { return entries_.get(); }

    // Footers.
    bool SumListActive() const override { return sumListActive_; }
    void SetSumListActive(bool on);
    void RecalcFooters() override;
    TQZFooterKind FooterKind(const QString& fieldName) const;
    // The footer text of a field's column (sums in their shortest form).
    QString FooterText(const QString& fieldName) const;
    std::optional<double> FooterValue(const QString& fieldName) const;
    // As the footer row shows it now: the sum of a calculated column of a
    // list still being read shows once its rows are read (FooterText reads
    // them at once).
    QString FooterTextShown(const QString& fieldName) const;

    // Columns: the data set's visible fields.
    int ColumnCount() const;
    QStringList ColumnFields() const;     // in display order
    int ColumnWidth(const QString& fieldName) const;
    bool ColumnShown(const QString& fieldName) const;
    // As the user's drag would: resize or move a column (by display position).
    void ResizeColumnByUser(const QString& fieldName, int width);
    void MoveColumnByUser(int from, int to);

    QTableView* view() const;
    qz::DataSetModel* model() const { return model_; }
    QWidget* footer() const;

    // The window's colours of cells, rows, captions and footer.
    void SetColours(const TQZGridColours& colours);
    // The background of the data-set row `row` (its own tint aside).
    QColor RowColour(int row) const;

    // IQZGrid
    QWidget* gridWidget() override { return this; }
    void ApplyFieldsData() override {}

    // For the view and the footer.
    const TFieldsData* moneyElement(const qz::Field* f) const;
    qz::Field* fieldOfColumn(int logical) const;
    void paintCell(QPainter& p, const QStyleOptionViewItem& option, const QModelIndex& index) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    int charUnits(const QString& pixels) const;
    int charUnits(int pixels) const;
    friend class qz::GridLink;
    struct Column {
        bool inGrid = false; // the field is visible: the grid has a column for it
        bool shown = true;
        int width = 64;
        TQZFooterKind footer = TQZFooterKind::None;
        QString footerText;
    };
    void dataOpened();
    void dataChanged();
    void buildColumns();
    void fitColumnsToContent();
    bool fitsItself(int column);
    int neededWidth(int column, int firstRow, int lastRow) const;
    bool isDateColumn(const qz::Field* f) const;
    void widenToRows(int firstRow, int lastRow);
    void pushColumns();
    Column* column(const QString& fieldName);
    const Column* column(const QString& fieldName) const;
    int positionOf(int logical) const;
    void recordWidths();
    void recordOrder();
    LayoutEntry* entry(const QString& fieldName);
    void ensureEntries();
    QString table() const;
    qz::Params keys() const;
    void ensureFooters() const;
    void storeFooterValues();
    // Follows one row change in the footer sums (a full pass when it cannot).
    void rowChanged(qz::DataEvent e, int row);
    void rowsRead();
    QString footerText(const QString& fieldName, bool readAll) const;
    void onSectionResized(int logical, int oldSize, int newSize);

    qz::GridView* view_ = nullptr;
    qz::DataSetModel* model_ = nullptr;
    qz::GridFooter* footer_ = nullptr;
    std::unique_ptr<qz::GridLink> link_;
    TFieldsDataArray* fieldsData_ = nullptr;
    std::vector<Column> columns_; // by field position (model column)
    QSet<QString> sizedByHand_;   // fields whose columns the clerk resized
    std::unique_ptr<std::vector<LayoutEntry>> entries_;
    bool layoutApplied_ = false;
    bool colWidthChange_ = false;
    bool resetMark_ = false;
    bool sumListActive_ = false;
    bool programmatic_ = false;
    qz::TColor savedColor_ = qz::clWhite;
    std::optional<QColor> evenRows_;
    // Footers: the sums in whole units, and the data set's row count they
    // reflect; each row change then moves them without a pass over the rows.
    struct FooterItem {
        int field;
        int sumItem; // -1 for a count
    };
    mutable bool footersDirty_ = true;
    mutable std::vector<std::optional<double>> footerValues_; // by field position
    std::vector<FooterItem> footerItems_;
    QSet<int> footerPending_; // fields whose sums wait for the rows of a list still being read
    qz::FooterSummer summer_;
    quint64 footerVersion_ = 0;
};
