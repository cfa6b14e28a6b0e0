/*
 * Defines the session-wide values: the work date starts as today, the caption maps empty.
 */
#include "QZLogonState.h"

#include <QDate>

QString gWorkDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
QHash<QString, QString> gClientCaptions, gOrderCaptions, gProductCaptions, gEmployeeCaptions;
QHash<QString, QString> gBillCaptions;
QHash<QString, QString> gOrderLineCaptions;
