// The first-run enrolment window.
#include "TEnrolForm.h"

#include "QZFun.h"
#include "QZLogonState.h"
#include "QZOptions.h"
#include "QZShellState.h"
#include "QZStartup.h"
#include "QZUsers.h"
#include "QZUi.h"
#include "TSetAutoIDForm.h"
#include "TQZEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

// Takes the company's data and the first administrator's account on the first run and logs that
// administrator on. The constructor builds nine inputs from one table; Button_OkClick has them
// checked, stores them through EnrolAdministrator, fills the global logon state and then opens the
// numbering settings. The position of an input in fields_ is the link between a failed check and
// the field that gets the focus.
TEnrolForm::TEnrolForm(QWidget* owner) : TQZKeyDialog(owner)
{
    setObjectName(QStringLiteral("EnrolForm"));
    setWindowTitle(QStringLiteral("注册窗口"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // edit points to the member pointer itself, so the loop below can both create the input and
    // assign the member.
    struct Field {
        TQZEdit** edit;
        const char* name;
        const char* label;
        int maxLength;
    };
    // In the order of EnrolCheck::field, which is also the tab order.
    const Field fields[] = {{&QZEdit1, "QZEdit1", "公司名称", 40}, {&QZEdit6, "QZEdit6", "邮编", 6},
                            {&QZEdit7, "QZEdit7", "传真", 20},     {&QZEdit8, "QZEdit8", "电话", 40},
                            {&QZEdit9, "QZEdit9", "公司地址", 40}, {&QZEdit4, "QZEdit4", "用户编号", 6},
                            {&QZEdit5, "QZEdit5", "用户姓名", 20}, {&QZEdit2, "QZEdit2", "口令", 10},
                            {&QZEdit3, "QZEdit3", "口令确认", 10}};
    int row = 0;
    for (const Field& f : fields) {
        auto* edit = new TQZEdit(this);
        edit->setObjectName(QString::fromLatin1(f.name));
        edit->SetMaxLength(f.maxLength);
        grid->addWidget(new QLabel(QString::fromUtf8(f.label), this), row, 0);
        grid->addWidget(edit, row++, 1);
        *f.edit = edit;
        // The index must equal EnrolCheck::field. A check that reports 5, for example, puts the
        // focus in QZEdit4, the user number.
        fields_.push_back(edit);
    }
    grid->setColumnMinimumWidth(1, 260);
    // Has to follow the loop, which gives these two members their values.
    for (TQZEdit* secret : {QZEdit2, QZEdit3})
        secret->setEchoMode(QLineEdit::Password);
    auto* hint = new QLabel(QStringLiteral("自己输入:公司名称、 用户编号、用户姓名、口令等！"), this);
    layout->addWidget(hint);
    layout->addLayout(grid);
    AddKeyButtons(layout, Button_Ok, QStringLiteral("Button_Ok"), QStringLiteral("确认F3"), Button_Close,
                  QStringLiteral("Button_Close"), QStringLiteral("关闭F4"));
    OnClick(Button_Ok, [this] { Button_OkClick(); });
    OnClick(Button_Close, [this] { Button_CloseClick(); });
}

void TEnrolForm::FormCreate()
{
    for (TQZEdit* e : fields_)
        ColourInputs({e});
}

void TEnrolForm::FormShow()
{
    QZEdit1->setFocus();
    qCInfo(lcStartup) << "enrolment window shown";
}

void TEnrolForm::Button_CloseClick() { CloseWith(mrCancel); }

void TEnrolForm::Button_OkClick()
{
    // Filled by position, and the values are all strings, so a changed order would still compile
    // while storing data under the wrong field.
    EnrolData d{QZEdit1->text(), QZEdit6->text(), QZEdit7->text(), QZEdit8->text(), QZEdit9->text(),
                QZEdit4->text(),  QZEdit5->text(), QZEdit2->text(), QZEdit3->text()};
    const EnrolCheck check = CheckEnrolData(d);
    // A negative field means that nothing was found wrong; otherwise it is an index into fields_.
    if (check.field >= 0) {
        ShowPrompt(check.prompt);
        fields_[size_t(check.field)]->setFocus();
        return;
    }
    // The user number and the post code are kept in upper case.
    d.userId = d.userId.trimmed().toUpper();
    d.postcode = d.postcode.trimmed().toUpper();
    gCompanyName = d.companyName.trimmed();
    // Every row in one transaction; the messages follow its end.
    const EnrolResult result = EnrolAdministrator(d, gWorkDate);
    if (!result.failure.isEmpty()) {
        ShowPrompt(result.failure);
        return;
    }
    // The logon state is set after the rows have been stored, so a failed enrolment leaves nobody
    // logged on.
    gIsAdministrator = true;
    gCurrentUserName = d.userName.trimmed();
    gCurrentUserId = d.userId;
    gImeName.clear();
    RegWriteString(QStringLiteral("QZSellImes"), QString());
    // Names the user, never the password.
    ShowPromptFor(nullptr, QStringLiteral("您的用户名称是：") + d.userName + QStringLiteral("\n\r")
                               + QStringLiteral("您的用户编号是：") + QZEdit4->text());
    gFirstRun = true;
    hide();
    {
        // The block destroys the numbering window before the next message appears and this dialog
        // closes.
        std::unique_ptr<TSetAutoIDForm> numbering{TQZForm::Create<TSetAutoIDForm>()};
        qz::ui::execModal(*numbering);
    }
    // Failed report templates do not undo the enrolment: the message is shown and the dialog still
    // ends with mrOk.
    if (result.templatesFailed)
        ShowPrompt(QStringLiteral("报表建立过程发生错误"));
    CloseWith(mrOk);
}
