// The quotations of one client, opened from the client list's "产品报价资料":
// the browse right, the client kept in every statement, editing in place with
// the product pick, the sort asked at every opening, the print's fields, the
// buttons and F3 for the administrator and a clerk, a definition change.
#include "../common/StoredFiles.h"
#include "../printing/ChooserScripts.h"
#include "ClientQuotations.h"
#include "ClientSideButtons.h"
#include "QuotationAttachmentForms.h"
#include "QuotationFieldSettings.h"
#include "QuotationsFixture.h"
#include "TClientForm.h"
#include "TQZDBComboEdit.h"
#include "TQZNDBGrid.h"
#include "TSelectClientEndProductForm.h"
#include "TSelectForm.h"
#include "TSelectEndproductEditForm.h"
#include "TSelectPrintTableForm.h"

#include <QLabel>
#include <QToolButton>

using namespace quotetest;

namespace {

// Opens the quotation window from the client list and checks it from inside the modal call. SetUp
// adds the client program's rights and three quotations to the base book and connects the opener
// behind the list's button. clientList creates the list once and moves it to a client;
// inQuotations queues a handler and clicks SpeedButton9, so a test's callback finishes before the
// click returns. Every dialog takes the next handler from the shared seam, so handlers have to be
// queued in the order the dialogs open, and before the click that opens them.
class ClientQuotations : public QuoteBook {
protected:
    void SetUp() override
    {
        QuoteBook::SetUp();
        formstest::catalogue(db(), qz::quotations::kGroup, QStringLiteral("客户资料录入编辑"), 1, 2);
        // This is the row of program 2, the client window. The tests that take a right away change
        // program 1, the quotations.
        formstest::rightsRow(db(), gCurrentUserId, 1, 2, QStringLiteral("1111110"));
        // R1 has two quotations whose dates run against their ids, so the default order by date
        // gives 240501000002 before 240501000001. R2 has the same product name as R1, so a find
        // that lost the client would bring up 240501000003 too. The apostrophe in the name tests
        // the quoting of find values.
        quote(QStringLiteral("240501000001"), "R1", QStringLiteral("A'1"), "2024-05-02");
        quote(QStringLiteral("240501000002"), "R1", QStringLiteral("B"), "2024-05-01");
        quote(QStringLiteral("240501000003"), "R2", QStringLiteral("A'1"), "2024-05-01");
        qz::quotations::ConnectClientLists();
    }
    void TearDown() override
    {
        // The list has to go before the base fixture is torn down; left to the destructor, it
        // would outlive QuoteBook::TearDown. The empty opener then undoes what ConnectClientLists
        // set, so the hook does not reach into the next test.
        clients.reset();
        qz::clients::SetClientModuleOpener(qz::clients::ClientModule::Quotations, {});
        QuoteBook::TearDown();
    }
    // The client list, on the client of `clientId`.
    TClientForm* clientList(const char* clientId = "C001")
    {
        // Created and shown on the first call; later calls in the same test move the same list to
        // another client.
        if (!clients) {
            clients.reset(TQZForm::Create<TClientForm>());
            clients->show();
        }
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns a pointer.
        EXPECT_TRUE(clients->Query->locate(QStringLiteral("CLIENT_ID"), {QString::fromLatin1(clientId)}));
        return clients.get();
    }
    // Opens the client's quotations from the list and runs `drive` in them.
    void inQuotations(const std::function<void(TSelectClientEndProductForm&)>& drive, const char* clientId = "C001")
    {
        TClientForm* list = clientList(clientId);
        seam.modalHandlers.push_back([drive](QDialog& d) {
            auto& w = dynamic_cast<TSelectClientEndProductForm&>(d);
            w.show();
            w.activateWindow();
            // The tests look at the focus and send key presses, which need the window to be active
            // first.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            drive(w);
            // A failed ASSERT in drive leaves just that callback, so this still runs. It cancels a
            // row left in insert or edit before the window is hidden, as happens at the end of the
            // unit list test.
            if (w.Query->editing())
                QTest::mouseClick(w.button_cancel, Qt::LeftButton);
            w.hide();
            return 0;
        });
        QTest::mouseClick(list->findChild<QToolButton*>(QStringLiteral("SpeedButton9")), Qt::LeftButton);
    }
    QStringList save(TSelectClientEndProductForm& w)
    {
        // Cleared first, so the result holds the messages of this save alone; an empty list means
        // that the save raised none.
        seam.clear();
        QTest::mouseClick(w.button_save, Qt::LeftButton);
        return seam.texts();
    }
    std::unique_ptr<TClientForm> clients;
};

TEST_F(ClientQuotations, OpensForTheListsClientUnderTheBrowseRight)
{
    TClientForm* list = clientList();
    auto* button = list->findChild<QToolButton*>(QStringLiteral("SpeedButton9"));
    ASSERT_TRUE(button->isEnabled());
    // The list is already open and its button enabled when the right is withdrawn. The refusal
    // comes at the click, so the right is looked up then and not when the list opens.
    db().exec("UPDATE SYS_RIGHT_TABLE SET BROWSE_RIGHT = '否' WHERE PROGRAM_ID = 1");
    seam.clear();
    const std::size_t modals = seam.modalTitles.size();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("您没有在程序\"产品销售报价管理\"中的权限")});
    // The refusal is a message in texts; an unchanged count of modals shows that no quotation
    // window was opened.
    EXPECT_EQ(seam.modalTitles.size(), modals);
    db().exec("UPDATE SYS_RIGHT_TABLE SET BROWSE_RIGHT = '是' WHERE PROGRAM_ID = 1");

    // Gives one of the two quotations a subtype, so that the type names differ. By date this one
    // is row 0 and must show 冰箱, while row 1 keeps 电器.
    db().exec("UPDATE QZ_CLIENT_ENDPRODUCT_TABLE SET ENDPRODUCT_TYPE_ID = '001001' WHERE CLIENT_QUOTE_ID = '240501000002'");
    // Set inside the callback and checked after it, as the expectations in there would pass
    // silently if the window did not open.
    bool shown = false;
    inQuotations([&](TSelectClientEndProductForm& w) {
        shown = true;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("产品销售报价资料录入编辑窗口"));
        EXPECT_EQ(w.size(), QSize(813, 450));
        EXPECT_EQ(w.Label240->text(), QStringLiteral("客户编号:C001  客户名称:张三商行"));
        EXPECT_EQ(ids(*w.Query), QStringList({"240501000002", "240501000001"}));
        // Each row's own type name.
        const int type = w.Query->fieldByName("ENDPRODUCT_TYPE_NAME")->index();
        EXPECT_EQ((QStringList{w.Query->textAt(0, type), w.Query->textAt(1, type)}), QStringList({"冰箱", "电器"}));
        EXPECT_EQ(w.DBGrid->ColumnFields(),
                  QStringList({"ENDPRODUCT_QUOTE_DATE", "ENDPRODUCT_TYPE_NAME", "ENDPRODUCT_NAME", "ENDPRODUCT_STANDARD",
                               "ENDPRODUCT_UNIT", "ENDPRODUCT_QUOTE_PRICE", "ENDPRODUCT_QUOTE_NUMBER", "ENDPRODUCT_TEXT_NOTE",
                               "EDIT_NAME", "EDIT_DATE", "CREATE_NAME", "CREATE_DATE"}));
        EXPECT_EQ(w.DBGrid->FooterText(QStringLiteral("ENDPRODUCT_QUOTE_PRICE")), QString()); // prices do not add up
        EXPECT_EQ(w.Panel3->height(), 74);
        // The product name's slot holds the button edit that picks a product.
        QWidget* name = w.editor(QStringLiteral("QZDBComboEdit_ENDPRODUCT_NAME"));
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(name->isVisible());
        EXPECT_EQ(name->geometry(), QRect(465, 7, 135, 20));
    });
    EXPECT_TRUE(shown);
}

