// The product card of a statistics row.
#include "StatProductCard.h"

#include "QZFinally.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZRights.h"
#include "QZUi.h"
#include "StatSeeding.h"
#include "TQZChild.h"
#include "TQZQuery.h"
#include "TShowEndProductForm.h"

#include <QAbstractButton>
#include <QPointer>

namespace qz::stats {

// Shows the product card modally over the rows of a statistics list. An empty list and a missing
// browse right end the call first, so a refused request neither seeds nor disables anything. The
// definitions are seeded before they are read, and the card points to both queries while it is
// open.
void ShowRowProductCard(QWidget* owner, QAbstractButton* button, TQZQuery& rows, bool& productsAsked)
{
    if (!rows.active() || rows.isEmpty())
        return;
    const QString program = QStringLiteral("产品资料录入编辑");
    const TRightFlags rights =
        TQZChild::ReadRightsOn(rows.databaseName(), QStringLiteral("基本数据录入编辑"), program, gCurrentUserId);
    if (!rights.Browse) {
        ShowPromptFor(TQZChild::MainWindow(), QStringLiteral("您没有在程序\"%1\"中的权限").arg(program));
        return;
    }
    SeedProductsOnDemand(rows.database(), productsAsked);
    button->setEnabled(false);
    // Runs on every way out, an exception included; the QPointer covers a button destroyed while
    // the modal card was open.
    Finally enable([button = QPointer<QAbstractButton>(button)] {
        if (button)
            button->setEnabled(true);
    });
    // Declared before the card, so it outlives the card that points to it.
    TQZQuery definitions;
    definitions.setDatabaseName(rows.databaseName());
    definitions.setSql(QStringLiteral("SELECT  *  FROM  SYS_ENDPRODUCT_FIELD_TABLE  ORDER BY FIELD_ORDER"));
    definitions.OpenData();
    TShowEndProductForm card(owner);
    card.FieldDefinitions = &definitions;
    card.SourceQuery = &rows;
    ForceFocus(&card);
    ui::execModal(card);
}

} // namespace qz::stats
