#pragma once
// The main window's data-safety commands and start-of-day procedures: backup,
// restore, the start-of-day backup offer, the birthday reminder and packing.
#include <QDate>
#include <QString>

#include <functional>

class TMainForm;
class TQZForm;

// Whether the program's books are on a database server rather than in the
// file of the data folder: the one place the maintenance windows ask.
bool IsServerDatabase();

// Closes every data set of the named connection in every window, so that the
// database file can be packed, rebuilt or replaced.
void CloseDataSetsOf(const QString& databaseName);

// Packs the program's database after closing every data set on it (nothing
// on a server database: its administrator looks after the space).
void PackAllTables();

// The commands; true when the archive was written / restored.
bool BackupDatabase(TMainForm& main);
bool RestoreDatabase(TMainForm& main);
// The first show of the main window, in this order.
void StartOfDayBackup(TMainForm& main);
void BirthdayReminder(TMainForm& main);

// The month-and-day condition on a client date column; empty when `column` is
// not one of the client table's date columns. With `bound`, the month and day
// are the parameters :MM and :DD, else the numbers of `date`.
QString BirthdayCondition(const QString& column, const QDate& date, bool bound);

// The client list prepared for a condition before it is shown (the client
// subsystem provides it: condition, find caption).
using BirthdayListSetup = std::function<void(TQZForm& list, const QString& condition, const QString& caption)>;
void SetBirthdayListSetup(BirthdayListSetup setup);

// Registers the backup, restore, start-of-day and table-repair commands with
// the main window.
void RegisterMaintenanceCommands();
