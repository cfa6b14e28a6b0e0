#include "QZFun.h"

#include "QZDataSet.h"
#include "QZMoney.h"
#include "QZUi.h"

#include <QApplication>
#include <QWidget>

QString gCurrentUserId = QStringLiteral("G001");
QString gCurrentUserName = QStringLiteral("系统管理员");
QString gCompanyName = QStringLiteral("晨帆公司");
qz::TColor gBrowseColor = 0xF1FAFE;
qz::TColor gFocusColor = 0xF8F7C7;
qz::TColor gEditColor = 0xFDFDEE;
qz::TColor gLabelColor = 0xB7FDBE;
QString gLanguage = QStringLiteral("GB");
int gChildShowMode = 90;
TSqlType gSqlType = TSqlType::urStandard;
int gMenuLockCount = 0, gMenuLockCount2 = 0, gSubMenuLockCount = 0, gSubMenuLockCount2 = 0;
QString gUnitCaption = QStringLiteral("单位");
QString gHelpFile = QStringLiteral("qzsell-help.html");
QString gReportFooter;
QString gImeName;

namespace {

void box(QWidget* owner, const QString& caption, const QString& text, qz::ui::Icon icon)
{
    qz::ui::message({caption, text, icon, qz::ui::OkOnly, owner ? owner : QApplication::activeWindow()});
}

} // namespace

void ShowPrompt(const QString& text) { box(nullptr, QStringLiteral("提示信息"), text, qz::ui::Icon::Warning); }

void ShowError(const QString& text) { box(nullptr, QStringLiteral("错误信息"), text, qz::ui::Icon::Error); }

bool AskYesNo(const QString& text)
{
    return qz::ui::message({QStringLiteral("提示信息"), text + QStringLiteral(" ?"), qz::ui::Icon::Question, qz::ui::YesNo,
                            QApplication::activeWindow()})
        == qz::ui::Yes;
}

void ShowPromptFor(QWidget* owner, const QString& text) { box(owner, QStringLiteral("提示信息"), text, qz::ui::Icon::Warning); }

void ShowErrorFor(QWidget* owner, const QString& text) { box(owner, QStringLiteral("错误信息"), text, qz::ui::Icon::Error); }

bool ExecSql(const QString& db, const QString& sql, const qz::Params& params)
{
    try {
        qz::Database::get(db).exec(sql, params);
        return true;
    } catch (const qz::Error&) {
        return false;
    }
}

std::unique_ptr<qz::Query> OpenSql(const QString& db, const QString& sql, const qz::Params& params)
{
    auto q = std::make_unique<qz::Query>();
    q->setDatabaseName(db);
    q->setSql(sql);
    q->params() = params;
    q->open();
    return q;
}

QString SqlValue(const QString& db, const QString& sql, const qz::Params& params)
{
    auto q = OpenSql(db, sql, params);
    if (q->isEmpty() || q->fieldCount() == 0)
        return {};
    return q->field(0)->asString();
}

double SqlNumber(const QString& db, const QString& sql, const qz::Params& params)
{
    auto q = OpenSql(db, sql, params);
    if (q->isEmpty() || q->fieldCount() == 0)
        return 0;
    return MoneyToFloat(q->field(0)->asString());
}

QVariant SqlArray(const QString& db, const QString& sql, const qz::Params& params)
{
    auto q = OpenSql(db, sql, params);
    if (q->isEmpty() || q->fieldCount() == 0)
        return QVariant();
    if (q->fieldCount() == 1)
        return q->field(0)->value();
    QVariantList values;
    for (int i = 0; i < q->fieldCount(); ++i)
        values.append(q->field(i)->value());
    return values;
}
