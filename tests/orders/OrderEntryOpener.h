#pragma once
// Stands in for the order list where the order entry window is opened from:
// the list's order query with the header rules, its definition queries and
// writers, and what it hands the window before showing it. A book of
// clients, product types and products beside it; the window is driven
// through its real editors, buttons and pickers.
#include "OrderBook.h"
#include "OrderFieldDefaults.h"
#include "QZShellState.h"
#include "TQZDBComboEdit.h"
#include "TQZFindForm.h"
#include "TSelectClientForm.h"
#include "TSelectEndproductEditForm.h"
#include "TSelectOrderEndproductDetailForm.h"
#include "TQZTreeView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace orderstest {

inline const QString kListSelect = QStringLiteral(
    "SELECT A.*, B.CLIENT_ID, B.CLIENT_NAME, B.CLIENT_RELATION_NAME, B.CLIENT_PHONE, B.CLIENT_ADD, C.CLIENT_REGION_NAME "
    "FROM QZ_ORDER_MASTER_TABLE A LEFT JOIN QZ_CLIENT_TABLE B ON A.CLIENT_RECORD_ID = B.CLIENT_RECORD_ID "
    "LEFT JOIN QZ_CLIENT_REGION_TABLE C ON A.CLIENT_REGION_ID = C.CLIENT_REGION_ID ORDER BY A.ORDER_RECORD_ID");

