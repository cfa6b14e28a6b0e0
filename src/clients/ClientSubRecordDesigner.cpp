// The field designer's opening from the contact and affair lists, and its stand-in.
#include "ClientSubRecordDesigner.h"

#include "ClientSubRecords.h"
#include "QZFun.h"
#include "QZShellState.h"
#include "QZUi.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TClientSubRecordFieldStandIn::TClientSubRecordFieldStandIn(const qz::clients::SubRecordModule& module, QWidget* owner)
    : TQZForm(owner)
{
    setObjectName(QStringLiteral("SetClient") + module.word + QStringLiteral("FieldForm"));
    setWindowTitle(module.currentTitle() + QStringLiteral("资料字段设置窗口"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(module.currentTitle() + QStringLiteral("资料字段设置窗口尚未提供"), this);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    auto* close = new QPushButton(QStringLiteral("关闭[F12]"), this);
    close->setObjectName(QStringLiteral("Button_Close"));
    layout->addWidget(close, 0, Qt::AlignCenter);
    OnClick(close, [this] { CloseWith(mrCancel); });
    resize(400, 120);
}

namespace qz::clients {

bool OpenSubRecordFieldDesigner(const SubRecordModule& module, TQZQuery* definitions, QWidget* owner)
{
    // Checked before any window is built; a refusal gives the caller the same false as an
    // unchanged definition.
    if (!gIsAdministrator) {
        ShowPrompt(QStringLiteral("只有系统管理员才能设置"));
        return false;
    }
    TClientSubRecordFieldStandIn designer(module, owner);
    designer.EnsureCreated();
    designer.FieldDefQuery = definitions;
    ForceFocus(&designer);
    ui::execModal(designer);
    // The modal call has ended but the window is still in scope, so its flag can be read here.
    return designer.FieldsChanged;
}

} // namespace qz::clients
