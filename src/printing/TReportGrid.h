#pragma once
// The widget of a report grid: paints the page, the margin marks, the cells
// and the selection marks at the grid's zoom, and turns the mouse into
// selections, row and column drags and an in-place text editor.
#include "TReportControl.h"

#include <QPointer>
#include <QTextEdit>
#include <QWidget>

#include <memory>
#include <vector>

class TReportGrid : public QWidget, public TReportView {
    Q_OBJECT
public:
    static constexpr int kEdgeGrip = 3;          // units from a cell's right or bottom edge that start a drag
    static constexpr int kMinEditWidth = 10;     // the editor opens on wider cells only
    static constexpr int kMaxEditLength = 3000;  // characters a cell's text holds

    explicit TReportGrid(QWidget* parent = nullptr);
    ~TReportGrid() override;

    TReportControl& Control() { return control_; }
    const TReportControl& Control() const { return control_; }

    void SetZoom(int percent) { control_.SetZoom(percent); }
    // Closes the in-place editor when it is open (the text was taken on every change).
    void CloseEditor();
    // The in-place editor while it is open, else null.
    QTextEdit* Editor() const { return editor_; }
    // The drag guide line while a border is dragged: its position in units, -1 otherwise.
    int DragGuide() const;

    // ---- TReportView
    void InvalidateRect(const TRect& rect) override;
    void InvalidateAll() override;
    void InvertRect(const TRect& rect) override;
    void WindowSizeChanged(int width, int height) override;

signals:
    // After a press has done its work (the selection or the drag ends on the
    // release), then the release itself.
    void MouseDown(QPoint point, Qt::KeyboardModifiers modifiers);
    void MouseUp(QPoint point);
    // The user changed the template: typed into a cell or dragged a border.
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Drag;
    QPoint toUnits(QPoint pixels) const;
    QRect toPixels(const TRect& rect) const;
    void openEditor(TReportCell* cell);
    void editorChanged();
    void takeEditorText();
    void destroyEditor();
    void startBorderDrag(QPoint p);
    void boundDrag(QPoint p);
    void endBorderDrag();
    void startAreaSelect(QPoint p, bool shiftOnly);
    void extendAreaSelect(QPoint p, bool shiftOnly);
    void updateGuide();

    TReportControl control_;
    QPointer<QTextEdit> editor_;
    std::unique_ptr<Drag> drag_;
    QPoint pressPoint_;
    Qt::KeyboardModifiers pressModifiers_;
    bool pressed_ = false; // a press at zoom 100 whose release ends a selection or drag
};
