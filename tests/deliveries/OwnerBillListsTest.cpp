// The bills of one client and of one order, opened as the user opens them
// (the client list's "产品发货单据", the orders of a client's "发货记录") and
// driven through the real windows: the owner's bills only, the steps through
// the opener's rows keeping find and sort, a find through the hidden client
// entry, approval and delete, the mode of the entry window and the orders its
// "新单" offers, an owner row without the client's columns, and the rights a
// statistics opener hands on. With QZ_WINDOW_SCREENSHOTS=folder the windows
// are saved there as PNGs.
#include "../component/FormsFixture.h"
#include "ClientOrders.h"
#include "ClientSideButtons.h"
#include "DeliveryBook.h"
#include "DeliveryDocumentForms.h"
#include "DeliveryFieldDefaults.h"
#include "OwnerBillLists.h"
#include "QZAttachments.h"
#include "QZMoney.h"
#include "QZShellState.h"
#include "TClientForm.h"
#include "TQZComboBox.h"
#include "TQZFindForm.h"
#include "TQZNDBGrid.h"
#include "TSelectClientOrderForm.h"
#include "TSelectClientOrderShowForm.h"
#include "TSellOrderEndproductForm.h"
#include "TSelectClientSellForm.h"
#include "TSelectItemForm.h"
#include "TSelectPrintTableForm.h"
#include "TSelectSellEndproductDetailForm.h"
#include "TSetStatusForm.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

using namespace deliverytest;

// Sets up three clients with their orders and bills, and helpers that queue answers for the modal
// windows to come. inClientBills and inOrderBills press the real buttons and run the test's checks
// while the window is open, so a test queues its handlers first and clicks afterwards.
class OwnerBills : public DeliveryBook {
protected:
    void SetUp() override
    {
        DeliveryBook::SetUp(); // C1 K001 华南贸易, C2 K002 O'Neil 商行; O1 approved for C1 with three lines
        gCurrentUserId = QStringLiteral("U01");
        const char* programs[] = {"客户资料录入编辑", "产品销售订单管理", "产品销售发货管理"};
        // The three programs get the ids 1 to 3 in this order. Delivery management is therefore
        // program 3, the number by which a later test withdraws its browse right.
        for (int i = 0; i < 3; ++i) {
            formstest::catalogue(db(), QStringLiteral("产品销售管理"), QString::fromUtf8(programs[i]), 1, i + 1);
            formstest::rightsRow(db(), gCurrentUserId, 1, i + 1, QStringLiteral("1111110"));
        }
        client("C3", "K003", "O'Brien 商行", "");
        db().exec("UPDATE QZ_CLIENT_TABLE SET CLIENT_REGION_ID = '002' WHERE CLIENT_RECORD_ID = 'C3'");
        // C1 ends up with two approved orders, O1 and O2, and the unapproved O3; C2 and C3 have
        // one approved order each. The lists of offered orders can then show that both the client
        // and the status are respected.
        order(QStringLiteral("O2"), QStringLiteral("20250000002"), QStringLiteral("已审核"));
        order(QStringLiteral("O3"), QStringLiteral("20250000003")); // not approved: never offered
        order(QStringLiteral("O4"), QStringLiteral("20250000004"), QStringLiteral("已审核"), QStringLiteral("C2"));
        order(QStringLiteral("O5"), QStringLiteral("20250000005"), QStringLiteral("已审核"), QStringLiteral("C3"));
        // Has to follow the inserts, as it changes only the orders already there. The entry window
        // is later expected to get 001002 as the region for C1's orders.
        db().exec("UPDATE QZ_ORDER_MASTER_TABLE SET CLIENT_REGION_ID = CASE CLIENT_RECORD_ID WHEN 'C1' THEN '001002' ELSE '002' END");
        bill({.record = "B1", .number = "1", .money = 150, .date = "2025-02-03"});
        // The money of a return is stored negative. The client's list is expected to show it as
        // 40.
        bill({.record = "B2", .number = "2", .type = "销售退货", .money = -40});
        bill({.record = "B3", .number = "3", .order = "O2"});
        bill({.record = "B4", .number = "4", .order = "O4", .region = "002", .client = "C2"});
        bill({.record = "B5", .number = "5", .order = "O5", .region = "002", .client = "C3"});
        lines("B1", {{1, "P1", 4, 1}, {2, "P2", 3, 0}});
        qz::deliveries::ConnectOwnerBillLists();
        qz::orders::ConnectClientOrders();
    }
    void TearDown() override
    {
        // The window goes first, while the hooks and captions it may use are still in place. The
        // rest are globals. Resetting the administrator flag here covers a test that stops
        // halfway.
        clients.reset();
        qz::clients::SetClientModuleOpener(qz::clients::ClientModule::Deliveries, {});
        qz::clients::SetClientModuleOpener(qz::clients::ClientModule::Orders, {});
        qz::orders::ShowClientOrderDeliveryBills = {};
        qz::orders::ShowOrderDeliveryBills = {};
        gClientCaptions.clear();
        gOrderCaptions.clear();
        gBillCaptions.clear();
        gIsAdministrator = false;
        DeliveryBook::TearDown();
    }

