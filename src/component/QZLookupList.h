#pragma once
// The list of a look-up control: key and shown text of every row of the
// list data set, reloaded when that data set changes.
#include "QZDataSource.h"

#include <QStringList>

#include <functional>

namespace qz {

class LookupList : public DataLink {
public:
    QString keyField, listField;
    QStringList keys, texts;
    std::function<void()> OnReload;

    void reload();
    int indexOfKey(const QString& key) const { return keys.indexOf(key); }

    void activeChanged() override { reload(); }
    void dataSetChanged() override { reload(); }
    void rowChanged(int) override { reload(); }
};

} // namespace qz
