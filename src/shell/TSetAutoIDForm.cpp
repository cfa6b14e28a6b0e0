// The numbering and system switches dialog.
#include "TSetAutoIDForm.h"

#include "QZFun.h"
#include "QZNamedParams.h"
#include "QZShellState.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Has to equal the key in the constructor's table, because Button_okClick recognises the switch by
// it.
const QString kFinancial = QStringLiteral("非财务格式");
}

TSetAutoIDForm::TSetAutoIDForm(QWidget* owner) : TQZKeyDialog(owner)
{
    setObjectName(QStringLiteral("SetAutoIDForm"));
    setWindowTitle(QStringLiteral("编号方式及系统设置窗口"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    struct Row {
        const char *caption, *key;
        bool inverted;
    };
    // The row order fixes the object names CheckBox1 to CheckBox10 and the order of writing. The
    // backup row is inverted because its key is worded as a negative: "是" there means no automatic
    // backup.
    const Row rows[] = {{"系统自动填写客户礼品赠送编号", "客户礼品赠送管理", false},
                        {"系统自动备份数据", "不自动数据备份", true},
                        {"不按财务格式显示金额", "非财务格式", false},
                        {"系统自动填写产品销售订单编号", "产品销售订单", false},
                        {"系统自动填写客户编号", "客户资料管理", false},
                        {"系统自动填写产品销售单编号", "产品销售单", false},
                        {"系统自动填写产品销售收款单编号", "销售收款编号", false},
                        {"系统自动填写产品编号", "产品编号", false},
                        {"系统自动填写员工编号", "员工编号", false},
                        {"统计产品销售数据时统计型号规格", "产品规格字段", false}};
    int n = 1;
    for (const Row& r : rows) {
        auto* box = new QCheckBox(QString::fromUtf8(r.caption), this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(n++));
        layout->addWidget(box);
        Switches.push_back({box, QString::fromUtf8(r.key), r.inverted});
    }
    AddKeyButtons(layout, Button_ok, QStringLiteral("Button_ok"), QStringLiteral("确定"), Button_cancel,
                  QStringLiteral("Button_cancel"), QStringLiteral("取消"));
    // AddKeyButtons has to run first, since it is what gives the two button pointers their values.
    OnClick(Button_ok, [this] { Button_okClick(); });
    OnClick(Button_cancel, [this] { CloseWith(mrCancel); });
    setMinimumWidth(300); // the whole title, beside the title bar's icon and buttons
}

QCheckBox* TSetAutoIDForm::BoxOf(const QString& key) const
{
    for (const Switch& s : Switches)
        if (s.key == key)
            return s.box;
    return nullptr;
}

void TSetAutoIDForm::FormShow()
{
    // The comparison flips inverted switches: if the backup key is enabled, true != true leaves
    // its box unchecked. Other boxes show the value as it is.
    for (const Switch& s : Switches)
        s.box->setChecked(AutoIdEnabled(s.key) != s.inverted);
}

void TSetAutoIDForm::Button_okClick()
{
    // The switches change numbering and backups for every user.
    if (!gIsAdministrator) {
        // Tested before the first write, so for other users nothing is stored and the dialog ends
        // as cancelled.
        ShowPrompt(QStringLiteral("只有系统管理员才能设置编号方式及系统参数"));
        CloseWith(mrCancel);
        return;
    }
    for (const Switch& s : Switches) {
        // The reverse of FormShow: a checked backup box gives true != true, hence "否", while a
        // checked ordinary box gives "是".
        const bool yes = s.box->isChecked() != s.inverted;
        // A failing key shows its own message; the others are still written.
        SaveAutoId(s.key, yes ? QStringLiteral("是") : QStringLiteral("否"));
        if (s.key == kFinancial)
            gFinancialFormat = !s.box->isChecked();
    }
    CloseWith(mrOk);
}