    // The client list (made once), standing on the client numbered `clientId`.
    TClientForm& clientList(const char* clientId)
    {
        if (!clients) {
            clients.reset(TQZForm::Create<TClientForm>());
            clients->show();
        }
        // EXPECT and not ASSERT, because the function returns a value and ASSERT can only leave a
        // void function.
        EXPECT_TRUE(clients->Query->locate(QStringLiteral("CLIENT_ID"), {QString::fromLatin1(clientId)}));
        return *clients;
    }
    // Looks in the client list window, so clientList() must have been called first. It returns
    // null for an unknown name.
    QToolButton* listButton(const char* name) { return clients->findChild<QToolButton*>(QString::fromLatin1(name)); }

    // `drive` runs in the next modal window, which must be a `W`; it is shown
    // and active meanwhile. `beforeShow` runs before (its first list may ask).
    template <class W>
    void next(const std::function<void(W&)>& drive, bool* shown = nullptr, const std::function<void()>& beforeShow = {})
    {
        // The callbacks are copied into the handler, since it runs after this call has returned.
        // What they capture by reference must still exist then; the callers see to that by
        // clicking before their locals go out of scope.
        seam.modalHandlers.push_back([this, drive, shown, beforeShow](QDialog& d) {
            auto* w = dynamic_cast<W*>(&d);
            EXPECT_TRUE(w) << "an unexpected window: " << d.metaObject()->className();
            // An unexpected window is reported and closed, so the test can go on to its other
            // checks.
            if (!w)
                return 0;
            if (shown)
                *shown = true;
            // Showing the window loads its first list, which may ask for the sort order. The
            // answer has to be queued before that.
            if (beforeShow)
                beforeShow();
            w->show();
            // Keyboard shortcuts such as F11 reach only an active window, so the checks wait until
            // this one is.
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            drive(*w);
            w->hide();
            return 0;
        });
    }
    // The bills of the list's client `clientId`, driven by `drive`.
    void inClientBills(const char* clientId, const std::function<void(TSelectClientSellForm&)>& drive,
                       const std::function<void()>& beforeShow = {})
    {
        TClientForm& list = clientList(clientId);
        bool shown = false;
        next<TSelectClientSellForm>(
            [&](TSelectClientSellForm& w) {
                EXPECT_FALSE(listButton("SpeedButton2")->isEnabled());
                drive(w);
            },
            &shown, beforeShow);
        QTest::mouseClick(listButton("SpeedButton2"), Qt::LeftButton);
        EXPECT_TRUE(shown);
        // The bill window steps through the list's own query. Afterwards that query must again
        // have the update object of the client list, or later edits in the list would be written
        // with another one's statements.
        EXPECT_EQ(list.Query->updateObject(), &list.UpdateSQL1);
        EXPECT_TRUE(listButton("SpeedButton2")->isEnabled());
    }
    // The bills of the order `order` of the list's client `clientId`, through its orders' "发货记录".
    void inOrderBills(const char* clientId, const char* order, const std::function<void(TSelectClientOrderSellForm&)>& drive)
    {
        clientList(clientId);
        bool shown = false;
        next<TSelectClientOrderForm>([&](TSelectClientOrderForm& orders) {
            // The bills are those of the order the grid stands on. ASSERT leaves only this
            // callback, and the check of shown at the end then fails as well.
            ASSERT_TRUE(goTo(*orders.Query, QString::fromLatin1(order)));
            next<TSelectClientOrderSellForm>(
                [&](TSelectClientOrderSellForm& w) {
                    EXPECT_FALSE(orders.Button_Out->isEnabled());
                    drive(w);
                },
                &shown);
            QTest::mouseClick(orders.Button_Out, Qt::LeftButton);
            EXPECT_TRUE(orders.Button_Out->isEnabled());
        });
        QTest::mouseClick(listButton("SpeedButton8"), Qt::LeftButton);
        EXPECT_TRUE(shown);
    }
    static bool goTo(TQZQuery& orders, const QString& record) { return orders.locate(QStringLiteral("ORDER_RECORD_ID"), {record}); }

