// The order copy: the header through the order data set and its rules, the
// lines by statement, the totals from the copied lines.
#include "OrderCopy.h"

#include "OrderHeaderMoney.h"
#include "OrderRules.h"
#include "QZDatabase.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZSchema.h"
#include "QZTreeConditions.h"
#include "TQZQuery.h"

#include <QHash>

namespace qz::orders {

namespace {

const QString kTaken = QStringLiteral("已有此单据编号,单据编号重复");
const QString kHeaderFailed = QStringLiteral("数据复制过程发生错误");
const QString kLineFailed = QStringLiteral("单据复制过程发生错误");

// Header columns the new order takes from its insert rules, not the source.
const QStringList kOwnHeaderColumns{QStringLiteral("STATUS"),      QStringLiteral("ORDER_DATE"),  QStringLiteral("ORDER_RECORD_ID"),
                                    QStringLiteral("ORDER_ID"),    QStringLiteral("VERIFY_DATE"), QStringLiteral("EDIT_DATE"),
                                    QStringLiteral("CREATE_DATE"), QStringLiteral("VERIFY_NAME"), QStringLiteral("EDIT_NAME"),
                                    QStringLiteral("CREATE_NAME")};

// One line of the source copied under the new order as line :N: its
// creator and date the copier's, nothing delivered.
QString lineCopySql()
{
    QStringList columns, values;
    for (const ColumnDef& c : SchemaRegistry::instance().table(kOrderLineTable)->columns) {
        columns << c.name;
        if (c.name == QLatin1String("ORDER_RECORD_ID"))
            values << QStringLiteral(":NEW");
        else if (c.name == QLatin1String("DETAIL_RECORD_ID"))
            values << QStringLiteral("CAST(:N AS INTEGER)");
        else if (c.name == QLatin1String("CREATE_NAME"))
            values << QStringLiteral(":USER");
        else if (c.name == QLatin1String("CREATE_DATE"))
            values << QStringLiteral(":TODAY");
        else if (c.name == QLatin1String("EDIT_NAME") || c.name == QLatin1String("EDIT_DATE"))
            values << QStringLiteral("NULL");
        else if (c.name == QLatin1String("DETAIL_OUT_NUMBER") || c.name == QLatin1String("DETAIL_OUT_NUMBER_NEW"))
            values << QStringLiteral("0");
        else
            values << c.name;
    }
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE ORDER_RECORD_ID = :SOURCE AND DETAIL_RECORD_ID = :LINE")
        .arg(kOrderLineTable, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

} // namespace

bool CopyOrder(TQZQuery& orders, const QString& number, const OrderSettings& settings,
               const std::function<void(int, int)>& step)
{
    if (!orders.active() || orders.isEmpty() || orders.editing())
        return false;
    orders.RequireRight(rkAdd);
    const QString source = orders.fieldByName(QStringLiteral("ORDER_RECORD_ID"))->asString();
    QHash<QString, QVariant> recorded;
    for (Field* f : orders.fields())
        recorded.insert(f->fieldName(), f->value());
    Database& db = orders.database();

    QString failure;
    {
        Transaction tx(db);
        try {
            if (!number.isEmpty()
                && !db.scalar(QStringLiteral("SELECT ORDER_ID FROM QZ_ORDER_MASTER_TABLE WHERE ORDER_ID = :N"), {{QStringLiteral("N"), number}})
                        .isNull()) {
                failure = kTaken;
            } else {
                // The insert rules give the new order its id, status, dates,
                // creator and (numbering on) number; an internal save checks nothing more.
                orders.VerifyMode = true;
                orders.AddRecord();
                for (Field* f : orders.fields())
                    if (!kOwnHeaderColumns.contains(f->fieldName()) && recorded.contains(f->fieldName()))
                        f->setValue(recorded.value(f->fieldName()));
                if (!number.isEmpty())
                    orders.fieldByName(QStringLiteral("ORDER_ID"))->setAsString(number);
                // Nothing of the new order is paid or delivered yet; its
                // outstanding amount follows on the post.
                for (const char* column : {"BILL_ORDER_PAY_MONEY", "BILL_ORDER_OUT_MONEY"})
                    if (Field* f = orders.findField(QString::fromLatin1(column)))
                        f->setAsInteger(0);
                orders.SaveRecord();
            }
        } catch (const std::exception&) {
            failure = kHeaderFailed;
        }
        if (failure.isEmpty()) {
            try {
                const QString copy = orders.fieldByName(QStringLiteral("ORDER_RECORD_ID"))->asString();
                QVariantList numbers;
                QSqlQuery q = db.select(QStringLiteral("SELECT DETAIL_RECORD_ID FROM QZ_ORDER_DETAIL_TABLE WHERE ORDER_RECORD_ID = :SOURCE "
                                                       "ORDER BY DETAIL_RECORD_ID"),
                                        {{QStringLiteral("SOURCE"), source}});
                while (q.next())
                    numbers << q.value(0);
                RefreshWorkDate();
                const QString insert = lineCopySql();
                for (int n = 1; n <= numbers.size(); ++n) {
                    db.exec(insert, {{QStringLiteral("NEW"), copy},
                                     {QStringLiteral("N"), n},
                                     {QStringLiteral("USER"), gCurrentUserName},
                                     {QStringLiteral("TODAY"), gWorkDate},
                                     {QStringLiteral("SOURCE"), source},
                                     {QStringLiteral("LINE"), numbers.at(n - 1)}});
                    if (step)
                        step(n, int(numbers.size()));
                }
                updateOrderTotals(orders, settings);
                tx.commit();
            } catch (const std::exception&) {
                failure = kLineFailed;
            }
        }
    }
    if (failure.isEmpty())
        return true;
    // The rollback took the written rows back; the new record the data set
    // was adding goes too, and the source is current again.
    if (orders.state() == DataSetState::Insert)
        orders.CancelRecord();
    orders.locate(QStringLiteral("ORDER_RECORD_ID"), {source});
    db.afterTransaction([failure] { failure == kTaken ? ShowPrompt(failure) : ShowError(failure); });
    return false;
}

} // namespace qz::orders
