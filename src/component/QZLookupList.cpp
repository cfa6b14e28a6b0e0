#include "QZLookupList.h"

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
            texts << ds->textAt(r, t->index());
        }
    }
    if (OnReload)
        OnReload();
}

} // namespace qz
