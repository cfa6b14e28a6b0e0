#pragma once
// The code-tree windows' shared design: the tree on the left loaded one level
// at a time, the selected node's record on the right, new ids of the parent's
// id plus a three-digit counter, at most four levels, refused deletes and the
// outline print of a subtree.
#include "QZCodeTrees.h"
#include "TQZDForm.h"
#include "TQZExcel.h"
#include "TQZListReport.h"

#include <memory>

class QGridLayout;
class QTreeWidgetItem;
class QVBoxLayout;
class TQZDBEdit;
class TQZTreeView;

namespace qz {
class Query;
}

namespace qz::codetree {

// True when `table` exists and a row has `column` = `value`.
bool valueUsed(const QString& table, const QString& column, const QString& value);

// The insert rules of a node's record: its id (three digits after its
// parent's), the audit columns and its place among its siblings.
TInsertDataArray insertRules(const Table& t);
// Points the id and place counters of `rules` at the children of `parentId`.
void setParentRules(TInsertDataArray& rules, const QString& parentId);
// True when `id` has children in the table, loaded into the tree or not.
bool hasChildRows(const Table& t, const QString& id);
// Nodes deeper than this take no children.
inline constexpr int kMaxLevels = 4;

} // namespace qz::codetree

class TCodeTreeForm : public TQZDForm {
    Q_OBJECT
public:
    struct Tree {
        qz::codetree::Table table;
        QString rootCaption;
        QString levelRefusal; // adding below the fourth level
        QString childRefusal; // deleting a node with children
        QString printTitle;
        // The print list's columns after the name (NOTE is always among them).
        QStringList printColumns;
    };

    TCodeTreeForm(const Tree& tree, QWidget* owner = nullptr);

    QWidget* TreePanel;
    TQZTreeView* QZTreeView;
    // The record of the selected node; derived windows place its editors.
    QWidget* RecordPanel;
    TQZDBEdit *NameEdit = nullptr, *OrderEdit = nullptr;

    QString CurrentId = QStringLiteral("G001");
    QTreeWidgetItem* CurrentNode = nullptr;

    // The outline print: its list (kept in memory, never written), report and columns.
    std::unique_ptr<qz::Query> PrintList;
    TQZListReport* Report;
    std::vector<TReportColumn> ReportColumns;
    TExcelFieldArray ExcelColumns;

    void FormCreate() override;
    void FormShow() override;
    virtual void QZTreeViewExpanding(QTreeWidgetItem* node);
    virtual void QZTreeViewChange(QTreeWidgetItem* node);
    void QZTreeViewCollapsing(QTreeWidgetItem* node);
    virtual void DSStateChange();
    void button_addClick() override;
    void button_editClick() override;
    void button_deleteClick() override;
    void button_saveClick() override;
    virtual void button_printClick();

    // Opens the record of CurrentId (browse state only, and only when another row is shown).
    void LoadCurrent();
    // The outline of `id`'s subtree into the print list.
    void BuildPrintList(const QString& indent, bool numbered, const QString& id);
    // Blanks after "n." so that the names of up to 999 siblings align.
    static QString NumberPad(int digits, int position);

    const Tree& tree() const { return tree_; }

protected:
    template <class E> E* AddEditor(E* editor, const QString& caption, const QString& column, int row, int col,
                                    QWidget* panel = nullptr)
    {
        placeEditor(editor, caption, column, row, col, panel ? panel : RecordPanel);
        return editor;
    }
    // The layout right of the tree, holding RecordPanel.
    QVBoxLayout* RightLayout;
    void AddField(const QString& column, const QString& caption, const char* type, bool required);
    // The fields and editors every tree record has: id (read-only), name,
    // order, note, and the four audit columns (display-only), from `row` on.
    void AddCommonFields(const QString& nameCaption);
    void AddRecordEditors(QWidget* panel, int row, const QString& nameCaption, int nameLength, int noteLength);
    void AddAuditEditors(QWidget* panel, int row);
    // The check that the values of `columns` are new.
    void AddUniqueCheck(const QStringList& columns, const QString& message, QWidget* focus);
    // The first usage of the node that refuses its delete; empty: none.
    virtual QString UsageRefusal(const QString& id);
    // After a node was selected or the page changed.
    virtual void NodeSelected() { LoadCurrent(); }
    // Add and edit of the node's own record.
    void AddNodeRecord();
    bool IsRoot() const;
    // False, after telling the user, without a selected node (or with the root when `belowRoot`).
    bool RequireNode(bool belowRoot = false);
    // The id rule of the next add: the parent's id and its children.
    void SetIdRules(const QString& parentId);
    // The node's children in the table (loaded or not).
    bool HasChildRows(const QString& id) const;
    // Posts a row of the print list.
    void AppendPrintRow(const QString& name, const QStringList& values);

private:
    void placeEditor(QWidget* editor, const QString& caption, const QString& column, int row, int col, QWidget* panel);
    void appendChildren(const QString& indent, bool numbered, const QString& id);
    void preview(bool rowNumbers);

    Tree tree_;
};
