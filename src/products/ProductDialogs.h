#pragma once
// The small product windows: the product note, the cost price and the stock
// reminder switches.
#include "QZSlotLayout.h"
#include "TQZBasePopForm.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class TQZDBMemo;
class TQZEdit;
class TQZNDBGrid;
class TQZTreeView;
class QTreeWidgetItem;

namespace qz::products {

// The note of the current product of `products` (refused on an empty set):
// written with the edit right (its first row too), deleted with the delete
// right, else only shown.
void ShowProductNote(QWidget* owner, DataSet* products, const TRightFlags& rights);
// The cost price of the current product, written back on OK while `products`
// is being changed; nothing without the currency right.
void ShowCostPrice(QWidget* owner, DataSet* products, bool currencyRight);
// The cost-price button of a sale-price editor: with the currency right
// shown and enabled, whatever the data source's state locks did to it;
// without the right hidden. Applied again after every lock.
void HoldCostPriceButton(QWidget* sellEditor, bool currencyRight);
// The 32-high strip above a product panel with the label of the type's full name.
QLabel* AddTypeTitle(QWidget* form, QFrame*& strip);
// Lays a product panel out from the open definition query (no rows without one).
void LayOutProductPanel(QWidget* panel, TQZDataSource* source, TQZQuery* definitions,
                        const slotlayout::SlotLayoutConfig& config);

// The checks of a product before its save: a number, a unit, a type other
// than the root, and quantities with no more decimals than the unit's; false
// after the first refusal's message (the focus goes to the editor concerned).
bool ProductReadyToSave(DataSet& products, QWidget* numberEditor, QWidget* unitEditor);
// The unit list; the chosen unit goes into the product being changed. Not forced (Enter), a typed unit is
// kept and the list is not shown. With `noUnits`, a book without units is told that instead of an
// empty list. Returns whether the focus stays in the unit editor.
bool PickProductUnit(QWidget* owner, DataSet* products, QWidget* unitEditor, bool forced = true, const QString& noUnits = {});
// The unit editor's button (forced) and Enter (not forced) on PickProductUnit; the product set is asked
// for at each press, since an editor window is given its set after it is built.
void ConnectUnitEditor(QWidget* owner, std::function<DataSet*()> products, QWidget* unitEditor, const QString& noUnits = {});
// Rows of a product grid coloured by their stock against its limits.
void ColourStockRows(TQZNDBGrid* grid, TQZQuery* products);
// The product-type tree of a product window: loaded a level at a time,
// `change` told of every new selection.
void HookTypeTree(TQZTreeView* tree, std::function<void(QTreeWidgetItem*)> change);
// The unit of the current product (a new product starts with it); empty on an empty set.
QString CurrentUnit(const DataSet& products);
// An empty stock and an empty new stock are stored as 0.
void ZeroEmptyStock(DataSet& products);

} // namespace qz::products

// One free text per product: its first text is added under the add right,
// later changes need the edit right.
class TSetEndProductNoteForm : public TQZBasePopForm {
    Q_OBJECT
public:
    explicit TSetEndProductNoteForm(QWidget* owner = nullptr);

    TQZDBMemo* QZDBMemo1;
    QString ProductRecordId;

    void FormShow() override;
    void button_editClick() override;

private:
    bool noteMissing() const;
};

// Shows a cost price; editable only when the caller's line is being changed.
class TCostPriceForm : public QDialog {
    Q_OBJECT
public:
    explicit TCostPriceForm(QWidget* parent = nullptr);

    TQZEdit* QZEdit1;
    QPushButton *Button_ok, *Button_Close;
    QString PriceText;
    bool Editable = false;

    void FormShow();
    void Button_okClick();

protected:
    void showEvent(QShowEvent* event) override;
};

// The three stock reminder switches; closing always stores them.
class TSetEndproductMaxMinNumberForm : public QDialog {
    Q_OBJECT
public:
    explicit TSetEndproductMaxMinNumberForm(QWidget* parent = nullptr);

    QCheckBox *CheckBox5, *CheckBox1, *CheckBox2;
    QPushButton* Button_ok;

    void FormShow();
    void Button_okClick();
    void reject() override { Button_okClick(); }

protected:
    void showEvent(QShowEvent* event) override;
};
