#pragma once
// The edit panel of one gift row, shared by the gift entry editor and the
// gifts of one client: the client strip, the number, date, gift, price,
// quantity, value and note boxes, the money rules between the three money
// boxes, the date pick and the pick from the gift catalogue.
#include <QFrame>

class QLabel;
class TQZDBComboEdit;
class TQZDBEdit;
class TQZDataSource;

namespace qz {
class DataSet;
}

class GiftEditPanel : public QFrame {
    Q_OBJECT
public:
    // Bound to `source`; `noteLabel` gives the note box its "备注" label.
    GiftEditPanel(TQZDataSource* source, bool noteLabel, QWidget* parent = nullptr);

    QLabel *LabelClientId, *LabelClientName; // the values of the client strip
    QLabel* Label1;                          // "赠送编号"
    TQZDBEdit* QZDBEdit1;                    // GIFT_ID
    TQZDBComboEdit* QZDBComboEdit1;          // GIFT_DATE
    TQZDBComboEdit* QZDBComboEdit13;         // GIFT_NAME
    TQZDBEdit *QZDBEdit2, *QZDBEdit3, *QZDBEdit4; // price, quantity, value
    TQZDBEdit* QZDBEdit5;                    // GIFT_INTEGRAL, hidden
    TQZDBEdit* QZDBEdit18;                   // NOTE

    void SetClient(const QString& id, const QString& name);
    // Shows the number as generated: blue, read-only, out of the tab order.
    void SetNumberGenerated();

    // The handlers of the boxes (public for the windows and their tests).
    void RecalcGiftMoney(bool fromQuantity);
    void RecalcGiftPrice();
    void QZDBComboEdit1ButtonClick();
    void QZDBComboEdit1Select(bool& keepFocus);
    // The catalogue pick; true when the picker was shown.
    bool SelectGiftName();
    void QZDBComboEdit13Select(bool& keepFocus);

    // False, after saying so, when the quantity of the row being saved is
    // below one (the focus goes to it); an empty one is left to the save.
    bool QuantityAccepted();

    bool QuantityFocus() const { return quantityFocus_; }
    bool ValueFocus() const { return valueFocus_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qz::DataSet* rows() const;
    bool editing() const;
    void set(const char* column, const QString& text);
    TQZDataSource* source_;
    bool quantityFocus_ = false;
    bool valueFocus_ = false;
    bool derivingPrice_ = false;
};
