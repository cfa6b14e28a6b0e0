// Registration of the built windows with the main window.
#include "ChildWindows.h"

#include "TClientForm.h"
#include "TClientKindForm.h"
#include "TClientRegionForm.h"
#include "TDecimalForm.h"
#include "TDeptForm.h"
#include "TEndproductTypeForm.h"
#include "TEndproductUnitForm.h"
#include "TMainForm.h"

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
    registerWindow<TEndproductTypeForm>("TEndproductTypeForm");
    registerWindow<TClientRegionForm>("TClientRegionForm");
    registerWindow<TDeptForm>("TDeptForm");
    registerWindow<TClientForm>("TClientForm");
}
