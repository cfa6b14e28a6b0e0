#include "TQZQuery.h"

TQZQuery::TQZQuery(QObject* owner) : qz::Query(owner) {}

TQZQuery::~TQZQuery() = default;

void TQZQuery::SetTableName(const QString& name)
{
    if (name == tableName_)
        return;
    tableName_ = name;
    setSql(QStringLiteral("SELECT  *  FROM  ") + name);
}
