// The product card of a current row.
#include "ProductCardOfRow.h"

#include "ProductFieldDefaults.h"
#include "QZFieldCatalogues.h"
#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZUi.h"
#include "TQZChild.h"
#include "TQZQuery.h"
#include "TShowEndProductForm.h"

#include <QAbstractButton>
#include <QPointer>

namespace qz::products {

// Checks the browse right, makes sure a definitions query is open and filled, then runs the card
// modally over the caller's own `rows`, so the call returns only once the card is closed.
void ShowProductCardOfRow(QWidget* owner, QAbstractButton* button, TQZQuery& rows, TQZQuery* definitions, SeedDefinitions seed)
{
    if (!rows.active() || rows.isEmpty())
        return;
    const QString program = QStringLiteral("产品资料录入编辑");
    if (!TQZChild::ReadRightsOn(rows.databaseName(), QStringLiteral("基本数据录入编辑"), program, gCurrentUserId).Browse) {
        ShowPromptFor(TQZChild::MainWindow(), QStringLiteral("您没有在程序\"%1\"中的权限").arg(program));
        return;
    }
    // Declared outside the branch because `definitions` may point to it until the card, built
    // later and so destroyed earlier, is gone.
    TQZQuery own;
    if (!definitions) {
        own.setDatabaseName(rows.databaseName());
        own.setSql(QStringLiteral("SELECT  *  FROM  %1  ORDER BY FIELD_ORDER").arg(fielddefs::ProductKind().table));
        definitions = &own;
    }
    // Noted before opening, since `OnlyWhenClosed` depends on it: a query handed in open and empty
    // is not seeded, the same query handed in closed is.
    const bool wasOpen = definitions->active();
    if (!wasOpen)
        definitions->OpenData();
    const bool maySeed = seed == SeedDefinitions::WhenEmpty || !wasOpen;
    if (maySeed && definitions->isEmpty() && SeedProductDefinitions(definitions->database())) {
        definitions->CloseData();
        definitions->OpenData();
    }
    button->setEnabled(false);
    // The modal loop may outlive the button, hence the guarded pointer; the guard object enables
    // it again on every way out.
    Finally enable([button = QPointer<QAbstractButton>(button)] {
        if (button)
            button->setEnabled(true);
    });
    TShowEndProductForm card(owner);
    card.FieldDefinitions = definitions;
    card.SourceQuery = &rows;
    ForceFocus(&card);
    ui::execModal(card);
}

} // namespace qz::products
