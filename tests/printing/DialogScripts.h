#pragma once
// Answers for the modal windows the scripted seam meets in the printing
// tests: a choice dialog's choice, a script run on a shown dialog, and the
// template catalogue as it stands.
#include "QZDatabase.h"
#include "TSelectItemForm.h"

#include <QButtonGroup>
#include <QDialog>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace dialogscripts {

using Handler = std::function<int(QDialog&)>;

// Answers a choice dialog with choice `index` (0-based).
inline Handler choose(int index)
{
    return [index](QDialog& d) {
        auto& form = dynamic_cast<TSelectItemForm&>(d);
        form.show();
        form.RadioGroup->buttons()->button(index)->click();
        QTest::mouseClick(form.Button_ok, Qt::LeftButton);
        return form.result();
    };
}

// Runs a script on the shown dialog of type T and answers with its result.
template <class T> Handler on(std::function<void(T&)> script)
{
    return [script](QDialog& d) {
        auto& form = dynamic_cast<T&>(d);
        form.show();
        script(form);
        return form.result();
    };
}

// PRINT_ID → PRINT_NAME of the whole catalogue.
inline QMap<QString, QString> catalogue(qz::Database& db)
{
    QMap<QString, QString> out;
    auto q = db.select(QStringLiteral("SELECT PRINT_ID, PRINT_NAME FROM SYS_PRINT_NAME_TABLE"));
    while (q.next())
        out.insert(q.value(0).toString(), q.value(1).toString());
    return out;
}

} // namespace dialogscripts
