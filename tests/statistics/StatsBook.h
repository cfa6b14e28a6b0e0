#pragma once
// A small book of orders for the statistics tests: nested regions, clients
// whose orders carry different regions, every status, and a quote in a name.
#include "../component/FormsFixture.h"
#include "QZDatabase.h"
#include "QZErrorHandler.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZShellState.h"
#include "TSelectItemForm.h"
#include "TestSupport.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QTest>

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace statstest {

using qz::test::ScriptedSeam;
using qz::test::TempDatabase;

// Counts the statements whose text holds `part` while it lives.
class StatementCounter {
public:
    explicit StatementCounter(QString part) : part_(std::move(part))
    {
        qz::Database::setStatementHook([this](const QString& sql) { count += sql.contains(part_); });
    }
    ~StatementCounter() { qz::Database::setStatementHook({}); }
    int count = 0;

private:
    QString part_;
};

// What a choice dialog offered, as the user saw it.
struct Offered {
    QStringList items;
    QString title;
    int preselected = -1;
};
// Answers the next choice dialog with item `index` (-1: closes it unanswered).
inline std::function<int(QDialog&)> choose(int index, Offered* offered = nullptr)
{
    return [=](QDialog& d) {
        auto& f = dynamic_cast<TSelectItemForm&>(d);
        f.show();
        if (offered)
            *offered = {f.RadioGroup->Items(), f.windowTitle(), f.RadioGroup->ItemIndex()};
        if (index < 0)
            return int(QDialog::Rejected);
        f.RadioGroup->buttons()->button(index)->click();
        QTest::mouseClick(f.Button_ok, Qt::LeftButton);
        return f.result();
    };
}

class StatsBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallAppExceptionHandler();
        gCurrentUserName = QStringLiteral("管理员");
        gWorkDate = QStringLiteral("2025-03-01");
        gFinancialFormat = false;
        gClientCaptions.clear();
        gOrderCaptions.clear();
    }
    void TearDown() override
    {
        gFinancialFormat = false;
        gClientCaptions.clear();
        gOrderCaptions.clear();
    }

    qz::Database& db() { return tmp.db(); }
    QString value(const QString& sql, const qz::Params& p = {}) { return db().scalar(sql, p).toString(); }
    int count(const QString& sql) { return db().scalar(sql).toInt(); }

    // The rights of the summary window: `flags` in the row's order (add, edit,
    // delete, browse, print, verify, currency).
    void rights(const QString& flags, const QString& program = QStringLiteral("产品销售订单统计报表"))
    {
        formstest::catalogue(db(), QStringLiteral("数据统计报表"), program, 9, 1);
        formstest::rightsRow(db(), gCurrentUserId, 9, 1, flags);
    }
    void region(const char* id, const char* prior, const char* name, int order)
    {
        db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
                                 "VALUES (:I, :P, :N, :O)"),
                  {{"I", QString::fromUtf8(id)}, {"P", QString::fromUtf8(prior)}, {"N", QString::fromUtf8(name)}, {"O", order}});
    }
    // A product type under `prior` ("G001": top level), `order` its place among its siblings.
    void type(const char* id, const char* prior, const char* name, int order)
    {
        db().exec(QStringLiteral("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, "
                                 "ORDER_ID) VALUES (:I, :P, :N, :O)"),
                  {{"I", QString::fromUtf8(id)}, {"P", QString::fromUtf8(prior)}, {"N", QString::fromUtf8(name)}, {"O", order}});
    }
    void client(const char* record, const char* id, const char* name, const char* region = "001", const char* kind = "")
    {
        db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, "
                                 "CLIENT_KIND_ID, STATUS) VALUES (:R, :I, :N, :G, :K, '已审核')"),
                  {{"R", QString::fromUtf8(record)}, {"I", QString::fromUtf8(id)}, {"N", QString::fromUtf8(name)},
                   {"G", QString::fromUtf8(region)}, {"K", QString::fromUtf8(kind)}});
    }
    // An order: its client, the region stored on it, its status, its money
    // (owed = total with tax - paid) and its first number field.
    void order(const char* record, const char* client, const char* region, const char* status, double total, double paid,
               double kickback = 0, double number1 = 0)
    {
        db().exec(QStringLiteral(
                      "INSERT INTO QZ_ORDER_MASTER_TABLE (ORDER_RECORD_ID, ORDER_ID, CLIENT_RECORD_ID, CLIENT_REGION_ID, STATUS, "
                      "ORDER_DATE, BILL_ORDER_MONEY, BILL_ORDER_KICKBACK_MONEY, BILL_OTAX_SHOULD_MONEY, BILL_ORDER_PAY_MONEY, "
                      "BILL_ORDER_OWE_MONEY, BILL_ORDER_ADVANCE_MONEY, BILL_ORDER_NUMBER_FIELD1) "
                      "VALUES (:R, :N, :C, :G, :S, '2025-02-01', :M, :K, :T, :P, :O, 0, :F)"),
                  {{"R", QString::fromUtf8(record)},
                   {"N", QStringLiteral("D") + QString::fromUtf8(record)},
                   {"C", QString::fromUtf8(client)},
                   {"G", QString::fromUtf8(region)},
                   {"S", QString::fromUtf8(status)},
                   {"M", total + kickback},
                   {"K", kickback},
                   {"T", total},
                   {"P", paid},
                   {"O", total - paid},
                   {"F", number1}});
    }
    // Regions three levels deep; a client whose orders carry two regions, one
    // with a quote in its name, one without orders; every status.
    void sampleBook()
    {
        region("001", "G001", "华南", 1);
        region("001001", "001", "深圳", 1);
        region("001001001", "001001", "福田", 1);
        region("002", "G001", "华北", 2);
        client("R1", "C001", "华南贸易", "001");
        client("R2", "C002", "O'Neil 商行", "001001", "K1");
        client("R3", "C003", "北京百货", "002");
        client("R4", "C004", "无单商店", "002");
        order("O1", "R1", "001", "未审核", 90, 0, 10, 1);
        order("O2", "R1", "001001", "已审核", 200, 50, 0, 2);
        order("O3", "R1", "002", "已发货", 300, 300, 0, 3);
        order("O4", "R2", "001001001", "已发货", 50.25, 20, 0.75);
        order("O5", "R2", "001001", "未审核", 10.1, 0);
        order("O6", "R3", "002", "已审核", 999.99, 999.99);
    }

    TempDatabase tmp;
    ScriptedSeam seam;
};

} // namespace statstest
