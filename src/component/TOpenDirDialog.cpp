#include "TOpenDirDialog.h"

#include "TDirOpenForm.h"

#include "QZUi.h"

#include <QFont>
#include <QLineEdit>

TOpenDirDialog::TOpenDirDialog(QObject* owner) : QObject(owner), form_(new TDirOpenForm) {}

TOpenDirDialog::~TOpenDirDialog() { delete form_; }

void TOpenDirDialog::SetInitialDir(const QString& folder) { form_->SetDirectory(folder); }

bool TOpenDirDialog::Execute()
{
    form_->setWindowTitle(QStringLiteral("选择要保存的目录"));
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(9);
    form_->setFont(font);
    return qz::ui::execModal(*form_) == qz::ui::Ok;
}

QString TOpenDirDialog::Directory() const
{
    QString d = form_->Edit1->text().trimmed();
    if (d.isEmpty())
        return d;
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d;
}
