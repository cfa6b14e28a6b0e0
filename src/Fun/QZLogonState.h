#pragma once
// State of the session set at logon and by the main window, read by windows.
#include <QString>

// The work date, "YYYY-MM-DD" (set at logon and refreshed by the main window).
extern QString gWorkDate;

// The logged-on user is an administrator (set at logon).
extern bool gIsAdministrator;
// The company's contacts, read from its row at start-up and by the department window.
extern QString gCompanyPhone;
extern QString gCompanyFax;
extern QString gCompanyAddress;
// Order pricing by top-level product type; set by the product-type window.
extern bool gTaxByProductType;
extern bool gKickbackByProductType;
