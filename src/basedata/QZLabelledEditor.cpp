// Placing a labelled editor.
#include "QZLabelledEditor.h"

#include "QZTableEdit.h"

#include <QGridLayout>
#include <QLabel>

namespace qz {

// Each field takes a label cell and an editor cell side by side, so col 0 fills grid columns 0 and
// 1.
void placeLabelledEditor(QWidget* panel, QWidget* editor, const QString& caption, const QString& column, int row, int col,
                         DataSource* source)
{
    // Relies on a QGridLayout being installed on the panel beforehand; nothing checks it.
    auto* grid = static_cast<QGridLayout*>(panel->layout());
    editor->setParent(panel);
    editor->setObjectName(QStringLiteral("QZDBEdit_") + column);
    auto* label = new QLabel(caption, panel);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, row, col * 2);
    grid->addWidget(editor, row, col * 2 + 1);
    bindEditor(editor, source, column);
}

} // namespace qz