TEST_F(ClientQuotations, EveryStatementKeepsTheClientWhateverTheFind)
{
    inQuotations([&](TSelectClientEndProductForm& w) {
        seam.modalHandlers.push_back(findEqual(QStringLiteral("产品名称"), QStringLiteral("A'1")));
        QTest::mouseClick(w.button_find, Qt::LeftButton);
        EXPECT_EQ(ids(*w.Query), QStringList{"240501000001"});
        // The client is a bound parameter beside the find's own condition, so it stays in force
        // when the condition changes or is emptied.
        EXPECT_EQ(w.Query->params().value(QStringLiteral("CLIENT")), QVariant(QStringLiteral("R1")));
        seam.modalHandlers.push_back(allData());
        QTest::mouseClick(w.button_find, Qt::LeftButton);
        EXPECT_EQ(ids(*w.Query), QStringList({"240501000002", "240501000001"}));
        EXPECT_TRUE(w.FindCondition.isEmpty());
        // A find cancelled changes nothing.
        QTest::mouseClick(w.button_find, Qt::LeftButton);
        // No handler was queued for this find, which leaves it cancelled: both rows from the
        // all-data find are still there.
        EXPECT_EQ(ids(*w.Query).size(), 2);
    });
    // Another client gets its own single row from the same window class, although its product name
    // equals one of C001's.
    inQuotations([&](TSelectClientEndProductForm& w) { EXPECT_EQ(ids(*w.Query), QStringList{"240501000003"}); }, "C002");
}

