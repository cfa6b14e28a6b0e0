// Registration of the built windows with the main window.
#include "ChildWindows.h"

#include "QZUsers.h"
#include "TClientKindForm.h"
#include "TDecimalForm.h"
#include "TDefaultTemplates.h"
#include "TEndproductUnitForm.h"
#include "TMainForm.h"
#include "TPasswordChangeForm.h"
#include "TSetAutoIDForm.h"
#include "TUserForm.h"

namespace {

template <class T> void registerWindow(const char* className)
{
    TMainForm::RegisterWindowClass(QString::fromLatin1(className), [](QWidget* owner) -> TQZForm* {
        return TQZForm::Create<T>(owner);
    });
}

} // namespace

void RegisterChildWindows()
{
    registerWindow<TEndproductUnitForm>("TEndproductUnitForm");
    registerWindow<TClientKindForm>("TClientKindForm");
    registerWindow<TDecimalForm>("TDecimalForm");
    registerWindow<TUserForm>("TUserForm");
    registerWindow<TPasswordChangeForm>("TPasswordChangeForm");
    registerWindow<TSetAutoIDForm>("TSetAutoIDForm");
    // The enrolment's template catalogue, with the bodies kept in the database.
    SetDefaultTemplateWriter([](qz::Database& db) {
        TReportTemplateStore store(db, {QString(), QStringLiteral("SYS_PRINT_DATA_TABLE")});
        WriteDefaultTemplates(store, db);
    });
}
