// The heading of a list about one row of its opener.
#include "QZOwnerHeading.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>

namespace qz {

OwnerHeading AddOwnerHeading(QFrame* panel1)
{
    // The cast is unchecked, so `panel1` must already have a box layout; both insertWidget and
    // addWidget below go through it.
    auto* column = static_cast<QBoxLayout*>(panel1->layout());
    OwnerHeading h;
    h.panel = new QFrame(panel1);
    h.panel->setObjectName(QStringLiteral("Panel3"));
    h.panel->setFixedHeight(41);
    auto* title = new QHBoxLayout(h.panel);
    title->setContentsMargins(0, 0, 0, 0);
    h.label = new QLabel(h.panel);
    h.label->setObjectName(QStringLiteral("QZ3DLabel1"));
    h.label->setAlignment(Qt::AlignCenter);
    h.label->setFixedWidth(775);
    h.label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QFont big = h.label->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    h.label->setFont(big);
    title->addWidget(h.label, 0, Qt::AlignCenter);
    // Index 0 puts the heading above whatever the column already holds, so the grid may be added
    // before this call. The busy label is appended at the end with stretch 1, so it can fill the
    // free height once the grid is hidden.
    column->insertWidget(0, h.panel);
    h.busy = new QLabel(QStringLiteral("正在处理数据......"), panel1);
    h.busy->setObjectName(QStringLiteral("PanelShow"));
    h.busy->setAlignment(Qt::AlignCenter);
    h.busy->setVisible(false);
    column->addWidget(h.busy, 1);
    return h;
}

} // namespace qz