TEST_F(ClientQuotations, AddsInPlaceWithTheProductPickAndTheRecordsRules)
{
    // The selling price of 999 differs on purpose from the 12.5 typed below: if the pick copied
    // the price as well, the comparison would show 999.
    db().exec("INSERT INTO BOM_ENDPRODUCT_TABLE (ENDPRODUCT_RECORD_ID, ENDPRODUCT_TYPE_ID, ENDPRODUCT_ID, ENDPRODUCT_NAME, "
              "ENDPRODUCT_STANDARD, ENDPRODUCT_UNIT, ENDPRODUCT_SELL_PRICE) VALUES ('P1', '001001', 'E1', '冰箱C', 'BCD-1', '台', 999)");
    inQuotations([&](TSelectClientEndProductForm& w) {
        QTest::mouseClick(w.button_add, Qt::LeftButton);
        ASSERT_EQ(w.Query->state(), qz::DataSetState::Insert);
        // The new row takes its client from the list's current one, C001, whose record id is R1.
        EXPECT_EQ(w.Query->fieldByName("CLIENT_RECORD_ID")->asString(), QStringLiteral("R1"));
        // During an insert the grid, the attachments and the field settings are locked, so the
        // current row cannot change under the edit. The grid comes back after the successful save.
        EXPECT_FALSE(w.DBGrid->isEnabled());
        EXPECT_FALSE(w.Button_File->isEnabled());
        EXPECT_FALSE(w.button_Ok->isEnabled());
        EXPECT_EQ(save(w), QStringList{QStringLiteral("必须输入产品类别")});
        // A refused save puts the focus on the editor of the field that is wrong; the unit check
        // further down does the same.
        EXPECT_EQ(w.focusWidget(), w.editor(QStringLiteral("QZDBComboEdit_ENDPRODUCT_TYPE_NAME")));

        // The product pick copies name, standard, type and unit; the price stays the quotation's.
        w.Query->fieldByName("ENDPRODUCT_QUOTE_PRICE")->setAsString("12.5");
        seam.modalHandlers.push_back([](QDialog& d) {
            auto& p = dynamic_cast<TSelectEndproductEditForm&>(d);
            p.show();
            // Picks the product by its record id, then confirms through the picker's own button,
            // so that its result is the one a user would produce.
            EXPECT_TRUE(p.Query->locate(QStringLiteral("ENDPRODUCT_RECORD_ID"), {QStringLiteral("P1")}));
            qz::guarded([&] { p.button_OkClick(); });
            return p.result();
        });
        seam.modalHandlers.push_back(allData()); // the picker's first find, when it asks one
        qobject_cast<TQZDBComboEdit*>(w.editor(QStringLiteral("QZDBComboEdit_ENDPRODUCT_NAME")))->OnButtonClick();
        // The picker may not have asked for a find. An unused answer would stay in the queue and
        // be taken by the next dialog.
        seam.modalHandlers.clear();
        const struct {
            const char *field, *value;
        } copied[] = {{"ENDPRODUCT_NAME", "冰箱C"},
                      {"ENDPRODUCT_STANDARD", "BCD-1"},
                      {"ENDPRODUCT_TYPE_ID", "001001"},
                      {"ENDPRODUCT_TYPE_NAME", "冰箱"},
                      {"ENDPRODUCT_UNIT", "台"},
                      {"ENDPRODUCT_QUOTE_PRICE", "12.5"}};
        for (const auto& c : copied)
            EXPECT_EQ(w.Query->fieldByName(c.field)->asString(), QString::fromUtf8(c.value)) << c.field;

        // The product's 台 is a known unit, 箱 is not in the unit table here. The save is refused
        // until the known unit is put back.
        w.Query->fieldByName("ENDPRODUCT_UNIT")->setAsString("箱");
        EXPECT_EQ(save(w), QStringList{QStringLiteral("产品单位数据库中没有该单位记录")});
        EXPECT_EQ(w.focusWidget(), w.editor(QStringLiteral("QZDBComboEdit_ENDPRODUCT_UNIT")));
        w.Query->fieldByName("ENDPRODUCT_UNIT")->setAsString("台");
        EXPECT_TRUE(save(w).isEmpty()) << seam.texts().join('|').toStdString();
        EXPECT_TRUE(w.DBGrid->isEnabled());
    });
    // Read back from the table: one row for the client, with the typed price and the current user
    // stamped as its creator.
    EXPECT_EQ(value("SELECT COUNT(*) FROM QZ_CLIENT_ENDPRODUCT_TABLE WHERE CLIENT_RECORD_ID = 'R1' AND ENDPRODUCT_NAME = '冰箱C' "
                    "AND ENDPRODUCT_QUOTE_PRICE = 12.5 AND CREATE_NAME = '管理员'")
                  .toInt(),
              1);
}

