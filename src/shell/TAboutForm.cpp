// The about box.
#include "TAboutForm.h"

#include "QZFun.h"
#include "QZSettings.h"
#include "QZStartupOptions.h"
#include "TQZ3DLabel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Shows the product, its version, the company and the database file in a small fixed dialog. The
// constructor builds the widgets and leaves InfoLabel empty; FormShow fills it, and the keys and
// the button all close the window with mrOk.
TAboutForm::TAboutForm(QWidget* owner) : TQZForm(owner)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("关于"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    auto* title = new TQZ3DLabel(this);
    title->setObjectName(QStringLiteral("TitleLabel"));
    QFont f = QZWindowFont();
    f.setPixelSize(24);
    f.setBold(true);
    title->setFont(f);
    title->SetCaption(QStringLiteral("晨帆dododazu"));
    title->SetColor(QColor(Qt::darkBlue));
    layout->addWidget(title, 0, Qt::AlignHCenter);
    InfoLabel = new QLabel(this);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    InfoLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(InfoLabel);
    Button_Ok = new QPushButton(QStringLiteral("确定"), this);
    Button_Ok->setObjectName(QStringLiteral("Button_Ok"));
    layout->addWidget(Button_Ok, 0, Qt::AlignHCenter);
    OnClick(Button_Ok, [this] { CloseWith(mrOk); });
}

void TAboutForm::FormShow()
{
    // Read at each showing, not in the constructor, so the company name and database file are the
    // current ones. The version text ends in a line break, which trimmed() removes before the next
    // part adds its own.
    InfoLabel->setText(StartupVersionText().trimmed() + QStringLiteral("\n销售管理系统：客户、产品、订单、发货、收款与统计。\n\n")
                       + QStringLiteral("使用单位：") + gCompanyName + QStringLiteral("\n数据库：")
                       + qz::Alias::databaseFile());
    Button_Ok->setFocus();
}

void TAboutForm::FormKeyDown(int& key, Qt::KeyboardModifiers)
{
    // All three keys go through the button, so closing has one path.
    PressForKey(key, {{Qt::Key_F3, Button_Ok}, {Qt::Key_F4, Button_Ok}, {Qt::Key_Escape, Button_Ok}});
}
