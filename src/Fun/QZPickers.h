#pragma once
// The find dialogs' pickers: pick lists of the user-defined text fields, the
// client, gift-name and client-kind lists, the phone condition, the tree
// conditions and the stock-limit choice. On a choice each hands back the text
// to show (Value) and the ID the find dialog builds its condition from.
#include <QString>

class TSelectClientRegionForm;
class TSelectEndproductTypeForm;

// One pick list: the values of `column` in `table` containing Value, sorted.
// On OK: Value = the chosen value, ID = "0". Table and column are program constants.
void PickTextFieldValue(const QString& table, const QString& column, QString& Value, QString& ID, const QString& Caption);

#define QZ_PICK_TEXT_FIELD(Name) void Name(QString& Value, QString& ID, const QString& Caption);
QZ_PICK_TEXT_FIELD(PickEndproductText1)
QZ_PICK_TEXT_FIELD(PickEndproductText2)
QZ_PICK_TEXT_FIELD(PickEndproductText3)
QZ_PICK_TEXT_FIELD(PickEndproductText4)
QZ_PICK_TEXT_FIELD(PickEndproductText5)
QZ_PICK_TEXT_FIELD(PickEndproductText6)
QZ_PICK_TEXT_FIELD(PickEmployeeText1)
QZ_PICK_TEXT_FIELD(PickEmployeeText2)
QZ_PICK_TEXT_FIELD(PickEmployeeText3)
QZ_PICK_TEXT_FIELD(PickEmployeeText4)
QZ_PICK_TEXT_FIELD(PickEmployeeText5)
QZ_PICK_TEXT_FIELD(PickEmployeeText6)
QZ_PICK_TEXT_FIELD(PickEmployeeText7)
QZ_PICK_TEXT_FIELD(PickEmployeeText8)
QZ_PICK_TEXT_FIELD(PickEmployeeText9)
QZ_PICK_TEXT_FIELD(PickEmployeeText10)
QZ_PICK_TEXT_FIELD(PickEmployeeText11)
QZ_PICK_TEXT_FIELD(PickEmployeeText12)
QZ_PICK_TEXT_FIELD(PickClientText1)
QZ_PICK_TEXT_FIELD(PickClientText2)
QZ_PICK_TEXT_FIELD(PickClientText3)
QZ_PICK_TEXT_FIELD(PickClientText4)
QZ_PICK_TEXT_FIELD(PickClientText5)
QZ_PICK_TEXT_FIELD(PickClientText6)
QZ_PICK_TEXT_FIELD(PickTruckText1)
QZ_PICK_TEXT_FIELD(PickTruckText2)
QZ_PICK_TEXT_FIELD(PickTruckText3)
QZ_PICK_TEXT_FIELD(PickTruckText4)
QZ_PICK_TEXT_FIELD(PickTruckText5)
QZ_PICK_TEXT_FIELD(PickTruckText6)
QZ_PICK_TEXT_FIELD(PickTruckText7)
QZ_PICK_TEXT_FIELD(PickTruckText8)
QZ_PICK_TEXT_FIELD(PickTruckText9)
QZ_PICK_TEXT_FIELD(PickTruckText10)
QZ_PICK_TEXT_FIELD(PickTruckText11)
QZ_PICK_TEXT_FIELD(PickTruckText12)
QZ_PICK_TEXT_FIELD(PickDemandText1)
QZ_PICK_TEXT_FIELD(PickDemandText2)
QZ_PICK_TEXT_FIELD(PickDemandText3)
QZ_PICK_TEXT_FIELD(PickDemandText4)
QZ_PICK_TEXT_FIELD(PickDemandText5)
QZ_PICK_TEXT_FIELD(PickDemandText6)
QZ_PICK_TEXT_FIELD(PickDemandText7)
QZ_PICK_TEXT_FIELD(PickDemandText8)
QZ_PICK_TEXT_FIELD(PickDemandText9)
QZ_PICK_TEXT_FIELD(PickDemandText10)
QZ_PICK_TEXT_FIELD(PickDemandText11)
QZ_PICK_TEXT_FIELD(PickDemandText12)
QZ_PICK_TEXT_FIELD(PickClientEndproductText1)
QZ_PICK_TEXT_FIELD(PickClientEndproductText2)
QZ_PICK_TEXT_FIELD(PickClientEndproductText3)
QZ_PICK_TEXT_FIELD(PickSellPayText1)
QZ_PICK_TEXT_FIELD(PickSellPayText2)
QZ_PICK_TEXT_FIELD(PickSellPayText3)
QZ_PICK_TEXT_FIELD(PickSellPayText4)
QZ_PICK_TEXT_FIELD(PickSellBillText1)
QZ_PICK_TEXT_FIELD(PickSellBillText2)
QZ_PICK_TEXT_FIELD(PickSellBillText3)
QZ_PICK_TEXT_FIELD(PickSellBillText4)
QZ_PICK_TEXT_FIELD(PickBillOrderText1)
QZ_PICK_TEXT_FIELD(PickBillOrderText2)
QZ_PICK_TEXT_FIELD(PickBillOrderText3)
QZ_PICK_TEXT_FIELD(PickBillOrderText4)
QZ_PICK_TEXT_FIELD(PickSellText1)
QZ_PICK_TEXT_FIELD(PickSellText2)
#undef QZ_PICK_TEXT_FIELD

// 0 when a choice was made, 1 otherwise.
int PickClientByName(QString& Name, QString& ClientId);
int PickGiftName(QString& Name, QString& ID);
int PickClientKind(QString& KindName, QString& KindId);
int PhoneCondition(QString& Phone, QString& Condition, const QString& Alias);
int PickRegionCondition(TSelectClientRegionForm& Picker, QString& Name, QString& Condition, const QString& Alias);
int PickTypeCondition(TSelectEndproductTypeForm& Picker, QString& Name, QString& Condition, const QString& Alias);
void PickMinStockFind(QString& Value, QString& ID, const QString& Caption, const QString& Option);
void PickMaxStockFind(QString& Value, QString& ID, const QString& Caption, const QString& Option);

namespace qz::pick {
// The condition on the phone column: the number between blanks, or at the end
// after a blank. Empty, with the find-text message shown, for a number the
// find texts refuse (control characters, half surrogates, wider than the column).
QString phoneCondition(const QString& phone, const QString& alias);
} // namespace qz::pick