TEST_F(ClientQuotations, TheUnitListOpensOnlyOverUnits)
{
    inQuotations([&](TSelectClientEndProductForm& w) {
        QTest::mouseClick(w.button_edit, Qt::LeftButton);
        ASSERT_TRUE(w.Query->editing());
        auto* unit = qobject_cast<TQZDBComboEdit*>(w.editor(QStringLiteral("QZDBComboEdit_ENDPRODUCT_UNIT")));
        // With units the list opens and writes the one chosen.
        db().exec("INSERT INTO QZ_ENDPRODUCT_UNIT_TABLE (ENDPRODUCT_UNIT, DECIMAL_NUMBER) VALUES ('箱', 0)");
        // Confirms the list when 箱 is found in it and returns 0 otherwise, so a list without the
        // new unit looks cancelled and the field check below fails.
        seam.modalHandlers.push_back([](QDialog& d) {
            auto& units = dynamic_cast<TSelectForm&>(d);
            return int(units.Query_Select->locate(QStringLiteral("ENDPRODUCT_UNIT"), {QStringLiteral("箱")}) ? TSelectForm::mrOk : 0);
        });
        seam.clear();
        unit->OnButtonClick();
        // An empty queue proves that the unit list was opened and took the handler.
        EXPECT_TRUE(seam.modalHandlers.empty());
        EXPECT_TRUE(seam.texts().isEmpty());
        EXPECT_EQ(w.Query->fieldByName("ENDPRODUCT_UNIT")->asString(), QStringLiteral("箱"));
        // Without: the clerk is told, the unit stays and no list opens.
        db().exec("DELETE FROM QZ_ENDPRODUCT_UNIT_TABLE");
        // The table is empty now, so the same button must give a message and leave this count as
        // it is. The unit chosen before stays in the field, and the focus returns to its editor.
        const std::size_t before = seam.modalTitles.size();
        unit->OnButtonClick();
        EXPECT_EQ(seam.modalTitles.size(), before);
        EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("产品单位数据库中找不到符合查找条件的产品单位")});
        EXPECT_EQ(w.Query->fieldByName("ENDPRODUCT_UNIT")->asString(), QStringLiteral("箱"));
        EXPECT_EQ(w.focusWidget(), unit);
    });
}

