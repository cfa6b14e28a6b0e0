#include "QZLogonState.h"

#include <QDate>

QString gWorkDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
bool gIsAdministrator = false;
QString gCompanyPhone;
QString gCompanyFax;
QString gCompanyAddress;
bool gTaxByProductType = false;
bool gKickbackByProductType = false;
