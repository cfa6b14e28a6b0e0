#pragma once
// The shape of a list window over a code tree: the tree on the left, loaded
// one level at a time; on the right the caption label, the grid with its saved
// layouts and a strip of side buttons that wraps on a narrow window. It keeps
// the selected node, the find condition, the caption and the sort order, and
// reads the rows once per node: selecting the node already shown runs nothing.
// The window states the rest: its statement, its columns and its commands.
#include "QZCodeTrees.h"

#include <QPushButton>
#include <QString>
#include <QToolButton>

#include <functional>
#include <type_traits>

class QLabel;
class QLayout;
class QTreeWidgetItem;
class QWidget;
class TFindFormDialog;
class TQZ3DLabel;
class TQZDataSource;
class TQZForm;
class TQZNDBGrid;
class TQZQuery;
class TQZTreeView;

class TQZTreeList {
public:
    struct Shape {
        qz::codetree::Table tree{};
        QString rootId = QStringLiteral("G001");
        // The listed rows' code column (and its table alias in the statement)
        // that the selected node's subtree condition compares.
        QString nodeColumn{};
        QString nodeAlias{};
        int treeWidth = 220; // 0: the tree takes a quarter of the width
        int indentation = 0; // 0: the style's
        // A raised TQZ3DLabel "Label_Find" in place of the plain label "QZ3DLabel1".
        bool raisedCaption = false;
        // The grid's per-user layouts.
        QString layoutForm{}, layoutTable{};
        bool saveOrder = true;
        // The find dialog's caption and the table of its "全部数据" button (none: no button).
        QString findCaption{}, findTable{};
    };

    // The shape of a list over records that store their client region as
    // A.CLIENT_REGION_ID (bills, receipts and their summaries per client).
    static Shape ByClientRegion(QString layoutForm, QString layoutTable, QString findCaption, QString findTable);

    // Builds the shape into `panel` of `window`, over the window's query and data source.
    TQZTreeList(TQZForm& window, QWidget* panel, TQZQuery* query, TQZDataSource* source, Shape shape);

    TQZTreeView* Tree;
    QLabel* Caption = nullptr;          // the plain caption label
    TQZ3DLabel* RaisedCaption = nullptr; // or the raised one
    TQZNDBGrid* Grid;
    QWidget* Strip;                     // the side buttons
    TFindFormDialog* Find;

    QTreeWidgetItem* Node = nullptr; // the selected node (never a placeholder)
    QString NodeId;                  // its id; the root's when none is selected
    QString NodeName;
    QString OpenedId;                // the node whose rows the query holds; empty: none
    QString FindCondition;           // "(...)" of the find dialog; empty: every row
    QString FindText;                // the condition as the user reads it
    QString CaptionText = QStringLiteral("查找条件："); // shown after every open
    QString SortSql;                 // " ORDER BY ..."; empty until chosen

    // The window's statement for the selected node (Conditions gives its filter).
    std::function<void()> OnOpen;
    std::function<void()> OnGridDoubleClick;

    // At creation: the grid's user and the find dialog's colours.
    void Prepare();
    // Builds the tree with its root selected.
    void BuildTree(const QString& rootCaption);
    // The tree's expanding: the statements of the node's children.
    void Expanding(QTreeWidgetItem* node);
    // The tree's selection: remembered, and the rows read once the window has opened them.
    void Select(QTreeWidgetItem* node);
    // Reads the rows of the selected node unless the query holds them already
    // (nothing while a row is being edited); the caption is shown however it ends.
    void Open();
    // The next Open reads the rows again.
    void Forget() { OpenedId.clear(); }
    void ShowCaption();

    const Shape& shape() const { return shape_; }
    int NodeLevel() const;
    // The subtree condition of the selected node; empty at the root.
    QString NodeCondition() const;
    // The find condition and the node's, joined by AND after `lead`
    // (" WHERE " or " AND "); empty when neither restricts.
    QString Conditions(const QString& lead) const;

    // Asks the find dialog; on OK its condition and caption replace the
    // list's, the sort order is asked again and the rows are read again.
    bool TakeFind();
    // The first find of a window that shows nothing until asked: cancelled,
    // the list holds no rows and sorts by `defaultSort`.
    bool FirstFind(const QString& noRowsCondition, const QString& defaultSort);

    // A side button of the strip: flat, `width` wide, the hand cursor.
    template <class Button> Button* AddStripButton(const QString& name, const QString& caption, int width = 130)
    {
        static_assert(std::is_base_of_v<QAbstractButton, Button>);
        auto* b = new Button(Strip);
        b->setText(caption);
        if constexpr (std::is_base_of_v<QPushButton, Button>) {
            b->setFlat(true);
            b->setAutoDefault(false);
        } else if constexpr (std::is_base_of_v<QToolButton, Button>) {
            b->setAutoRaise(true);
        }
        addStripButton(b, name, width);
        return b;
    }

    // Push buttons of one width in strip order, each clicked through the
    // window's handler seam (`TQZForm::OnClick`).
    struct StripButton {
        QPushButton** button;
        const char* name;
        const char* caption;
        std::function<void()> onClick;
    };
    void AddStripButtons(int width, std::initializer_list<StripButton> buttons);

private:
    void addStripButton(QAbstractButton* button, const QString& name, int width);

    TQZForm* window_;
    TQZQuery* query_;
    Shape shape_;
    bool ready_ = false; // the window opened its rows once; from then on a selection reads them
};
