#pragma once
// The status dialog of the client windows' records.
#include "QZDataSet.h"

#include <QString>

#include <functional>

class QWidget;
class TQZQuery;

namespace qz::clients {

// Offers `first` and `second` for the current record of `rows`; a different
// choice is written (STATUS, VERIFY_NAME, VERIFY_DATE), through `status` when
// given; the writer is `normal` afterwards (when given, else as it was). True
// when a status was written. A refused write is rolled back whole and told by
// the save. `write`, when given, writes the chosen status in place of the
// plain status write (a posting that moves other rows with it).
bool ChangeRecordStatus(TQZQuery& rows, const QString& first, const QString& second, UpdateSql* status, UpdateSql* normal,
                        QWidget* parent, const std::function<void(const QString&)>& write = {});

} // namespace qz::clients