    // The next find dialog: "全部数据", or the field of `caption` in `relation` to `text`.
    void find(const char* caption = nullptr, const char* relation = "等于", const char* text = "")
    {
        seam.modalHandlers.push_back([=](QDialog& d) {
            auto& f = dynamic_cast<TQZFindForm&>(d);
            if (!caption) {
                f.Button_AllDataClick();
                return f.result();
            }
            const int i = f.FieldComboBox->findText(QString::fromUtf8(caption));
            EXPECT_GE(i, 0) << caption;
            f.FieldComboBox->setCurrentIndex(i);
            // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user.
            // Emitting it by hand lets the dialog react to the new field before the relation and
            // the text are set.
            emit f.FieldComboBox->activated(i);
            f.ConnectionComboBox->setCurrentIndex(f.ConnectionComboBox->findText(QString::fromUtf8(relation)));
            f.TextEdit->setText(QString::fromUtf8(text));
            // The condition first has to be added to the dialog's list; F3 then runs the find with
            // what is in it.
            QTest::mouseClick(f.Button_Add, Qt::LeftButton);
            QTest::keyClick(&f, Qt::Key_F3);
            return f.result();
        });
    }
    // The next sort question answered with its first key; what it offered.
    void answerFirstSort(QStringList& offered)
    {
        seam.modalHandlers.push_back([&offered](QDialog& d) {
            auto& form = dynamic_cast<TSelectItemForm&>(d);
            form.show();
            for (QAbstractButton* b : form.RadioGroup->buttons()->buttons())
                offered << b->text();
            form.RadioGroup->buttons()->button(0)->click();
            QTest::mouseClick(form.Button_ok, Qt::LeftButton);
            return d.result();
        });
    }
    // Queues the answer for the status dialog. It must be called before the click on the approval
    // button, which does not return while the dialog is open.
    void status(const char* chosen)
    {
        seam.modalHandlers.push_back([chosen](QDialog& d) {
            auto& dialog = dynamic_cast<TSetStatusForm&>(d);
            dialog.show();
            dialog.QZComboBox1->setCurrentText(QString::fromUtf8(chosen));
            dialog.Button_okClick();
            return dialog.result();
        });
    }
    // The next order picker: the order numbers it offers, then closed.
    void offeredOrders(QStringList& numbers)
    {
        next<TSelectClientOrderShowForm>(
            [&numbers](TSelectClientOrderShowForm& picker) { numbers = orderstest::columnOf(*picker.Query, "ORDER_ID"); });
    }
    static QStringList numbers(const TQZQuery& q) { return orderstest::columnOf(q, "BILL_ID"); }
    // Does nothing unless the folder is given in the environment, so an ordinary run writes no
    // pictures.
    static void shot(QWidget& w, const char* name)
    {
        if (const QByteArray folder = qgetenv("QZ_WINDOW_SCREENSHOTS"); !folder.isEmpty())
            w.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    }
    static void expectButtonsFit(QWidget& w)
    {
        for (QPushButton* b : w.findChildren<QPushButton*>()) {
            // A button sits inside panels and its own position is relative to its parent. Mapping
            // its corner to the window makes it comparable with the window's rectangle; hidden
            // buttons are let through.
            const QRect at(b->mapTo(&w, QPoint(0, 0)), b->size());
            EXPECT_TRUE(!b->isVisibleTo(&w) || w.rect().contains(at)) << b->objectName().toStdString();
        }
    }
    // Emits the view's signal instead of moving a mouse, so it does not depend on column widths or
    // scrolling. The list must have at least one row.
    static void doubleClickFirstRow(TSelectClientSellForm& w)
    {
        QTableView* view = w.DBGrid->view();
        emit view->doubleClicked(view->model()->index(0, 1));
    }

    std::unique_ptr<TClientForm> clients;
};

