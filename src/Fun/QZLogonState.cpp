#include "QZLogonState.h"

#include <QDate>

QString gWorkDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
