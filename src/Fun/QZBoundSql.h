#pragma once
// One statement with its bound values, as the data sets build them.
#include "QZDatabase.h"

#include <QString>

namespace qz {

struct BoundSql {
    QString text;
    Params params;
    bool isEmpty() const { return text.isEmpty(); }
    QString key() const; // text and values: tells two statements apart
    bool sameAs(const BoundSql& other) const; // the same key, told without making it
};

// A window's own parameters (a condition fragment's) beside the component's:
// the statements name them in upper case.
void addParams(Params& into, const QVariantMap& from);

} // namespace qz
