#pragma once
// State of the session set at logon and by the main window, read by windows.
#include <QHash>
#include <QString>

// The work date, "YYYY-MM-DD" (set at logon and refreshed by the main window).
extern QString gWorkDate;
// Configurable captions by column name, from the field definitions.
extern QHash<QString, QString> gClientCaptions, gOrderCaptions, gProductCaptions, gEmployeeCaptions;
// Delivery bill headers: BILL_ID, BILL_DATE, BILL_TEXT_FIELD1-4 and CLIENT_NAME.
extern QHash<QString, QString> gBillCaptions;
// The order lines' own texts (ORDER_TEXT_FIELD1, 2), named apart from the header's.
extern QHash<QString, QString> gOrderLineCaptions;