TEST_F(ClientQuotations, TheSortIsAskedAtEveryOpeningWhileThereIsAChoice)
{
    qz::quotations::SeedQuotationDefinitions(db());
    // Two sort keys make a choice. Both must be set before the windows open, as the question is
    // asked when they load.
    sortKey("ENDPRODUCT_NAME");
    sortKey("ENDPRODUCT_QUOTE_PRICE");
    QStringList offered;
    seam.modalHandlers.push_back(choose(0, &offered)); // at the first show, before the window's own handler
    TClientForm* list = clientList();
    // Drops the answer if the client list did not use it, so that the window's handler is first in
    // the queue.
    seam.modalHandlers.clear();
    // inQuotations does not fit here: it shows the window before the callback runs, and that show
    // already asks for the sort.
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& w = dynamic_cast<TSelectClientEndProductForm&>(d);
        w.show();
        // The first key sorts by name and gives the reverse of the default order by date, so the
        // two cannot be confused.
        EXPECT_EQ(ids(*w.Query), QStringList({"240501000001", "240501000002"})); // by name: A'1, B
        EXPECT_EQ(offered, QStringList({"按产品名称排序", "按销售价格排序"}));
        // After a find the question comes again; cancelled, the default order.
        seam.modalHandlers.push_back(allData());
        // The find takes the all-data answer. The sort question after it finds the queue empty and
        // counts as cancelled, which brings back the order by date and name.
        QTest::mouseClick(w.button_find, Qt::LeftButton);
        EXPECT_TRUE(w.OrderClause.endsWith(QStringLiteral("ENDPRODUCT_QUOTE_DATE,ENDPRODUCT_NAME")));
        EXPECT_EQ(ids(*w.Query), QStringList({"240501000002", "240501000001"}));
        w.hide();
        return 0;
    });
    // Queued behind the window's handler: the click takes that one first, and the show inside it
    // takes this answer.
    seam.modalHandlers.push_back(choose(0, &offered));
    QTest::mouseClick(list->findChild<QToolButton*>(QStringLiteral("SpeedButton9")), Qt::LeftButton);
}

