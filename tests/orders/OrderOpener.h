#pragma once
// A stand-in for the order list: its order query (headers joined with their
// clients) over a few orders, the employee picker it keeps, its two side
// buttons wired as the list wires them, and the rights rows of the user.
#include "../basedata/WindowDriving.h"
#include "../component/FormsFixture.h"
#include "../printing/DialogScripts.h"
#include "OrderBook.h"
#include "OrderDocumentForms.h"
#include "TSelectEmployeeForm.h"
#include "TSelectOrderEmployeeEditForm.h"
#include "TQZComboBox.h"
#include "TSetStatusForm.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace orderstest {

class OrderOpener : public OrderBook {
protected:
    void SetUp() override
    {
        OrderBook::SetUp();
        gCurrentUserId = QStringLiteral("U01");
        gCompanyName = QStringLiteral("晨帆公司");
        gOrderCaptions.insert(QStringLiteral("ORDER_ID"), QStringLiteral("订单编号"));
        gOrderCaptions.insert(QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称"));
        gClientCaptions.insert(QStringLiteral("CLIENT_NAME"), QStringLiteral("客户全称"));
        formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售订单管理"), 1, 2);
        formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("销售导购提成管理"), 1, 8);
        order("B1", "D-1");
        order("B2", "D-2", QStringLiteral("已审核"), QStringLiteral("C2"));
        db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET BILL_ORDER_SHOULD_MONEY = 1000 WHERE ORDER_RECORD_ID = 'B1'");
        db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET BILL_ORDER_SHOULD_MONEY = 250.5 WHERE ORDER_RECORD_ID = 'B2'");
        db().exec("INSERT INTO SYS_COMPANY_TABLE (COMPANY_ID, PRIOR_ID, COMPANY_NAME, ORDER_ID) VALUES "
                  "('001', 'G001', '销售部', 1), ('001001', '001', '华东组', 1), ('002', 'G001', '财务部', 2)");
        db().exec("INSERT INTO QZ_EMPLOYEE_TABLE (COMPANY_ID, EMPLOYEE_RECORD_ID, EMPLOYEE_ID, EMPLOYEE_NAME) VALUES "
                  "('001', 'E1', 'Y001', '王五'), ('001001', 'E2', 'Y002', '赵六'), ('002', 'E3', 'Y003', '钱七')");

        auto* layout = new QVBoxLayout(&window);
        documentsButton = new QPushButton(QStringLiteral("相关电子文档资料"), &window);
        commissionButton = new QPushButton(QStringLiteral("导购提成记录"), &window);
        layout->addWidget(documentsButton);
        layout->addWidget(commissionButton);
        QObject::connect(documentsButton, &QPushButton::clicked, &window, [this] {
            qz::guarded([this] { qz::orders::ShowOrderDocuments(orders.get(), listRights, false, documentsButton, &window); });
        });
        QObject::connect(commissionButton, &QPushButton::clicked, &window, [this] {
            qz::guarded([this] { qz::orders::ShowOrderCommission(orders.get(), picker, commissionButton, &window); });
        });
        orders = std::make_unique<TQZQuery>(&window);
        orders->setDatabaseName(DbName());
        orders->setSql(kOrderSelect + QStringLiteral(" ORDER BY A.ORDER_RECORD_ID"));
        orders->OpenData();
        window.show();
    }
    void TearDown() override
    {
        picker.reset();
        gOrderCaptions.clear();
        gClientCaptions.clear();
        OrderBook::TearDown();
    }
    // The user's rights: flags in the row's order (add, edit, delete, browse,
    // print, verify, currency) for the order program and the commission program.
    void grant(const char* orderRights, const char* commissionRights)
    {
        formstest::rightsRow(db(), gCurrentUserId, 1, 2, QString::fromLatin1(orderRights));
        formstest::rightsRow(db(), gCurrentUserId, 1, 8, QString::fromLatin1(commissionRights));
        listRights = TQZChild::ReadRightsOn(DbName(), QStringLiteral("产品销售管理"), QStringLiteral("产品销售订单管理"), gCurrentUserId);
    }
    // Presses a side button; `drive` runs while the window it opens is shown
    // and active (so that its boxes take the focus).
    template <class W> void inWindow(QPushButton* button, std::function<void(W&)> drive)
    {
        seam.modalHandlers.push_back([drive](QDialog& d) {
            auto& w = dynamic_cast<W&>(d);
            w.show();
            w.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            fitsTheScreen(w);
            drive(w);
            w.hide();
            return 0;
        });
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The window fits 1024 x 768 with every button shown inside it.
    static void fitsTheScreen(QWidget& w)
    {
        EXPECT_LE(w.width(), 1024);
        EXPECT_LE(w.height(), 768);
        for (QPushButton* b : w.findChildren<QPushButton*>()) {
            const QRect at(b->mapTo(&w, QPoint(0, 0)), b->size());
            EXPECT_TRUE(!b->isVisibleTo(&w) || w.rect().contains(at)) << b->objectName().toStdString();
        }
    }
    // With QZ_WINDOW_SCREENSHOTS=folder the window is saved there as NAME.png.
    static void shoot(QWidget& w, const char* name)
    {
        if (const QByteArray folder = qgetenv("QZ_WINDOW_SCREENSHOTS"); !folder.isEmpty())
            w.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    }
    void inCommission(std::function<void(TSelectOrderEmployeeEditForm&)> drive)
    {
        inWindow<TSelectOrderEmployeeEditForm>(commissionButton, std::move(drive));
    }
    void inDocuments(std::function<void(TSelectOrderEndproductFileForm&)> drive)
    {
        inWindow<TSelectOrderEndproductFileForm>(documentsButton, std::move(drive));
    }
    // Answers the employee picker: the node `dept` selected, the employee `id` chosen.
    static dialogscripts::Handler pick(const char* dept, const char* id)
    {
        return dialogscripts::on<TSelectEmployeeForm>([=](TSelectEmployeeForm& p) {
            basedatatest::selectNode(*p.QZTreeView, QString::fromLatin1(dept));
            EXPECT_TRUE(p.Query_Select->locate(QStringLiteral("EMPLOYEE_ID"), {QString::fromLatin1(id)}));
            QTest::keyClick(&p, Qt::Key_F3);
        });
    }
    // Answers the status dialog with `chosen`.
    static dialogscripts::Handler status(const char* chosen)
    {
        return dialogscripts::on<TSetStatusForm>([chosen](TSetStatusForm& form) {
            form.QZComboBox1->setCurrentText(QString::fromUtf8(chosen));
            QTest::mouseClick(form.Button_ok, Qt::LeftButton);
        });
    }
    // Types into a box that takes the focus (Chinese text as one key event).
    static void type(QLineEdit* box, const char* text)
    {
        box->setFocus();
        box->selectAll();
        const QString t = QString::fromUtf8(text);
        if (t.toLatin1() == QByteArray(text))
            QTest::keyClicks(box, t);
        else
            basedatatest::type(box, t);
    }
    // The list shows no order.
    void emptyOrders()
    {
        orders->CloseData();
        orders->setSql(kOrderSelect + QStringLiteral(" WHERE 1 = 0"));
        orders->OpenData();
    }
    QString orderShown() const { return orders->fieldByName(QStringLiteral("ORDER_RECORD_ID"))->asString(); }

    std::unique_ptr<TQZQuery> orders;
    std::unique_ptr<TSelectEmployeeForm> picker;
    TRightFlags listRights;
    QPushButton* documentsButton = nullptr;
    QPushButton* commissionButton = nullptr;
};

} // namespace orderstest
