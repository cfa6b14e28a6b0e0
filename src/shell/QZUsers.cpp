// The user table at start-up: decision, logon look-up, enrolment.
#include "QZUsers.h"

#include "QZDatabase.h"
#include "QZFun.h"
#include "QZPassword.h"
#include "QZRightsCatalogue.h"

#include <QDate>

namespace {

qz::Database& db() { return qz::Database::get(DbName()); }

const QString kValid = QStringLiteral("有效");

} // namespace

int UserCount() { return db().scalar(QStringLiteral("SELECT count(*) FROM SYS_USER_TABLE")).toInt(); }

QStringList LogonUserNames()
{
    QStringList names;
    QSqlQuery q = db().select(QStringLiteral("SELECT USE_NAME FROM SYS_USER_TABLE WHERE STOP_RIGHT = :S ORDER BY rowid"),
                              {{QStringLiteral("S"), kValid}});
    while (q.next())
        names.append(q.value(0).toString());
    return names;
}

std::optional<LogonUser> FindLogonUser(const QString& idOrName, const QString& password)
{
    const QString text = idOrName.trimmed();
    const QString typed = password.trimmed();
    // User numbers are kept in upper case; the one typed may not be.
    if (text.isEmpty())
        return std::nullopt;
    QSqlQuery q = db().select(QStringLiteral("SELECT USE_ID, USE_NAME, SYS_USER, USE_PASSWORD FROM SYS_USER_TABLE "
                                             "WHERE (USE_ID = upper(:ID) OR USE_NAME = :NAME) AND STOP_RIGHT = :S ORDER BY rowid"),
                              {{QStringLiteral("ID"), text}, {QStringLiteral("NAME"), text}, {QStringLiteral("S"), kValid}});
    while (q.next()) {
        if (!VerifyPassword(typed, q.value(3).toString()))
            continue;
        return LogonUser{q.value(0).toString(), q.value(1).toString(), q.value(2).toString() == QStringLiteral("是")};
    }
    return std::nullopt;
}

EnrolCheck CheckEnrolData(const EnrolData& d)
{
    struct Rule {
        int field;
        QString value;
        const char* prompt;
    };
    const Rule rules[] = {{0, d.companyName, "必须输入公司名称"}, {3, d.phone, "必须输入电话"},
                          {4, d.address, "必须输入地址"},      {5, d.userId, "必须输入用户编号"},
                          {6, d.userName, "必须输入用户姓名"}, {7, d.password, "必须输入用户口令"},
                          {8, d.confirmation, "必须确认用户口令"}};
    for (const Rule& r : rules)
        if (r.value.trimmed().isEmpty())
            return {r.field, QString::fromUtf8(r.prompt)};
    if (d.password.trimmed() != d.confirmation.trimmed())
        return {7, QStringLiteral("口令确认错误")};
    return {};
}

QString EnrolAdministrator(const EnrolData& d, const QString& workDate)
{
    const QString hash = HashPassword(d.password.trimmed());
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString userName = d.userName.trimmed();
    const QString userId = d.userId.trimmed().toUpper();
    qz::Database& base = db();
    qz::Transaction tx(base);
    try {
        const qz::Params company = {{QStringLiteral("NAME"), d.companyName.trimmed()},
                                    {QStringLiteral("POSTCODE"), d.postcode.trimmed().toUpper()},
                                    {QStringLiteral("FAX"), d.fax.trimmed()},
                                    {QStringLiteral("PHONE"), d.phone.trimmed()},
                                    {QStringLiteral("ADDRESS"), d.address.trimmed()},
                                    {QStringLiteral("USER"), userName},
                                    {QStringLiteral("TODAY"), today}};
        const bool exists =
            base.scalar(QStringLiteral("SELECT count(COMPANY_ID) FROM SYS_COMPANY_TABLE WHERE COMPANY_ID = 'G001'")).toInt() > 0;
        base.exec(exists ? QStringLiteral("UPDATE SYS_COMPANY_TABLE SET PRIOR_ID = 'G002', ORDER_ID = 1, COMPANY_NAME = :NAME, "
                                          "COMPANY_POSTCODE = :POSTCODE, COMPANY_FAX = :FAX, COMPANY_PHONE = :PHONE, "
                                          "COMPANY_ADDRESS = :ADDRESS, CREATE_NAME = :USER, CREATE_DATE = :TODAY "
                                          "WHERE COMPANY_ID = 'G001'")
                         : QStringLiteral("INSERT INTO SYS_COMPANY_TABLE (COMPANY_ID, PRIOR_ID, ORDER_ID, COMPANY_NAME, "
                                          "COMPANY_POSTCODE, COMPANY_FAX, COMPANY_PHONE, COMPANY_ADDRESS, CREATE_NAME, "
                                          "CREATE_DATE) VALUES ('G001', 'G002', 1, :NAME, :POSTCODE, :FAX, :PHONE, "
                                          ":ADDRESS, :USER, :TODAY)"),
                  company);
    } catch (const qz::Error&) {
        return QStringLiteral("公司名称注册错误");
    }
    try {
        // Only a book without users gets its first administrator this way.
        if (UserCount() > 0)
            return QStringLiteral("用户注册错误");
        base.exec(QStringLiteral("INSERT INTO SYS_USER_TABLE (USE_PASSWORD, USE_ID, USE_NAME, SYS_USER, STOP_RIGHT, "
                                 "CREATE_NAME, CREATE_DATE) VALUES (:PASSWORD, :ID, :NAME, '是', :VALID, :CREATOR, :WORKDATE)"),
                  {{QStringLiteral("PASSWORD"), hash},
                   {QStringLiteral("ID"), userId},
                   {QStringLiteral("NAME"), userName},
                   {QStringLiteral("CREATOR"), userName},
                   {QStringLiteral("VALID"), kValid},
                   {QStringLiteral("WORKDATE"), workDate}});
        // Every program of the catalogue, with all seven rights.
        WriteRightsCatalogue(base);
        base.exec(QStringLiteral("DELETE FROM SYS_RIGHT_TABLE"));
        base.exec(QStringLiteral("INSERT INTO SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID, ADD_RIGHT, EDIT_RIGHT, "
                                 "DElETE_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT, CURRENCY_RIGHT) "
                                 "SELECT :ID, COMPOSE_ID, PROGRAM_ID, '是', '是', '是', '是', '是', '是', '是' "
                                 "FROM SYS_PROGRAM_TABLE"),
                  {{QStringLiteral("ID"), userId}});
        tx.commit();
    } catch (const qz::Error&) {
        return QStringLiteral("用户注册错误");
    }
    return {};
}