TEST_F(ClientQuotations, PrintingTwiceHandsTheSameFieldsAndLeavesTheListsOwn)
{
    choosertest::WindowPrint print(db());
    print.enrol();
    // A copy, taken before anything is printed. The quotation window combines the list's fields
    // with its own, and the copy shows afterwards whether the list's array was left as it was.
    const TPrintFieldsArray before = clientList()->MasterPrintFields;
    ASSERT_FALSE(before.empty());
    std::vector<TPrintFieldsArray> handed;
    TPrintFieldsArray own;
    const QString pdf = print.folder.filePath(QStringLiteral("quotes.pdf"));
    inQuotations([&](TSelectClientEndProductForm& w) {
        own = w.DetailPrintFields;
        for (int i = 0; i < 2; ++i) {
            // Keeps a copy of the fields for each of the two printings, to be compared once the
            // window is closed. Fields piling up from one printing to the next would make the two
            // copies differ.
            seam.modalHandlers.push_back([&, i](QDialog& d) {
                auto& c = dynamic_cast<TSelectPrintTableForm&>(d);
                c.show(); // its default master-detail body is built from these fields
                handed.push_back(c.PrintFieldsMD);
                // The data set's controls are disabled while the print dialog is open, so the grid
                // does not follow the records being printed.
                EXPECT_TRUE(c.PrintDataSet && c.PrintDataSet->controlsDisabled());
                EXPECT_EQ(c.PrintIndex, QStringLiteral("SelectClientEndProduct"));
                EXPECT_EQ((std::pair{c.ChoiceTextM, c.ChoiceTextMD}),
                          (std::pair{QString(), QStringLiteral("设置产品销售报价资料(主从报表模版)")}));
                EXPECT_EQ(c.LayoutKind, 2);
                // M and D are the aliases that tie each print field to its data set: the client
                // list's query as master, this window's as detail. The fields are checked against
                // the same letters below.
                EXPECT_EQ((std::pair{c.DataSetSpec1, c.DataSetSpec2}),
                          (std::pair{QStringLiteral("M,ClientForm.Query"), QStringLiteral("D,SelectClientEndProductForm.Query")}));
                EXPECT_EQ(c.ExcelHeader.size(), 2u);
                EXPECT_EQ(c.ExcelHeader.front().FieldName, QStringLiteral("C001"));
                EXPECT_TRUE(c.ExcelRowNumbers);
                // One real printing is enough for the text check; the second round just collects
                // the fields. The file name is queued before the click, as the answer to the file
                // question.
                if (i == 0) {
                    seam.files.push_back(pdf);
                    QTest::mouseClick(c.Button_Print, Qt::LeftButton);
                }
                return 0;
            });
            QTest::mouseClick(w.Button_Print, Qt::LeftButton);
        }
    });
    ASSERT_EQ(handed.size(), 2u);
    // The list's current client above this window's quotations.
    const QString text = choosertest::pdfTextFlat(pdf);
    for (const char* printed : {"产品销售报价资料", "张三商行", "C001", "A'1", "电器"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(printed))) << printed << " in " << text.toStdString();
    // The size and names of the list's own array must be as before, which fails if the detail
    // fields were appended to it in place.
    EXPECT_EQ(clientList()->MasterPrintFields.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(clientList()->MasterPrintFields[i].FieldName, before[i].FieldName);
    ASSERT_EQ(handed[0].size(), handed[1].size());
    // The client first, as master; the quotation's columns, as detail, from
    // entry 38 on, where the templates find them; the entries between empty.
    ASSERT_LE(before.size(), 38u);
    ASSERT_FALSE(own.empty());
    ASSERT_EQ(handed[0].size(), 76u);
    for (size_t i = 0; i < handed[0].size(); ++i) {
        EXPECT_EQ(handed[0][i].FieldName, handed[1][i].FieldName);
        // Were the client to have 5 fields, entries 0 to 4 would be the client's, 5 to 37 empty,
        // and 38 would hold own[0]. The index is unsigned, so i >= 38 is tested before 38 is
        // subtracted.
        const bool client = i < before.size(), detail = i >= 38 && i - 38 < own.size();
        EXPECT_EQ(handed[0][i].FieldName, client ? before[i].FieldName : detail ? own[i - 38].FieldName : QString()) << i;
        EXPECT_EQ(handed[0][i].Master, client) << i;
        EXPECT_EQ(handed[0][i].DataSetAlias, client ? QStringLiteral("M") : detail ? QStringLiteral("D") : QString()) << i;
    }
}

TEST_F(ClientQuotations, ButtonLeftsAndF3ForTheAdministratorAndAClerk)
{
    for (const bool administrator : {true, false}) {
        SCOPED_TRACE(administrator);
        // Set before the window opens, because the place of the buttons depends on it.
        gIsAdministrator = administrator;
        inQuotations([&](TSelectClientEndProductForm& w) {
            // Neighbouring buttons are 76 apart. The administrator's row jumps from 498 to 650,
            // which leaves 574 for button_Ok; without that button the clerk's eight run evenly
            // from 80 to 612.
            const std::vector<int> lefts = administrator ? std::vector<int>{42, 118, 194, 270, 346, 422, 498, 650}
                                                         : std::vector<int>{80, 156, 232, 308, 384, 460, 536, 612};
            const QPushButton* buttons[] = {w.button_add, w.button_edit, w.button_delete, w.button_save,
                                            w.button_cancel, w.button_find, w.Button_Print, w.button_close};
            for (size_t i = 0; i < lefts.size(); ++i)
                EXPECT_EQ(buttons[i]->geometry().topLeft(), QPoint(lefts[i], 31)) << buttons[i]->objectName().toStdString();
            EXPECT_EQ(w.button_Ok->isVisible(), administrator);
            if (administrator) {
                EXPECT_EQ(w.button_Ok->geometry().topLeft(), QPoint(574, 31));
            }
            EXPECT_EQ(w.Button_Pay->geometry(), QRect(263, 4, 121, 27));
            EXPECT_EQ(w.Button_File->geometry(), QRect(384, 4, 121, 27));
            const std::size_t modals = seam.modalTitles.size();
            seam.modalHandlers.push_back(quotetest::designerClearing(seam, 0));
            // Sent to the focused editor when there is one, so the key also has to work from
            // inside a field and not just on the window.
            QTest::keyClick(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_F3); // as the user presses it
            // F3 opens one dialog for the administrator and none for the clerk. The clerk's unused
            // handler is cleared next, so that it does not answer a later dialog.
            EXPECT_EQ(seam.modalTitles.size() - modals, administrator ? 1u : 0u);
            seam.modalHandlers.clear();
        });
    }
}

TEST_F(ClientQuotations, AFieldChangeRebuildsTheGridAndDropsOnlyThisWindowsLayouts)
{
    // One saved layout goes into each table, under a different user and form name. The table name
    // is put in with arg, as SQL cannot bind it as a parameter.
    for (const char* table : {"SYS_CLIENT_ENDPRODUCT_TABLE", "SYS_SHOW_CLIENT_ENDPRODUCT_TABLE"})
        db().exec(QStringLiteral("INSERT INTO %1 (USE_ID, FORM_NAME, DBGRID_NAME, FIELD_NAME, FIELD_WIDTH, FIELD_ORDER) "
                                 "VALUES ('U9', 'X', 'DBGrid', 'ENDPRODUCT_NAME', 80, 1)")
                      .arg(QLatin1String(table)));
    inQuotations([&](TSelectClientEndProductForm& w) {
        seam.modalHandlers.push_back(quotetest::designerClearing(seam, 4)); // the standard
        QTest::mouseClick(w.button_Ok, Qt::LeftButton);
        EXPECT_FALSE(w.DBGrid->ColumnShown(QStringLiteral("ENDPRODUCT_STANDARD")));
        // Rebuilding the columns must not lose the rows or the client.
        EXPECT_EQ(ids(*w.Query).size(), 2);
        // The panel keeps its slots until the window is opened again.
        EXPECT_TRUE(w.editor(QStringLiteral("QZDBEdit_ENDPRODUCT_STANDARD"))->isVisible());
    });
    // This window's table is emptied, even of a row saved under another user id, while the
    // similarly named table keeps its row.
    EXPECT_EQ(value("SELECT COUNT(*) FROM SYS_SHOW_CLIENT_ENDPRODUCT_TABLE").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM SYS_CLIENT_ENDPRODUCT_TABLE").toInt(), 1);
}

TEST_F(ClientQuotations, AttachmentsFollowTheEditRightAndTheDeleteTakesThem)
{
    db().exec("INSERT INTO QZ_CPQUOTE_MASTER_FILE_TABLE (FILE_RECORD_ID, CLIENT_QUOTE_ID, FILE_TITLE_NAME, FILE_ORDER) "
              "VALUES ('CEF240501000001', '240501000002', 'x.doc', 1)");
    // Stored under the record id of the row above; that id is what links the table entry to the
    // file.
    qz::test::storeFile(QStringLiteral("CEF240501000001"), "doc");
    db().exec("UPDATE SYS_RIGHT_TABLE SET EDIT_RIGHT = '否' WHERE PROGRAM_ID = 1");
    inQuotations([&](TSelectClientEndProductForm& w) {
        ASSERT_TRUE(w.Query->locate(QStringLiteral("CLIENT_QUOTE_ID"), {QStringLiteral("240501000002")}));
        // Starts as true, so the check below fails if the attachment window did not open.
        bool addable = true;
        QString title;
        seam.modalHandlers.push_back([&](QDialog& d) {
            auto& files = dynamic_cast<TSelectClientEndproductFileForm&>(d);
            files.show();
            addable = files.button_add->isEnabled();
            title = files.Label1->text();
            EXPECT_EQ(files.Query->recordCount(), 1);
            return 0;
        });
        QTest::mouseClick(w.Button_File, Qt::LeftButton);
        EXPECT_FALSE(addable); // without the quotation's edit right
        EXPECT_EQ(title, QStringLiteral("客户名称:张三商行  产品名称:B"));
        // Without the edit right the attachments can still be opened to look at; just adding is
        // blocked.
        EXPECT_TRUE(w.Button_File->isEnabled());

        // Answers the question that the delete asks. The right withdrawn above is the one to edit,
        // and the delete still goes through.
        seam.answers = {qz::ui::Yes};
        QTest::mouseClick(w.button_delete, Qt::LeftButton);
        EXPECT_EQ(ids(*w.Query), QStringList{"240501000001"});
    });
    // Deleting the quotation takes both halves of its attachment: the row in the table and the
    // stored file.
    EXPECT_EQ(value("SELECT COUNT(*) FROM QZ_CPQUOTE_MASTER_FILE_TABLE").toInt(), 0);
    EXPECT_FALSE(qz::test::isStored(QStringLiteral("CEF240501000001")));
    // On an empty list the buttons say so.
    db().exec("DELETE FROM QZ_CLIENT_ENDPRODUCT_TABLE WHERE CLIENT_RECORD_ID = 'R2'");
    // R2 had a single quotation, so C002 now opens on an empty list.
    inQuotations(
        [&](TSelectClientEndProductForm& w) {
            seam.clear();
            QTest::mouseClick(w.Button_File, Qt::LeftButton);
            QTest::mouseClick(w.Button_Pay, Qt::LeftButton);
            // Both clicks follow one clear, so the texts appear in click order: attachments first,
            // then pictures.
            EXPECT_EQ(seam.texts(), QStringList({"没有客户产品记录,不能产品的电子文档", "没有客户产品记录,不能产品的图片资料"}));
        },
        "C002");
}

} // namespace