// Follows one window through find and steps. The condition entered on K001 matches nothing there,
// and it holds on the step to K003, where it finds bill 5. After it is lifted, K001 and K002 are
// walked again.
TEST_F(OwnerBills, AClientsBillsStepThroughTheListKeepingFindAndSort)
{
    // Two sort keys: the order is asked once, before the first list.
    SeedBillDefinitions(db());
    // Comes after the seeding, because it marks rows that the seeding put in.
    db().exec("UPDATE SYS_SELL_MASTER_FIELD_TABLE SET FIELD_ORDER_TYPE = '是' WHERE FIELD_NAME IN ('BILL_ID', 'BILL_DATE')");
    QStringList offered;
    inClientBills("K001", [&](TSelectClientSellForm& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("产品销售订单发货单显示窗口"));
        EXPECT_EQ(w.size(), QSize(813, 450));
        EXPECT_EQ(w.QZ3DLabel1->text(), QStringLiteral("客户编号:K001  客户名称:华南贸易"));
        EXPECT_EQ(offered, (QStringList{"按单据编号排序", "按单据日期排序"}));
        EXPECT_EQ(w.OrderBySql, QStringLiteral(" ORDER BY BILL_ID"));
        EXPECT_EQ(numbers(*w.Query), (QStringList{"1", "2", "3"}));
        // The stored column layout goes by this name and not by the window's own. The setup test
        // below stores a layout under the same name.
        EXPECT_EQ(w.DBGrid->LayoutFormName, QStringLiteral("ShowClientStockForm"));
        EXPECT_EQ(w.DBGrid->FooterText(QStringLiteral("BILL_TYPE")), QStringLiteral("3"));
        // A return shows its amount positive; its row is tinted as a return.
        ASSERT_TRUE(w.Query->locate(QStringLiteral("BILL_RECORD_ID"), {QStringLiteral("B2")}));
        // Stored as -40 and read through the query as 40. The sign is turned for display only, and
        // the row keeps its type.
        EXPECT_EQ(w.Query->fieldByName(QStringLiteral("NBILL_SELL_MONEY"))->asFloat(), 40);
        EXPECT_FALSE(w.Button_Set->isVisibleTo(&w)) << "not an administrator";
        expectButtonsFit(w);
        shot(w, "TSelectClientSellForm");

        // Bills of the client whose name the user types, apostrophe and all:
        // through the hidden entry, on every client stepped to.
        find("客户名称", "相似", "O'Brien");
        QTest::mouseClick(w.button_find, Qt::LeftButton);
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        // The find ran without a message although the text holds an apostrophe, and it is empty
        // because K001's name does not match. Bill 5 on the next step shows that the condition
        // itself works.
        EXPECT_EQ(w.Query->recordCount(), 0);
        QTest::mouseClick(w.button1_last, Qt::LeftButton);
        EXPECT_EQ(w.QZ3DLabel1->text(), QStringLiteral("客户编号:K003  客户名称:O'Brien 商行"));
        EXPECT_EQ(numbers(*w.Query), QStringList{"5"});
        // Past the last client: its bills again, then the prompt.
        QTest::mouseClick(w.button1_next, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{"已到最后一个纪录"});
        EXPECT_EQ(numbers(*w.Query), QStringList{"5"});
        seam.clear();
        // Lifts the condition first; otherwise K001 and K002 would stay empty and the steps could
        // not be told apart.
        find();
        QTest::mouseClick(w.button_find, Qt::LeftButton);
        QTest::mouseClick(w.button1_first, Qt::LeftButton);
        QTest::mouseClick(w.button1_prior, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{"已到第一个纪录"});
        EXPECT_EQ(w.QZ3DLabel1->text(), QStringLiteral("客户编号:K001  客户名称:华南贸易"));
        QTest::mouseClick(w.button1_next, Qt::LeftButton);
        EXPECT_EQ(numbers(*w.Query), QStringList{"4"});
        // The list got its two entries at the first load. A further question would have added to
        // it.
        EXPECT_EQ(offered.size(), 2) << "neither a step nor a find asks again";
    }, [&] { answerFirstSort(offered); });
    // The list stands on the client shown last.
    EXPECT_EQ(clients->Query->fieldByName(QStringLiteral("CLIENT_ID"))->asString(), QStringLiteral("K002"));
}