// The order list as the entry window sees it.
class OrderListStandIn : public QWidget {
public:
    explicit OrderListStandIn(const OrderSettings& s) : settings(s)
    {
        setObjectName(QStringLiteral("SellOrderEndproductForm"));
        Query = new TQZQuery(this);
        Query->setObjectName(QStringLiteral("Query"));
        // The list's rules whole, its delete's refusals and clean-up too.
        rules.install(*Query, settings);
        Query->setSql(kListSelect);
        Query->UserName = gCurrentUserName;
        Query->WorkDate = gWorkDate;
        Query->OpenData();
        Database& db = Query->database();
        SeedOrderDefinitions(db);
        for (auto [q, table] : {std::pair{&HeaderFields, kOrderHeaderFieldTable}, std::pair{&LineFields, kOrderLineFieldTable},
                                std::pair{&ClientFields, QStringLiteral("SYS_CLIENT_FIELD_TABLE")},
                                std::pair{&ProductFields, QStringLiteral("SYS_ENDPRODUCT_FIELD_TABLE")}}) {
            q->setSql(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY FIELD_ORDER"));
        }
        HeaderFields.OpenData();
        LineFields.OpenData();
        // The list publishes the header captions the entry window's prompts read.
        for (HeaderFields.first(); !HeaderFields.eof(); HeaderFields.next())
            if (const QString name = HeaderFields.fieldByName(QStringLiteral("FIELD_NAME"))->asString();
                name == QLatin1String("ORDER_ID") || name == QLatin1String("ORDER_DATE"))
                gOrderCaptions.insert(name, HeaderFields.fieldByName(QStringLiteral("FIELD_DISPLAY_NAME"))->asString());
        gOrderCaptions.insert(QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"));
        gClientCaptions.insert(QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"));
        MasterPrintFields = {{QStringLiteral("ORDER_ID"), QStringLiteral("订单编号"), QStringLiteral("M"), true, false},
                             {QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"), QStringLiteral("M"), true, false}};
    }

    // The entry window with everything the list hands it; the caller shows it.
    std::unique_ptr<TSelectOrderEndproductDetailForm> entry()
    {
        std::unique_ptr<TSelectOrderEndproductDetailForm> w(TQZForm::Create<TSelectOrderEndproductDetailForm>());
        w->MasterQuery = Query;
        w->Rights = rights;
        w->AutoNumber = settings.autoNumber;
        w->MoneyDecimals = settings.moneyDecimals;
        w->MoneyRoundMode = settings.moneyMode;
        w->PriceDecimals = settings.priceDecimals;
        w->PriceRoundMode = settings.priceMode;
        w->DefaultTaxRate = settings.defaultTaxRate;
        w->NewOrderRegionId = QStringLiteral("G001");
        w->PrintDataSetSpec = QStringLiteral("M,SellOrderEndproductForm.Query");
        w->StatusUpdateSql = &rules.status;
        w->FullUpdateSql = &rules.whole;
        w->PayUpdateSql = &rules.money;
        w->HeaderFieldQuery = &HeaderFields;
        w->LineFieldQuery = &LineFields;
        w->ClientFieldQuery = &ClientFields;
        w->ProductFieldQuery = &ProductFields;
        w->ProductPicker = ProductPicker.get();
        w->MasterPrintFields = MasterPrintFields;
        return w;
    }

    OrderSettings settings;
    TQZQuery* Query;
    OrderHeaderRules rules;
    TQZQuery HeaderFields, LineFields, ClientFields, ProductFields;
    TPrintFieldsArray MasterPrintFields;
    TRightFlags rights = [] {
        TRightFlags r;
        r.Add = r.Edit = r.Delete = r.Browse = r.Print = r.Verify = true;
        return r;
    }();
    // Kept for the list's life, as the list keeps its picker.
    std::unique_ptr<TSelectEndproductEditForm> ProductPicker{TQZForm::Create<TSelectEndproductEditForm>()};
};

// A book with a client of a kind that has a special price, products under a
// type, and the window's opener.
class OrderEntryBook : public OrderBook {
protected:
    void SetUp() override
    {
        OrderBook::SetUp();
        SeedOrderDefinitions(db());
        db().exec("INSERT INTO QZ_CLIENT_KIND_TABLE (CLIENT_KIND_ID, CLIENT_KIND_NAME, CLIENT_KICKBACK_RATE) VALUES ('V1', '批发', 95)");
        db().exec("INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, ORDER_ID) "
                  "VALUES ('001', 'G001', '电器', 1)");
        product("E1", "A1", "冰箱", "100");
        product("E2", "A2", "彩电", "50");
        db().exec("INSERT INTO QZ_CLIENT_ENDPRODUCT_PRICE_TABLE (ENDPRODUCT_RECORD_ID, CLIENT_KIND_ID, CLIENT_ENDPRODUCT_PRICE) "
                  "VALUES ('E1', 'V1', 88)");
    }
    void TearDown() override
    {
        form.reset();
        list.reset();
        OrderBook::TearDown();
    }
    void product(const char* record, const char* id, const char* name, const char* sell)
    {
        db().exec("INSERT INTO BOM_ENDPRODUCT_TABLE (ENDPRODUCT_RECORD_ID, ENDPRODUCT_TYPE_ID, ENDPRODUCT_ID, ENDPRODUCT_NAME, "
                  "ENDPRODUCT_STANDARD, ENDPRODUCT_UNIT, ENDPRODUCT_COST_PRICE, ENDPRODUCT_SELL_PRICE) "
                  "VALUES (:R, '001', :I, :N, '标准', '台', 60, :S)",
                  {{"R", QString::fromLatin1(record)}, {"I", QString::fromLatin1(id)}, {"N", QString::fromUtf8(name)},
                   {"S", QString::fromLatin1(sell)}});
    }
    // Opens the window as the list does, on the list's current order;
    // `more` sets what other openers hand it before it is shown.
    TSelectOrderEndproductDetailForm& open(bool autoNumber, const QString& current = {},
                                           const std::function<void(TSelectOrderEndproductDetailForm&)>& more = {})
    {
        OrderSettings s = settings;
        s.autoNumber = autoNumber;
        form.reset();
        list = std::make_unique<OrderListStandIn>(s);
        if (!current.isEmpty())
            goTo(*list->Query, current);
        form = list->entry();
        if (more)
            more(*form);
        form->show();
        QApplication::processEvents();
        return *form;
    }
    TQZQuery& orders() { return *list->Query; }
    TQZQuery& lines() { return *form->Query; }
    QLineEdit* editor(const char* name) { return form->editor(QString::fromLatin1(name)); }
    TQZDBComboEdit* combo(const char* name) { return qobject_cast<TQZDBComboEdit*>(editor(name)); }
    void key(int k) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), Qt::Key(k)); }
    // What the clerk types into an editor: focus, then each character.
    void type(const char* name, const QString& text)
    {
        QLineEdit* e = editor(name);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &press);
        }
    }
    // The next client picker chooses the client of `record`.
    void chooseClient(const QString& record)
    {
        seam.modalHandlers.push_back([this, record](QDialog& d) {
            auto& p = dynamic_cast<TSelectClientForm&>(d);
            // Its first find asks for every client.
            seam.modalHandlers.push_front([](QDialog& find) {
                auto& f = dynamic_cast<TQZFindForm&>(find);
                f.Button_AllDataClick();
                return f.result();
            });
            p.show();
            EXPECT_TRUE(p.Query->locate(QStringLiteral("CLIENT_RECORD_ID"), {record}));
            return int(TQZForm::mrOk);
        });
    }
    // The next product picker: checks the rows it lists, chooses the first (or cancels).
    void chooseProduct(const QStringList& listed, bool choose = true)
    {
        seam.modalHandlers.push_back([listed, choose](QDialog& d) {
            auto& p = dynamic_cast<TSelectEndproductEditForm&>(d);
            p.show();
            QStringList shown;
            const int c = p.Query->fieldByName(QStringLiteral("ENDPRODUCT_ID"))->index();
            for (int r = 0; r < p.Query->recordCount(); ++r)
                shown << p.Query->textAt(r, c);
            EXPECT_EQ(shown, listed);
            p.Query->first();
            p.hide();
            return choose ? int(TQZForm::mrOk) : int(TQZForm::mrCancel);
        });
    }
    QString field(TQZQuery& q, const char* column) { return q.fieldByName(QString::fromLatin1(column))->asString(); }

    std::unique_ptr<OrderListStandIn> list;
    std::unique_ptr<TSelectOrderEndproductDetailForm> form;
};

} // namespace orderstest