QString WriteDefaultPrintTemplates()
{
    struct Row {
        const char *id, *index, *name, *type;
    };
    static const Row rows[] = {
        {"200700000001", "ClientFormMaster", "客户资料", "M"},
        {"200700000003", "SelectClientOrderForm", "客户产品销售订单资料", "M"},
        {"200700000004", "SelectClientSellForm", "客户产品销售发货单资料", "M"},
        {"200700000005", "SelectClientSellMneyEdit", "客户产品销售收款报表", "M"},
        {"200700000006", "SelectClientSellMneyEdit", "产品销售收款单据打印", "M"},
        {"200700000007", "EmployeeFormMaster", "员工资料", "M"},
        {"200700000008", "EndProductForm", "产品资料", "M"},
        {"200700000009", "SellOrderEndproductForm", "产品销售订单资料", "M"},
        {"200900000003", "SelectOrderEndproductDetail", "产品销售订单打印", "MD"},
        {"200900000004", "SellEndproductForm", "产品销售发货单资料", "M"},
        {"200900000011", "SelectSellEndproductDetail", "产品销售发货单打印", "MD"},
        {"200900000012", "SellPayMoneyForm", "产品销售收款单资料", "M"},
        {"200900000013", "SellPayMoneyForm", "产品销售收款单据打印", "M"},
        {"200900000014", "SellOrderEndproductTypeQuery", "产品销售订单明细", "M"},
        {"200900000015", "SellOrderClientRegionQueryForm", "产品销售订单明细表", "M"},
        {"200900000016", "1SellOrderClientRegionSum", "产品销售订单分类统计报表", "M"},
        {"200900000017", "1SellOrderEndproductTypeSum", "产品销售订单分类统计报表", "M"},
        {"200900000018", "2SellOrderClientRegionSum", "产品销售订单明细统计报表", "M"},
        {"200700000020", "2SellOrderEndproductTypeSum", "产品销售订单明细统计报表", "M"},
        {"200700000021", "SellOrderClientSumForm", "产品销售订单统计报表", "M"},
        {"200700000023", "SellClientRegionQuery", "产品销售发货明细", "M"},
        {"200700000024", "SellEndproductTypeQuery", "产品销售发货明细", "M"},
        {"200700000025", "1SellClientRegionSum", "产品销售发货分类统计报表", "M"},
        {"200700000026", "1SellEndproductTypeSum", "产品销售发货分类统计报表", "M"},
        {"200700000027", "2SellEndproductTypeSum", "产品销售发货明细统计报表", "M"},
        {"200700000028", "2SellClientRegionSum", "产品销售发货明细统计报表", "M"},
        {"200700000029", "SellClientSumForm", "产品销售发货单据统计报表", "M"},
        {"200700000030", "SellPayMoneySumForm", "产品销售收款统计报表", "M"},
        {"A202900000120", "SumClientServerEmployee", "销售导购提成金额统计报表", "M"},
        {"A202900000121", "ShowEmployeeSellOrderForm", "销售导购提成资料", "M"},
        {"200770000003", "SelectClientEndProduct", "产品销售报价资料", "MD"},
        {"200770000017", "ProviderEndproduct", "厂商产品报价资料", "M"},
    };
    qz::Database& base = db();
    // The template subsystem declares the catalogue; without it there is nothing to fill.
    if (!base.tableExists(QStringLiteral("SYS_PRINT_NAME_TABLE")))
        return {};
    try {
        qz::Transaction tx(base);
        for (const Row& r : rows)
            base.exec(QStringLiteral("INSERT INTO SYS_PRINT_NAME_TABLE (PRINT_ID, PRINT_INDEX, PRINT_NAME, PRINT_TYPE) "
                                     "VALUES (:ID, :IDX, :NAME, :TYPE)"),
                      {{QStringLiteral("ID"), QString::fromUtf8(r.id)},
                       {QStringLiteral("IDX"), QString::fromUtf8(r.index)},
                       {QStringLiteral("NAME"), QString::fromUtf8(r.name)},
                       {QStringLiteral("TYPE"), QString::fromUtf8(r.type)}});
        tx.commit();
    } catch (const qz::Error&) {
        return QStringLiteral("报表建立过程发生错误");
    }
    return {};
}
