/*
 * Rebuilds two parallel lists, keys and shown texts, from the rows of the linked data set, then
 * notifies the owner through OnReload.
 */
#include "QZLookupList.h"

#include "QZDataSetModel.h"

namespace qz {

void LookupList::reload()
{
    keys.clear();
    texts.clear();
    DataSet* ds = dataSet();
    Field* k = ds && ds->active() ? ds->findField(keyField) : nullptr;
    Field* t = ds && ds->active() ? ds->findField(listField.isEmpty() ? keyField : listField) : nullptr;
    if (k && t) {
        for (int r = 0; r < ds->recordCount(); ++r) {
            keys << ds->textAt(r, k->index());
            texts << displayText(t->kind(), ds->valueAt(r, t->index())); // shown; the keys stay exact
        }
    }
    // Runs even when the data set is closed or a field is not found, so the owner also learns that
    // the lists are now empty.
    if (OnReload)
        OnReload();
}

} // namespace qz