TEST_F(OwnerBills, OpensUnderTheBrowseRightAndSetupIsTheAdministrators)
{
    // The list is made while the rights are still complete, so the refusal that follows concerns
    // only the delivery window.
    clientList("K001");
    db().exec("UPDATE SYS_RIGHT_TABLE SET BROWSE_RIGHT = '否' WHERE PROGRAM_ID = 3");
    const std::size_t modals = seam.modalTitles.size();
    QTest::mouseClick(listButton("SpeedButton2"), Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("您没有在程序\"产品销售发货管理\"中的权限")});
    // The message alone would not prove that the window stayed closed; the unchanged count of
    // modals does.
    EXPECT_EQ(seam.modalTitles.size(), modals);

    db().exec("UPDATE SYS_RIGHT_TABLE SET BROWSE_RIGHT = '是'");
    gIsAdministrator = true;
    // The designers change the header: the columns are built again, every stored layout goes.
    const auto designers = qz::deliveries::DesignBillFields;
    // Puts the real designers back even if the test leaves early. The replacement captures this
    // fixture and must not outlive it.
    const auto disconnect = qScopeGuard([designers] { qz::deliveries::DesignBillFields = designers; });
    // Stands in for the designers: it removes one field definition, reads the header again and
    // reports that the header changed. From that answer the window has to build its columns anew.
    qz::deliveries::DesignBillFields = [this](TQZQuery* header, TQZQuery*) {
        db().exec("DELETE FROM SYS_SELL_MASTER_FIELD_TABLE WHERE FIELD_NAME = 'BILL_EMPLOYEE_NAME'");
        header->CloseData(); // read again, as the designers do
        header->OpenData();
        return qz::deliveries::BillFieldsChanged::Header;
    };
    inClientBills("K001", [&](TSelectClientSellForm& w) {
        EXPECT_TRUE(w.Button_Set->isVisibleTo(&w));
        expectButtonsFit(w);
        EXPECT_TRUE(w.DBGrid->ColumnFields().contains(QStringLiteral("BILL_EMPLOYEE_NAME")));
        // The layout belongs to another user, U02. That the table is empty after the setup shows
        // that the stored layouts of other users go too, since they may name columns that are
        // gone.
        db().exec("INSERT INTO SYS_SHOW_SELL_CLIENT_TABLE (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME, FIELD_WIDTH, FIELD_ORDER) "
                  "VALUES ('U02', 'ShowClientStockForm', 'DBGrid', 'BILL_ID', 80, 1)");
        QTest::mouseClick(w.Button_Set, Qt::LeftButton);
        EXPECT_FALSE(w.DBGrid->ColumnFields().contains(QStringLiteral("BILL_EMPLOYEE_NAME")));
        EXPECT_EQ(count("SELECT count(*) FROM SYS_SHOW_SELL_CLIENT_TABLE"), 0);
        // The default order is by date and then number: bills 2 and 3 have the earlier default
        // date, and bill 1 is from 3 February.
        EXPECT_EQ(numbers(*w.Query), (QStringList{"2", "3", "1"})) << "listed again";
    });
}

// Bill B1 is approved, refused for deletion, set back and then deleted. The order's delivered
// quantities are checked along the way, because they must follow the status and not the existence
// of the bill.
TEST_F(OwnerBills, ApprovesAndDeletesAClientsBills)
{
    const qz::AttachmentKind kind = qz::attachmentMember(QStringLiteral("QZ_SELL_MASTER_FILE_TABLE"));
    // The file's place on disk is worked out from the kind and this id, so the row and the file
    // must use the same one.
    const QString fileId = kind.prefix + QStringLiteral("250301093000");
    db().exec(QStringLiteral("INSERT INTO QZ_SELL_MASTER_FILE_TABLE (FILE_RECORD_ID, BILL_RECORD_ID, FILE_TITLE_NAME) "
                             "VALUES (:F, 'B1', 'a.txt')"),
              {{"F", fileId}});
    const QString path = qz::attachmentPath(kind, fileId);
    ASSERT_FALSE(path.isEmpty());
    const QString source = tmp.folder() + QStringLiteral("/in/doc.txt");
    qz::test::writeFile(source, "a document");
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The file has to be in place before the delete is tried. Otherwise the later check that it is
    // gone would pass without proving anything.
    ASSERT_TRUE(qz::putAttachmentFile(source, path));

    inClientBills("K001", [&](TSelectClientSellForm& w) {
        ASSERT_TRUE(w.Query->locate(QStringLiteral("BILL_RECORD_ID"), {QStringLiteral("B1")}));
        status("已审核");
        QTest::mouseClick(w.button_Ok, Qt::LeftButton);
        EXPECT_EQ(storedStatus(QStringLiteral("B1")), QStringLiteral("已审核"));
        EXPECT_EQ(delivered(), (QStringList{"4/1", "3/0", "0/0"}));
        EXPECT_EQ(w.Query->updateObject(), &w.Rules.whole);
        // An approved bill stays.
        seam.clear();
        // Deleting an approved bill would leave its quantities on the order, so the bill must
        // survive the click and the user must get a message.
        QTest::mouseClick(w.button_delete, Qt::LeftButton);
        EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = 'B1'"), 1);
        EXPECT_FALSE(seam.texts().isEmpty());

        status("未审核");
        QTest::mouseClick(w.button_Ok, Qt::LeftButton);
        // Taking the approval back takes the same quantities off again, and only then can the bill
        // be deleted.
        EXPECT_EQ(delivered(), (QStringList{"0/0", "0/0", "0/0"}));
        seam.clear();
        QTest::mouseClick(w.button_delete, Qt::LeftButton); // confirmed
        // The delete has to reach the header, the lines, the attachment row and the file on disk.
        // A leftover in one of them would belong to no bill.
        EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_MASTER_TABLE WHERE BILL_RECORD_ID = 'B1'"), 0);
        EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_DETAIL_TABLE WHERE BILL_RECORD_ID = 'B1'"), 0);
        EXPECT_EQ(count("SELECT count(*) FROM QZ_SELL_MASTER_FILE_TABLE"), 0);
        EXPECT_TRUE(qz::attachmentFileToRead(path).isEmpty());
        EXPECT_EQ(delivered(), (QStringList{"0/0", "0/0", "0/0"})) << "a delete moves no quantity";
        EXPECT_EQ(numbers(*w.Query), (QStringList{"2", "3"}));
    });
}

