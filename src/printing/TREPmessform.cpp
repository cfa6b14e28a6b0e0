// The processing window of the report run time.
#include "TREPmessform.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The font size is in pixels, like the fixed size of the window, so the text does not grow with
// the font resolution and overflow it. The parent owns the label.
QLabel* label(const QString& text, const char* colour, int pixels, bool bold, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f(QStringLiteral("楷体_GB2312"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(colour)));
    return l;
}

} // namespace

// The hints ask for a title bar but for no close button.
TREPmessform::TREPmessform(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("REPmessform"));
    setWindowTitle(QStringLiteral("提示"));
    setFixedSize(237, 91);
    auto* column = new QVBoxLayout(this);
    column->addWidget(label(QStringLiteral("正在处理："), "blue", 16, true, this));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(label(QStringLiteral("第"), "yellow", 14, false, this));
    Label1 = label(QString(), "red", 14, true, this);
    row->addWidget(Label1);
    row->addWidget(label(QStringLiteral("页"), "yellow", 14, false, this));
    row->addStretch();
    column->addLayout(row);
}

void TREPmessform::ShowPageNumber(int page)
{
    Label1->setText(QString::number(page));
    // A caller busy writing pages may not return to the event loop, which would delay the paint
    // that setText queues; repaint draws at once. A hidden window just keeps the new text.
    if (isVisible())
        Label1->repaint();
}
