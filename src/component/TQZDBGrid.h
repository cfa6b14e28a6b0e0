#pragma once
// The framework's plain data grid: memo fields as one-line excerpts, picture
// fields as pictures, and a pop-up with the whole memo or picture when such
// a cell is clicked.
#include "QZDataSetModel.h"
#include "QZFrameworkLinks.h"
#include "QZRules.h"
#include "TQZNDBGrid.h"

#include <QDialog>
#include <QTableView>

#include <memory>

class QLabel;
class TQZDBMemo;

// The one pop-up window for memos and pictures of the whole program.
class TFormMemo : public QDialog {
    Q_OBJECT
public:
    static TFormMemo& instance();
    TQZDBMemo* DBMemo1 = nullptr;
    QLabel* DBImage1 = nullptr;
    // Shows the picture held in a field (empty when the field is empty).
    void showPicture(qz::Field* f);
    // The picture shown is that of `field` on the record `source` stands on,
    // as the record moves; no source: none.
    void bindPicture(qz::DataSource* source, const QString& field);

private:
    explicit TFormMemo(QWidget* parent = nullptr);
    qz::FieldDataLink pictureLink_;
};

// Raised for each data cell with a field once its text is drawn.
using TDrawDataCellEvent = std::function<void(QObject* sender, QPainter& canvas, const QRect& rect, qz::Field* field,
                                              QStyle::State state)>;

class TQZDBGrid : public QTableView, public IQZGrid {
    Q_OBJECT
public:
    explicit TQZDBGrid(QWidget* parent = nullptr);
    ~TQZDBGrid() override;

    void SetDataSource(qz::DataSource* s);
    qz::DataSource* DataSource() const;
    void SetFieldsData(TFieldsDataArray* a) { fieldsData_ = a; }
    bool MemoEditable = true;
    qz::TColor ColorOnFocus = qz::clAqua;
    bool FocusColorChange = false;
    TApplyCellAttrEvent OnApplyCellAttr;
    TDrawDataCellEvent OnDrawDataCell;

    // The memo excerpt: the text cut to fit before a trailing "...".
    static QString memoExcerpt(const QString& text, const QFontMetrics& fm, int cellWidth);

    // IQZGrid
    QWidget* gridWidget() override { return this; }
    void ApplyFieldsData() override;
    bool LayoutApplied() const override { return applied_; }
    void SetLayoutApplied(bool a) override { applied_ = a; }
    void PrepareGridLayout(TQZQuery&) override {}
    void ApplyLayout() override {}
    void SetColWidthChange(bool) override {}
    bool SumListActive() const override { return false; }
    void RecalcFooters() override {}

    qz::DataSetModel* model() const { return model_; }
    void paintCell(QPainter& p, const QStyleOptionViewItem& option, const QModelIndex& index);
    void cellClicked(const QModelIndex& index);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    class Link;
    void dataSetClosed();
    qz::DataSetModel* model_ = nullptr;
    std::unique_ptr<Link> link_;
    TFieldsDataArray* fieldsData_ = nullptr;
    bool applied_ = false;
    bool shownPopup_ = false;
    qz::TColor savedColor_ = qz::clWhite;
};