TEST_F(OwnerBills, AnOrdersBillsAndTheOrdersANewBillOffers)
{
    inOrderBills("K001", "O1", [&](TSelectClientOrderSellForm& w) {
        EXPECT_EQ(w.objectName(), QStringLiteral("SelectClientOrderSellForm"));
        EXPECT_EQ(w.size(), QSize(813, 450));
        EXPECT_EQ(numbers(*w.Query), (QStringList{"2", "1"})) << "by date, then number";
        EXPECT_TRUE(w.QZ3DLabel1->text().endsWith(QStringLiteral("20250000001  客户名称:华南贸易")))
            << w.QZ3DLabel1->text().toStdString();
        EXPECT_FALSE(w.Button_Set->isVisibleTo(&w));
        expectButtonsFit(w);
        shot(w, "TSelectClientOrderSellForm");

        // "新增[F5]": the entry window in order mode; its new bill offers this order only.
        QStringList offers;
        // Queued before the click on the add button, which opens the entry window. Inside it the
        // handlers are queued in the order in which the new bill asks: first the choice, then the
        // order picker.
        next<TSelectSellEndproductDetailForm>([&](TSelectSellEndproductDetailForm& entry) {
            EXPECT_TRUE(entry.OrderMode);
            EXPECT_FALSE(entry.ClientMode);
            // The client and the region come from the order, here C1 and the region SetUp gave its
            // orders.
            EXPECT_EQ(entry.ClientRecordId, QStringLiteral("C1"));
            EXPECT_EQ(entry.ClientRegionId, QStringLiteral("001002"));
            EXPECT_TRUE(entry.EmployeePicker && entry.ClientRegionPicker && entry.ProductPicker && entry.ProductTypePicker);
            answerChoice(1);
            offeredOrders(offers);
            QTest::mouseClick(entry.Button_New, Qt::LeftButton);
        });
        QTest::mouseClick(w.button_add, Qt::LeftButton);
        EXPECT_EQ(offers, QStringList{"20250000001"});
        EXPECT_TRUE(w.button_add->isEnabled());

        // "编辑[F6]": client mode; the approved orders of the order's client.
        offers.clear();
        next<TSelectSellEndproductDetailForm>([&](TSelectSellEndproductDetailForm& entry) {
            EXPECT_TRUE(entry.ClientMode);
            answerChoice(1);
            offeredOrders(offers);
            QTest::mouseClick(entry.Button_New, Qt::LeftButton);
        });
        QTest::mouseClick(w.button_edit, Qt::LeftButton);
        // Sorted because only the set matters here. O3 is missing as it is not approved, O4 and O5
        // as they belong to other clients.
        offers.sort();
        EXPECT_EQ(offers, (QStringList{"20250000001", "20250000002"}));
        EXPECT_EQ(w.Query->updateObject(), &w.Rules.whole);

        // Approval writes the status through the order window's writer, by number too.
        ASSERT_TRUE(w.Query->locate(QStringLiteral("BILL_RECORD_ID"), {QStringLiteral("B1")}));
        status("已审核");
        QTest::mouseClick(w.button_Ok, Qt::LeftButton);
        EXPECT_EQ(storedStatus(QStringLiteral("B1")), QStringLiteral("已审核"));
        EXPECT_EQ(delivered(), (QStringList{"4/1", "3/0", "0/0"}));

        // The steps move the client's orders: O2's bill, then past the last.
        QTest::mouseClick(w.button1_next, Qt::LeftButton);
        EXPECT_EQ(numbers(*w.Query), QStringList{"3"});
        // The first step goes from O2 to O3, which has no bills, and gives no prompt. The second
        // finds no further order, so exactly one message is expected and the window stays on O3.
        seam.clear();
        QTest::mouseClick(w.button1_next, Qt::LeftButton);
        QTest::mouseClick(w.button1_next, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{"已到最后一个纪录"});
        EXPECT_TRUE(w.Query->isEmpty()) << "O3 has no bills";
    });
}

