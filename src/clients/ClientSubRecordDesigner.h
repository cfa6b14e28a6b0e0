#pragma once
// Where the contact and affair lists' "设置" opens the module's field
// designer. The designers are not part of the program yet: a stand-in window
// tells the administrator so and changes nothing; the designers replace it
// here, with the same result flag.
#include "TQZForm.h"
#include "TQZQuery.h"

#include <QPointer>


namespace qz::clients {
struct SubRecordModule;
}

class TClientSubRecordFieldStandIn : public TQZForm {
    Q_OBJECT
public:
    TClientSubRecordFieldStandIn(const qz::clients::SubRecordModule& module, QWidget* owner = nullptr);
    QPointer<TQZQuery> FieldDefQuery; // the list's definitions
    bool FieldsChanged = false;       // a definition was changed
};

namespace qz::clients {

// For the administrator only ("只有系统管理员才能设置" for anyone else): shows
// the module's field designer over the list's definitions. True when a
// definition changed.
bool OpenSubRecordFieldDesigner(const SubRecordModule& module, TQZQuery* definitions, QWidget* owner);

} // namespace qz::clients
