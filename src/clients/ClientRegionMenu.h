#pragma once
// The client list's own upkeep of the region tree: add under the selected
// node, rename and delete, through the tree's pop-up menu and a small dialog.
#include "TQZInputDialog.h"
#include "TQZQuery.h"

#include <memory>

class QMenu;
class TClientForm;
class TQZEdit;

// Order number and name of one region.
class TSetClientRegionForm : public TQZInputDialog {
    Q_OBJECT
public:
    explicit TSetClientRegionForm(QWidget* parent = nullptr);

    TQZEdit* QZEdit1; // "排列序号"
    TQZEdit* QZEdit2; // "客户区域"

    void Button_okClick() override;

protected:
    void showEvent(QShowEvent* event) override;
};

namespace qz::clients {

class ClientRegionMenu {
public:
    explicit ClientRegionMenu(TClientForm& list);

    // The regions, open for the list's life (rows written through the code-tree rules).
    std::unique_ptr<TQZQuery> QyClientRegion;
    QMenu* PopupMenu = nullptr; // on the tree only for the region program's add right

    // At the list's show: the rules, the open query and the menu.
    void Prepare();
    void MenuItem1Click();  // "增加客户区域"
    void MenuItem20Click(); // "修改客户区域"
    void MenuItem3Click();  // "删除客户区域"

private:
    bool allowed(TRightKind kind, const QString& refusal) const;
    bool onRegion() const; // a node below the root is remembered
    bool locate(const QString& id);
    // Shows the dialog preset; true on OK.
    bool ask(TSetClientRegionForm& dialog, const QString& order, const QString& name);
    void regionsChanged();

    TClientForm& list_;
    UpdateSql update_;
    TFieldsDataArray fields_;
    TCheckDataArray checks_;
    TInsertDataArray inserts_;
    TEditDataArray edits_;
};

} // namespace qz::clients