TEST_F(OwnerBills, AnOrderRowWithoutItsClientAndALookOnlyOpener)
{
    // As the commission list and the statistics hand their orders over.
    TQZQuery orders;
    orders.setDatabaseName(QString::fromLatin1(kDatabaseName));
    // Only the order's id and number are selected, so the window has to find the client by the
    // order. The sort puts O1 first, which is the row the query stands on once opened.
    orders.setSql(QStringLiteral("SELECT ORDER_RECORD_ID, ORDER_ID FROM QZ_ORDER_MASTER_TABLE ORDER BY ORDER_RECORD_ID"));
    orders.OpenData();
    bool entered = false;
    next<TSelectClientOrderSellForm>([&](TSelectClientOrderSellForm& w) {
        EXPECT_EQ(numbers(*w.Query), (QStringList{"2", "1"}));
        EXPECT_TRUE(w.QZ3DLabel1->text().endsWith(QStringLiteral("客户名称:华南贸易")));
        for (QPushButton* b : {w.button_add, w.button_edit, w.button_delete})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        // Their handlers refuse too, before any window opens.
        const std::size_t modals = seam.modalTitles.size();
        // The handlers are called directly, since a disabled button would swallow a click. Each
        // has to refuse for itself, and the count below shows that none of them opened a window.
        EXPECT_FALSE(seam.refused([&] { w.button_addClick(); }).isEmpty());
        EXPECT_FALSE(seam.refused([&] { w.button_editClick(); }).isEmpty());
        EXPECT_FALSE(seam.refused([&] { w.button_deleteClick(); }).isEmpty());
        EXPECT_EQ(seam.modalTitles.size(), modals);
        // A double click still shows the bill, with the same rights.
        next<TSelectSellEndproductDetailForm>([&](TSelectSellEndproductDetailForm& entry) {
            entered = true;
            EXPECT_TRUE(entry.ClientMode);
            EXPECT_EQ(entry.ClientRecordId, QStringLiteral("C1"));
            EXPECT_EQ(entry.ClientRegionId, QStringLiteral("001002"));
            EXPECT_EQ(entry.ClientId, QStringLiteral("K001"));
            // The restriction has to travel on to the entry window. If it stopped at the list, the
            // double click would be a way round the disabled buttons.
            EXPECT_FALSE(entry.Rights.Add || entry.Rights.Edit || entry.Rights.Delete);
            EXPECT_TRUE(entry.Rights.Browse);
        });
        doubleClickFirstRow(w);
    });
    qz::deliveries::ShowOrderDeliveryBills({.orders = &orders, .lookOnly = true});
    EXPECT_TRUE(entered);
}

