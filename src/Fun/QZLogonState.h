#pragma once
// State of the session set at logon and by the main window, read by windows.
#include <QString>

// The work date, "YYYY-MM-DD" (set at logon and refreshed by the main window).
extern QString gWorkDate;