TEST_F(OwnerBills, PrintsAndOpensTheDocumentsAndTheOrderOfABill)
{
    SeedBillDefinitions(db());
    db().exec("INSERT INTO SYS_SELL_MASTER_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, FIELD_ORDER) "
              "VALUES ('BILL_NUMBER_FIELD1', '件数', 'Float', 'T', 9)");
    // Reaches the bills of every client, but the total below counts only the three of C1: 3 x 2 =
    // 6.
    db().exec("UPDATE QZ_SELL_MASTER_TABLE SET BILL_NUMBER_FIELD1 = 2");
    // What the chooser of the next print was given.
    struct Chosen {
        QString index;
        qz::DataSet* data = nullptr;
        std::map<QString, QString> totals;
    };
    // Records what the chooser was given and cancels it. The data is copied out because the
    // chooser is gone after the click, and the Chosen passed in must live until then.
    const auto nextPrint = [this](Chosen& chosen) {
        seam.modalHandlers.push_back([&chosen](QDialog& d) {
            auto& chooser = dynamic_cast<TSelectPrintTableForm&>(d);
            chosen.index = chooser.PrintIndex + '|' + chooser.ChoiceTextM;
            chosen.data = chooser.PrintDataSet;
            for (size_t i = 0; i < chooser.ExcelColumns.size() && i < chooser.ExcelFooter.size(); ++i)
                if (!chooser.ExcelFooter[i].FieldName.isEmpty())
                    chosen.totals[chooser.ExcelColumns[i].FieldName] = chooser.ExcelFooter[i].FieldName;
            return int(QDialog::Rejected);
        });
    };
    std::vector<qz::DataSet*> viewed;
    const auto view = qz::deliveries::ShowBillOrder;
    // Restores the real order view when the test ends. The replacement writes to the local list
    // above and would be left with a dangling reference.
    const auto disconnect = qScopeGuard([view] { qz::deliveries::ShowBillOrder = view; });
    qz::deliveries::ShowBillOrder = [&](QWidget*, const qz::deliveries::BillOrderView& v) { viewed.push_back(v.bills); };

    inClientBills("K001", [&](TSelectClientSellForm& w) {
        Chosen chosen;
        nextPrint(chosen);
        QTest::keyClick(w.DBGrid->view(), Qt::Key_F11);
        EXPECT_EQ(chosen.index, QStringLiteral("SelectClientSellForm|设置产品销售发货单资料(报表模版)"));
        // The print runs over the window's own query, so it covers the bills as they are listed.
        EXPECT_EQ(chosen.data, w.Query);
        EXPECT_DOUBLE_EQ(MoneyToFloat(chosen.totals["BILL_NUMBER_FIELD1"]), 6) << "the client's three bills";

        ASSERT_TRUE(w.Query->locate(QStringLiteral("BILL_RECORD_ID"), {QStringLiteral("B3")}));
        QString documentsOf;
        // The bill is read while the documents window is open, as its data set pointer belongs to
        // that window.
        next<TSelectSellEndproductFileForm>([&](TSelectSellEndproductFileForm& files) {
            documentsOf = files.BillDataSet->fieldByName(QStringLiteral("BILL_RECORD_ID"))->asString();
            EXPECT_FALSE(w.button_File->isEnabled());
        });
        QTest::mouseClick(w.button_File, Qt::LeftButton);
        EXPECT_EQ(documentsOf, QStringLiteral("B3"));
        ASSERT_TRUE(w.Button_Order->isEnabled());
        QTest::mouseClick(w.Button_Order, Qt::LeftButton);
        // The order view gets the list's query itself, not a copy, so it sees the bill the list
        // stands on.
        EXPECT_EQ(viewed, std::vector<qz::DataSet*>{w.Query});
    });

    // An order without bills: nothing to approve, delete or open; the print still offers its chooser.
    inOrderBills("K001", "O3", [&](TSelectClientOrderSellForm& w) {
        ASSERT_TRUE(w.Query->isEmpty());
        EXPECT_EQ(w.DBGrid->FooterText(QStringLiteral("BILL_TYPE")), QStringLiteral("0"));
        seam.clear();
        const std::size_t modals = seam.modalTitles.size();
        // On an empty list these three do nothing: no message and no window. The documents button,
        // tried next, explains itself instead.
        for (QPushButton* quiet : {w.button_Ok, w.button_delete, w.Button_Order})
            QTest::mouseClick(quiet, Qt::LeftButton);
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
        EXPECT_EQ(seam.modalTitles.size(), modals);
        QTest::mouseClick(w.button_File, Qt::LeftButton);
        EXPECT_EQ(seam.texts(), QStringList{"没有产品销售单据记录,不能有产品销售单据电子文档"});
        Chosen chosen;
        nextPrint(chosen);
        QTest::mouseClick(w.Button_Print, Qt::LeftButton);
        // The index is not the name of the window's class, so renaming the class must not change
        // it: the print templates are found by this text.
        EXPECT_EQ(chosen.index, QStringLiteral("ShowClientSellFindForm|设置产品销售发货单资料(报表模版)"));
    });
    // The one entry is from the client's bills. The order button pressed on the empty list added
    // none.
    EXPECT_EQ(viewed.size(), 1u);
    // Every index printed from here has its catalogue row.
    for (const char* index : {"SelectClientSellForm", "ShowClientSellFindForm"})
        EXPECT_TRUE(std::any_of(DefaultPrintTemplates().begin(), DefaultPrintTemplates().end(),
                                [&](const TPrintTemplateRow& r) { return r.PrintIndex == QLatin1String(index); }))
            << index;
}

} // namespace
