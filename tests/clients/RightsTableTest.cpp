// Every window of the base data, products and clients that writes, with the
// one right each command needs taken away: the button is off, its key does
// nothing, and a direct call of the handler or service is refused with the
// right's message and writes nothing.
#include "ClientAttachmentForms.h"
#include "ClientMoney.h"
#include "ClientRegionMenu.h"
#include "ClientSideButtons.h"
#include "EmployeeAttachmentForms.h"
#include "GiftsFixture.h"
#include "ProductAttachmentForms.h"
#include "ProductDialogs.h"
#include "QZNamedParams.h"
#include "QZRights.h"
#include "TClientForm.h"
#include "TClientGiftForm.h"
#include "TClientKindForm.h"
#include "TClientRegionForm.h"
#include "TDecimalForm.h"
#include "TDeptForm.h"
#include "TEditClientForm.h"
#include "TEditEmployeeForm.h"
#include "TEditEndProductForm.h"
#include "TEmployeeForm.h"
#include "TEndProductForm.h"
#include "TEndproductTypeForm.h"
#include "TEndproductUnitForm.h"
#include "TSelectClientChangeForm.h"
#include "TSelectClientEndproductPriceForm.h"
#include "TSelectClientForm.h"
#include "TSelectClientGiftShowEditForm.h"
#include "TSelectEndproductEditForm.h"
#include "TShowCardGiftForm.h"

#include <QCheckBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolButton>

namespace {

using giftstest::GiftBook;

// One command of a window and the right it needs.
struct Command {
    // Used only in the failure trace, together with the window's name.
    const char* name;
    // The single right withheld while this command is tried; the others stay granted, so a refusal
    // can only be put down to this one.
    TRightKind right;
    int key; // 0: none
    // Returns null for a command without a button of its own; refused() then skips the button
    // check.
    std::function<QAbstractButton*(QWidget&)> button;
    // Runs the handler or service directly, past the button and the key, to show that the code
    // behind them checks the right as well.
    std::function<void(QWidget&)> call;
    QString message; // empty: the right's own refusal
};

// Hides the window class W behind QWidget&, so commands of different windows fit in one vector. W
// has to be named by the caller, since it cannot be deduced from the arguments.
template <class W, class B, class C>
Command command(const char* name, TRightKind right, int key, B button, C call, QString message = {})
{
    // The casts are static and unchecked: a command must be listed only under a window whose
    // opener hands over a W, or the call is undefined behaviour.
    return {name, right, key, [button](QWidget& w) -> QAbstractButton* { return button(static_cast<W&>(w)); },
            [call](QWidget& w) { call(static_cast<W&>(w)); }, std::move(message)};
}

// These macros make generic lambdas because the member is looked up by name in whichever window
// class command() applies them to. The forms need no common base, only a member of that exact
// spelling, and Button_add and button_add are different members.
#define BUTTON(b) [](auto& w) -> QAbstractButton* { return w.b; }
#define NO_BUTTON [](auto&) -> QAbstractButton* { return nullptr; }
#define CALL(h) [](auto& w) { w.h(); }

// Tries each command of a list of windows with its right missing. The using-declarations make
// inherited protected members public, because the openers in the tests reach them through a
// RightsTable&, and C++ refuses protected access through a base class reference from the derived
// class that TEST_F creates.
class RightsTable : public GiftBook {
public:
    using GiftBook::allData;
    using GiftBook::choose;
    using GiftBook::seam;

    // A window, opened as the program opens it (modal ones through their
    // opener), handed to `check` while it is shown.
    using Check = std::function<void(QWidget&)>;
    struct Window {
        const char* name;
        // Must call the check before it returns: run() looks for the result straight afterwards,
        // and the check refers to run()'s local variables.
        std::function<void(RightsTable&, const Check&)> open;
        std::vector<Command> commands;
    };

    void SetUp() override
    {
        // The base comes first: it registers program 1 of group 1 and inserts the regions and
        // clients that the rows below refer to.
        GiftBook::SetUp();
        gCompanyName = QStringLiteral("华南贸易公司");
        const char* const basePrograms[] = {"公司员工资料录入编辑", "产品资料录入编辑", "产品类别资料录入编辑",
                                            "客户区域资料录入编辑", "公司部门资料录入编辑", "产品单位资料录入编辑",
                                            "客户类别资料录入编辑", "金额小数位数及进位方式设置"};
        formstest::catalogue(db(), QStringLiteral("产品销售管理"), QStringLiteral("客户资料录入编辑"), 1, 2);
        // Program ids run on from the two of group 1, so the eight names get 3 to 10 in group 2.
        // grantAllBut() repeats this numbering, so a program added here needs its range extended
        // too.
        int id = 3;
        for (const char* p : basePrograms)
            formstest::catalogue(db(), QStringLiteral("基本数据录入编辑"), QString::fromUtf8(p), 2, id++);
        // Each window needs a row to act on, and each delete needs one that nothing else uses.
        // Department 002, product type 002 and region 003 have no employee, product or client, and
        // unit 件 is on no product, while 001 and 台 are in use. A refusal then comes from the right
        // and not from a record being in use.
        const char* const rows[] = {
            "INSERT INTO SYS_COMPANY_TABLE (COMPANY_ID, PRIOR_ID, COMPANY_NAME, ORDER_ID) VALUES ('001', 'G001', '销售部', 1), "
            "('002', 'G001', '财务部', 2)",
            "INSERT INTO QZ_EMPLOYEE_TABLE (COMPANY_ID, EMPLOYEE_RECORD_ID, EMPLOYEE_ID, EMPLOYEE_NAME, EMPLOYEE_ORDER_ID) "
            "VALUES ('001', 'E1', 'Y001', '王五', 1)",
            "INSERT INTO QZ_EMPLOYEE_MASTER_FILE_TABLE (FILE_RECORD_ID, EMPLOYEE_RECORD_ID, FILE_TITLE_NAME, FILE_ORDER) "
            "VALUES ('F240101000001', 'E1', 'a.doc', 1)",
            "INSERT INTO QZ_EMPLOYEE_MASTER_PICTURE_TABLE (PICTURE_RECORD_ID, EMPLOYEE_RECORD_ID, PICTURE_TITLE_NAME, "
            "PICTURE_ORDER) VALUES ('G240101000001', 'E1', 'a.jpg', 1)",
            "INSERT INTO BOM_ENDPRODUCT_TYPE_TABLE (ENDPRODUCT_TYPE_ID, PRIOR_ID, ENDPRODUCT_TYPE_NAME, ORDER_ID) "
            "VALUES ('001', 'G001', '电器', 1), ('002', 'G001', '食品', 2)",
            "INSERT INTO QZ_ENDPRODUCT_UNIT_TABLE (ENDPRODUCT_UNIT) VALUES ('台'), ('件')",
            "INSERT INTO BOM_ENDPRODUCT_TABLE (ENDPRODUCT_RECORD_ID, ENDPRODUCT_TYPE_ID, ENDPRODUCT_ID, ENDPRODUCT_NAME, "
            "ENDPRODUCT_UNIT, ENDPRODUCT_NUMBER, ENDPRODUCT_SELL_PRICE, ENDPRODUCT_COST_PRICE) "
            "VALUES ('100000000001', '001', 'P1', '电视', '台', 0, 10, 6)",
            "INSERT INTO QZ_ENDPRODUCT_NOTE_TABLE (ENDPRODUCT_RECORD_ID, ENDPRODUCT_NOTE) VALUES ('100000000001', '说明')",
            "INSERT INTO QZ_ENDPRODUCT_MASTER_FILE_TABLE (FILE_RECORD_ID, ENDPRODUCT_RECORD_ID, FILE_TITLE_NAME, FILE_ORDER) "
            "VALUES ('I240101000001', '100000000001', 'b.doc', 1)",
            "INSERT INTO QZ_CLIENT_KIND_TABLE (CLIENT_KIND_ID, CLIENT_KIND_NAME, CLIENT_KIND_ORDER) VALUES ('K1', '批发', 1)",
            "INSERT INTO QZ_CLIENT_ENDPRODUCT_PRICE_TABLE (ENDPRODUCT_RECORD_ID, CLIENT_KIND_ID, CLIENT_ENDPRODUCT_PRICE) "
            "VALUES ('100000000001', 'K1', 9)",
            "INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
            "VALUES ('003', 'G001', '西北', 3)",
            "INSERT INTO QZ_CLIENT_MASTER_FILE_TABLE (FILE_RECORD_ID, CLIENT_RECORD_ID, FILE_TITLE_NAME, FILE_ORDER) "
            "VALUES ('A240101000001', 'R1', 'c.doc', 1)",
        };
        for (const char* sql : rows)
            db().exec(QString::fromUtf8(sql));
        // The one row of the gift windows. It belongs to R1 in region 001, the region the client
        // list selects, so the client's own gift window has a record as well.
        gift({"1", "R1", "2024-01-03", "茶叶", 10, 1, 10, 2, "未赠送"});
    }
    void TearDown() override
    {
        // The company name is a global and would otherwise carry over into later tests of the same
        // process.
        gCompanyName.clear();
        GiftBook::TearDown();
    }

    // Every right of every program but `missing`.
    void grantAllBut(TRightKind missing)
    {
        // Removes the row written by the base SetUp and those of the previous command, so no older
        // grant can stand in for the missing right.
        db().exec(QStringLiteral("DELETE FROM SYS_RIGHT_TABLE"));
        QString flags = QStringLiteral("1111111");
        // The numeric value of the right is its position in the seven flags, so it must be 0 to 6.
        // A right with value 2, for example, gives 1101111.
        flags[int(missing)] = QLatin1Char('0');
        formstest::rightsRow(db(), gCurrentUserId, 1, 1, flags);
        // Program 2 belongs to group 1 and programs 3 to 10 to group 2, as SetUp() catalogued
        // them; program 1 has its row from the line above.
        for (int program = 2; program <= 10; ++program)
            formstest::rightsRow(db(), gCurrentUserId, program == 2 ? 1 : 2, program, flags);
    }

    // The rows of every table a window here writes, as text.
    QString snapshot()
    {
        // A write to a table not named here would go unnoticed, so a new command that writes
        // elsewhere needs its table added. Tables that SetUp() leaves alone are listed too, since
        // a command might insert into them. SYS_RIGHT_TABLE is left out because only the test
        // itself changes it.
        static const char* const tables[] = {
            "SYS_COMPANY_TABLE", "QZ_EMPLOYEE_TABLE", "QZ_EMPLOYEE_MASTER_FILE_TABLE", "QZ_EMPLOYEE_MASTER_PICTURE_TABLE",
            "BOM_ENDPRODUCT_TYPE_TABLE", "QZ_ENDPRODUCT_TYPE_TAX_RATE_TABLE", "QZ_CLIENT_ENDPRODUCT_KICKBACK_TABLE",
            "QZ_ENDPRODUCT_UNIT_TABLE", "BOM_ENDPRODUCT_TABLE", "QZ_ENDPRODUCT_NOTE_TABLE", "QZ_ENDPRODUCT_MASTER_FILE_TABLE",
            "QZ_ENDPRODUCT_MASTER_PICTURE_TABLE", "QZ_CLIENT_KIND_TABLE", "QZ_CLIENT_ENDPRODUCT_PRICE_TABLE",
            "QZ_CLIENT_REGION_TABLE", "QZ_CLIENT_TABLE", "QZ_CLIENT_MASTER_FILE_TABLE", "QZ_CLIENT_MASTER_PICTURE_TABLE",
            "QZ_CLIENT_CHANGE_TABLE", "QZ_CLIENT_GIFT_TABLE", "QZ_DECIMAL_TABLE", "SYS_ID_TABLE"};
        QStringList all;
        for (const char* table : tables)
            all << qz::test::tableText(db(), QString::fromLatin1(table));
        return all.join(QLatin1Char('\n'));
    }

    // The fixture owns the window, and the returned reference is valid until open_ is cleared,
    // which run() does after each command. Dialogs that the window raises while it is shown need
    // their answers queued before this call.
    template <class W> W& show(const std::function<void(W&)>& before = {})
    {
        auto* w = TQZForm::Create<W>();
        if (before)
            before(*w);
        w->show();
        open_.emplace_back(w);
        return *w;
    }
    // The next modal window of class W is shown and checked.
    template <class W> void inModal(const Check& check, const std::function<void(W&)>& before = {})
    {
        // Both functions are copied into the handler because it runs later, when the dialog opens.
        // The check still refers to variables of run(), so the dialog has to open within the same
        // opener call.
        seam.modalHandlers.push_back([check, before](QDialog& d) {
            // Names the unexpected class in the failure first; the reference cast on the next line
            // would only throw std::bad_cast.
            EXPECT_NE(dynamic_cast<W*>(&d), nullptr) << "another window: " << d.metaObject()->className();
            auto& w = dynamic_cast<W&>(d);
            w.show();
            // Runs after show(), unlike in show() above, so it can act on what the window loaded
            // when it appeared, such as selecting a tree node.
            if (before)
                before(w);
            check(w);
            w.hide();
            // The opener sees a cancelled dialog, so it has nothing chosen or saved to carry on
            // with.
            return int(QDialog::Rejected);
        });
    }
    static void select(TQZTreeView& tree, const char* id) { basedatatest::selectNode(tree, QString::fromLatin1(id)); }
    // A modal window of class M that `command` opens on the window `owner` opens.
    template <class M, class Owner, class Step> static auto through(Owner owner, Step command)
    {
        // The order matters: opening the owner uses up the answers it queued for its own dialogs,
        // and only then is the handler for M queued, so it is the next one when `command` opens M.
        // With the gift list, the find and the order question are answered first, and the double
        // click then meets the handler for the editor.
        return [owner, command](RightsTable& t, const Check& check) {
            auto& o = owner(t);
            t.inModal<M>(check);
            command(o);
        };
    }

    // Tries the three ways to a command in turn: button, key and direct call. The key must do
    // nothing at all, without even a message, whereas the direct call must give exactly the
    // refusal.
    void refused(QWidget& w, const Command& c)
    {
        const QString message = c.message.isEmpty() ? RightRefusal(c.right) : c.message;
        if (QAbstractButton* b = c.button(w)) {
            // Disabled or hidden is enough; it fails only when the button is both enabled and
            // visible. isVisibleTo() asks about visibility relative to the window, so it does not
            // depend on the window itself being on screen.
            EXPECT_FALSE(b->isEnabled() && b->isVisibleTo(&w)) << "the button is offered";
        }
        // Taken once, after the window has opened, so whatever opening it wrote is not blamed on
        // the command. Key and call are both compared with this same state.
        const QString before = snapshot();
        if (c.key) {
            seam.clear();
            basedatatest::key(&w, c.key);
            EXPECT_EQ(seam.texts().join('|').toStdString(), "") << "the key ran the command";
            EXPECT_EQ(snapshot(), before) << "the key wrote";
        }
        // Drops anything the key raised, so the text compared below comes from the direct call
        // alone.
        seam.clear();
        qz::guarded([&] { c.call(w); });
        // All messages are joined before the comparison, so a second one fails as well: "A|B" is
        // not "A". A call that does nothing silently fails too, because the text is then empty.
        EXPECT_EQ(seam.texts().join('|').toStdString(), message.toStdString());
        EXPECT_EQ(snapshot(), before) << "the call wrote";
    }

    void run(const std::vector<Window>& windows)
    {
        // Opens the window afresh for each command instead of reusing it, because each command
        // lacks a different right and the window must open with that right already gone.
        for (const Window& win : windows) {
            for (const Command& c : win.commands) {
                SCOPED_TRACE(std::string(win.name) + " / " + c.name);
                grantAllBut(c.right);
                seam.clear();
                // An answer the previous command left unused would otherwise go to the first
                // dialog of this window and shift all the others.
                seam.modalHandlers.clear();
                // Guards against an empty pass: if the opener never reaches its window, refused()
                // does not run and nothing else would fail.
                bool checked = false;
                win.open(*this, [&](QWidget& w) {
                    checked = true;
                    refused(w, c);
                });
                EXPECT_TRUE(checked) << "the window did not open";
                // Destroys this command's windows before the rights change again for the next one.
                open_.clear();
            }
        }
    }

private:
    // Windows shown by show(). Modal windows are not kept here, as they belong to the code that
    // opens them.
    std::vector<std::unique_ptr<QWidget>> open_;
};

// The four record commands of a pop-up on the caller's or its own query.
template <class W> std::vector<Command> recordCommands(bool withAdd = true)
{
    // `withAdd` set to false leaves out the add command, for a pop-up without Button_add. As this
    // is a template, the member must still exist for the code to compile.
    std::vector<Command> c;
    if (withAdd)
        c.push_back(command<W>("增加", rkAdd, Qt::Key_F5, BUTTON(Button_add), CALL(Button_addClick)));
    c.push_back(command<W>("编辑", rkEdit, Qt::Key_F6, BUTTON(button_edit), CALL(button_editClick)));
    c.push_back(command<W>("删除", rkDelete, Qt::Key_F7, BUTTON(button_delete), CALL(button_deleteClick)));
    return c;
}

// The same for a list pop-up (its add button is button_add).
template <class W> std::vector<Command> listCommands()
{
    return {command<W>("增加", rkAdd, Qt::Key_F5, BUTTON(button_add), CALL(button_addClick)),
            command<W>("编辑", rkEdit, Qt::Key_F6, BUTTON(button_edit), CALL(button_editClick)),
            command<W>("删除", rkDelete, Qt::Key_F7, BUTTON(button_delete), CALL(button_deleteClick))};
}

TEST_F(RightsTable, BaseDataWindows)
{
    using T = RightsTable;
    // The employee list asks for the sort order as it opens: left unchosen.
    auto staff = [](T& t) -> TEmployeeForm& {
        // Put at the front so that the order question, the first dialog the list raises, gets this
        // answer before anything already queued.
        t.seam.modalHandlers.push_front([](QDialog&) { return int(QDialog::Rejected); });
        return t.show<TEmployeeForm>();
    };
    auto employees = [staff](T& t, const Check& check) { check(staff(t)); };
    // The double click opens the editor on the list's current row; employee E1 is the only one
    // inserted.
    auto employeeEditor = through<TEditEmployeeForm>(staff, [](auto& w) { w.DBGrid1DblClick(); });
    auto employeeDocuments = through<TSelectEmployeeFileForm>(staff, [](auto& w) { w.SpeedButton2Click(); });
    auto employeePictures = through<TSelectEmployeePictureForm>(staff, [](auto& w) { w.SpeedButton3Click(); });
    // The document editor on the list the owner opened, as the list opens it.
    auto documentEditor = [staff](T& t, const Check& check) {
        // The check gets the editor and not the list, so the list's modal handler is only the
        // place where the editor can be built: it needs the list's open query and its rights. The
        // editor is destroyed when the handler ends, while the list still exists, so its
        // EditDataSet never outlives the query.
        auto& owner = staff(t);
        t.inModal<TSelectEmployeeFileForm>([check](QWidget& w) {
            auto& list = static_cast<TSelectEmployeeFileForm&>(w);
            std::unique_ptr<TEditEmployeeFileForm> editor(TQZForm::Create<TEditEmployeeFileForm>());
            editor->EditDataSet = list.Query;
            editor->Rights = list.Rights;
            editor->show();
            check(*editor);
        });
        owner.SpeedButton2Click();
    };
    auto types = [](T& t, const Check& check) { check(t.show<TEndproductTypeForm>()); };
    auto regions = [](T& t, const Check& check) { check(t.show<TClientRegionForm>()); };
    auto departments = [](T& t, const Check& check) { check(t.show<TDeptForm>()); };
    auto units = [](T& t, const Check& check) {
        auto& w = t.show<TEndproductUnitForm>();
        // The other unit, 台, is on product P1, so deleting that one could be turned down for a
        // reason other than the right.
        w.Query->locate(QStringLiteral("ENDPRODUCT_UNIT"), {QStringLiteral("件")}); // not in use
        check(w);
    };
    auto kinds = [](T& t, const Check& check) { check(t.show<TClientKindForm>()); };
    auto decimals = [](T& t, const Check& check) { check(t.show<TDecimalForm>()); };

    auto onNode = [](const char* id, auto handler) {
        // The node is selected just before the handler runs, so it serves the direct call only.
        // The key in refused() is pressed earlier and meets whatever node is current by then.
        return [id, handler](auto& w) {
            select(*w.QZTreeView, id);
            handler(w);
        };
    };
    // The tag carries the window class as a value, since a generic lambda called in the usual way
    // cannot be given a template argument. Adding and editing work on the used node; deleting
    // takes the free one, so that being in use cannot be the reason for the refusal.
    auto treeCommands = [&](auto tag, const char* usedNode, const char* freeNode) {
        using W = typename decltype(tag)::type;
        return std::vector<Command>{
            command<W>("增加", rkAdd, Qt::Key_F5, BUTTON(button_add), onNode(usedNode, CALL(button_addClick))),
            command<W>("编辑", rkEdit, Qt::Key_F6, BUTTON(button_edit), onNode(usedNode, CALL(button_editClick))),
            command<W>("删除", rkDelete, Qt::Key_F7, BUTTON(button_delete), onNode(freeNode, CALL(button_deleteClick)))};
    };
    // Product P1 is of type 001, and nothing is of type 002.
    std::vector<Command> typeCommands = treeCommands(std::type_identity<TEndproductTypeForm>{}, "001", "002");
    typeCommands.push_back(command<TEndproductTypeForm>("批处理", rkEdit, 0, BUTTON(Button_Other),
                                                        onNode("001", CALL(Button_OtherClick))));
    // Calls the static service itself with the window's rights, since the check has to hold below
    // the button handler too. It has no button or key, so only the message and the unchanged
    // tables are tested.
    typeCommands.push_back(command<TEndproductTypeForm>("批处理服务", rkEdit, 0, NO_BUTTON, [](auto& w) {
        TEndproductTypeForm::MoveType(w.Rights, QStringLiteral("001"), QStringLiteral("002"), nullptr);
    }));

    // Moving an employee is behind button_check and counts as an edit, so it is tried with the
    // edit right missing and has no key.
    std::vector<Command> employeeCommands = {
        command<TEmployeeForm>("增加", rkAdd, Qt::Key_F5, BUTTON(button_add), CALL(button_addClick)),
        command<TEmployeeForm>("编辑", rkEdit, Qt::Key_F6, BUTTON(button_edit), CALL(button_editClick)),
        command<TEmployeeForm>("删除", rkDelete, Qt::Key_F7, BUTTON(button_delete), CALL(button_deleteClick)),
        command<TEmployeeForm>("移动", rkEdit, 0, BUTTON(button_check), CALL(button_checkClick))};

    // The Chinese names serve the failure trace only. What ties a row together is that the window
    // its opener hands over has the class its commands were built for.
    run({{"员工资料", employees, employeeCommands},
         {"员工编辑", employeeEditor, recordCommands<TEditEmployeeForm>()},
         {"员工电子文档", employeeDocuments, listCommands<TSelectEmployeeFileForm>()},
         {"员工图片", employeePictures, listCommands<TSelectEmployeePictureForm>()},
         {"员工电子文档编辑", documentEditor, recordCommands<TEditEmployeeFileForm>()},
         {"产品类别", types, typeCommands},
         {"客户区域", regions, treeCommands(std::type_identity<TClientRegionForm>{}, "001", "003")},
         {"公司部门", departments, treeCommands(std::type_identity<TDeptForm>{}, "001", "002")},
         {"产品单位", units,
          {command<TEndproductUnitForm>("增加", rkAdd, Qt::Key_F5, BUTTON(button_add), CALL(button_addClick)),
           command<TEndproductUnitForm>("编辑", rkEdit, Qt::Key_F6, BUTTON(button_edit), CALL(button_editClick)),
           command<TEndproductUnitForm>("删除", rkDelete, Qt::Key_F7, BUTTON(button_delete), CALL(button_deleteClick))}},
         {"客户类别", kinds,
          {command<TClientKindForm>("增加", rkAdd, Qt::Key_F5, BUTTON(button_add), CALL(button_addClick)),
           command<TClientKindForm>("编辑", rkEdit, Qt::Key_F6, BUTTON(button_edit), CALL(button_editClick)),
           command<TClientKindForm>("删除", rkDelete, Qt::Key_F7, BUTTON(button_delete), CALL(button_deleteClick))}},
         {"小数位数", decimals, {command<TDecimalForm>("编辑", rkEdit, Qt::Key_F6, BUTTON(button_edit), CALL(button_editClick))}}});
}

TEST_F(RightsTable, ProductWindows)
{
    using T = RightsTable;
    // The product list asks for a find as it opens, so the answer is queued before show(); with
    // all data, P1 is there for the pop-ups that start from the current row.
    auto list = [](T& t) -> TEndProductForm& {
        t.allData();
        return t.show<TEndProductForm>();
    };
    auto products = [list](T& t, const Check& check) { check(list(t)); };
    auto editor = through<TEditEndProductForm>(list, [](auto& w) { w.DBGrid1DblClick(); });
    auto note = through<TSetEndProductNoteForm>(list, [](auto& w) { w.SpeedButton2Click(); });
    auto prices = through<TSelectClientEndproductPriceForm>(list, [](auto& w) { w.SpeedButton6Click(); });
    auto documents = through<TSelectEndproductFileForm>(list, [](auto& w) { w.SpeedButton4->click(); });
    // No owner window opens this one: the opener creates the picker, sets its condition to product
    // number P1 and runs it modally itself. Type 001, the type of P1, is selected once the picker
    // is shown and before the check, so its edit and delete have a product to refuse.
    auto picker = [](T& t, const Check& check) {
        t.inModal<TSelectEndproductEditForm>(check, [](TSelectEndproductEditForm& p) { select(*p.QZTreeView, "001"); });
        std::unique_ptr<TSelectEndproductEditForm> p(TQZForm::Create<TSelectEndproductEditForm>());
        p->SetLineCondition(qz::products::ProductLookup::Number, QStringLiteral("P1"));
        qz::ui::execModal(*p);
    };

    // The prices are part of the product: its edit right stands for all three.
    const QString addPrice = RightRefusal(rkAdd), editPrice = RightRefusal(rkEdit), deletePrice = RightRefusal(rkDelete);
    // The button's role differs from window to window: here button_check moves products and needs
    // the edit right, while Button_Other needs the add right. Neither has a key.
    run({{"产品资料",
          products,
          {command<TEndProductForm>("增加", rkAdd, Qt::Key_F5, BUTTON(button_add), CALL(button_addClick)),
           command<TEndProductForm>("删除", rkDelete, Qt::Key_F7, BUTTON(button_delete), CALL(button_deleteClick)),
           command<TEndProductForm>("移动", rkEdit, 0, BUTTON(button_check), CALL(button_checkClick)),
           command<TEndProductForm>("设 置", rkAdd, 0, BUTTON(Button_Other), CALL(Button_OtherClick))}},
         {"产品编辑", editor, recordCommands<TEditEndProductForm>()},
         {"产品说明",
          note,
          {command<TSetEndProductNoteForm>("编辑", rkEdit, Qt::Key_F6, BUTTON(button_edit), CALL(button_editClick)),
           command<TSetEndProductNoteForm>("删除", rkDelete, Qt::Key_F7, BUTTON(button_delete), CALL(button_deleteClick))}},
         {"客户销售价格",
          prices,
          {command<TSelectClientEndproductPriceForm>("增加", rkEdit, Qt::Key_F5, BUTTON(button_add), CALL(button_addClick), addPrice),
           command<TSelectClientEndproductPriceForm>("编辑", rkEdit, Qt::Key_F6, BUTTON(button_edit), CALL(button_editClick), editPrice),
           command<TSelectClientEndproductPriceForm>("删除", rkEdit, Qt::Key_F7, BUTTON(button_delete), CALL(button_deleteClick),
                                                     deletePrice)}},
         {"产品电子文档", documents, listCommands<TSelectEndproductFileForm>()},
         {"产品选择", picker, listCommands<TSelectEndproductEditForm>()}});
}

TEST_F(RightsTable, ClientAndGiftWindows)
{
    using T = RightsTable;
    // Selecting region 001 gives the list its rows, with R1 in the region itself and R2 in its
    // child, so the commands and the pop-ups have a client to work on. No find is answered here,
    // unlike in the product and gift lists.
    auto list = [](T& t) -> TClientForm& {
        auto& w = t.show<TClientForm>();
        select(*w.QZTreeView, "001");
        return w;
    };
    auto clients = [list](T& t, const Check& check) { check(list(t)); };
    auto editor = through<TEditClientForm>(list, [](auto& w) { w.DBGrid1DblClick(); });
    // Four dialogs are queued in the order they come up: the client editor, the change list that
    // its button opens, and then that list's own find and order questions. These two stand behind
    // the list because its handler has already been taken from the queue when they are asked. The
    // first handler checks nothing and only clicks on to the next window.
    auto changes = [list](T& t, const Check& check) {
        auto& owner = list(t);
        t.inModal<TEditClientForm>([](QWidget& e) { QTest::mouseClick(static_cast<TEditClientForm&>(e).button_Change, Qt::LeftButton); });
        t.inModal<TSelectClientChangeForm>(check);
        t.allData();
        t.seam.modalHandlers.push_back([](QDialog&) { return int(QDialog::Rejected); }); // no sort chosen
        owner.DBGrid1DblClick();
    };
    // Shown as an ordinary window and not modally, so the check runs directly on it once its find
    // is answered.
    auto picker = [](T& t, const Check& check) {
        t.allData();
        check(t.show<TSelectClientForm>());
    };
    auto documents = [list](T& t, const Check& check) {
        auto& owner = list(t);
        // A choice dialog comes before the attachments, and its first item leads to the document
        // list that is checked here.
        t.choose(0);
        t.inModal<TSelectClientFileForm>(check);
        qz::clients::OpenClientAttachments(owner);
    };
    auto regionMenu = [list](T& t, const Check& check) { check(list(t)); };
    // The find is answered with all data and the order question is cancelled, which leaves the
    // list in its order by date and then number.
    auto giftList = [](T& t) -> TClientGiftForm& {
        t.allData();
        t.choose(-1);
        return t.show<TClientGiftForm>();
    };
    auto gifts = [giftList](T& t, const Check& check) { check(giftList(t)); };
    auto giftEditor = through<TSelectClientGiftShowEditForm>(giftList, [](auto& w) { w.DBGrid1DblClick(); });
    auto clientGifts = through<TShowCardGiftForm>(list, [](auto& w) { qz::clients::OpenClientGifts(w); });

    std::vector<Command> editorCommands = recordCommands<TEditClientForm>();
    editorCommands.push_back(command<TEditClientForm>("审核", rkVerify, Qt::Key_F3, BUTTON(button_Ok), CALL(button_OkClick)));
    std::vector<Command> giftEditorCommands = recordCommands<TSelectClientGiftShowEditForm>();
    // The gift editor has the same four record commands as the client editor, with verifying on
    // F3; its class differs, so the command is built again for it.
    giftEditorCommands.push_back(
        command<TSelectClientGiftShowEditForm>("审核", rkVerify, Qt::Key_F3, BUTTON(button_Ok), CALL(button_OkClick)));
    std::vector<Command> cardCommands = listCommands<TShowCardGiftForm>();
    cardCommands.push_back(command<TShowCardGiftForm>("审核", rkVerify, Qt::Key_F3, BUTTON(button_Ok), CALL(button_OkClick)));
    std::vector<Command> pickerCommands = listCommands<TSelectClientForm>();
    // In the picker the verify handler is button_cancelClick. The command is listed without button
    // or key, so only the direct call is tried.
    pickerCommands.push_back(command<TSelectClientForm>("审核", rkVerify, 0, NO_BUTTON, CALL(button_cancelClick)));
    // Turns a menu handler, given as a pointer to member, into a call on the window's RegionMenu.
    // The menu object is reached through the window at call time, so each newly opened window uses
    // its own.
    auto menu = [](void (qz::clients::ClientRegionMenu::*item)()) {
        return [item](TClientForm& w) { (w.RegionMenu.get()->*item)(); };
    };

    // Handler names do not tell the command here: in the client list button_cancel moves and
    // button_check verifies. The region menu words its own refusals, which differ from
    // RightRefusal(), so each of its items carries the expected text. Posting a money change is
    // called as a service on the change list's query and client data, and needs the add right.
    run({{"客户资料",
          clients,
          {command<TClientForm>("增加", rkAdd, Qt::Key_F5, BUTTON(button_add), CALL(button_addClick)),
           command<TClientForm>("删除", rkDelete, Qt::Key_F7, BUTTON(button_delete), CALL(button_deleteClick)),
           command<TClientForm>("移动", rkEdit, Qt::Key_F9, BUTTON(button_cancel), CALL(button_cancelClick)),
           command<TClientForm>("审核", rkVerify, 0, BUTTON(button_check), CALL(button_checkClick))}},
         {"客户区域菜单",
          regionMenu,
          {command<TClientForm>("增加客户区域", rkAdd, 0, NO_BUTTON, menu(&qz::clients::ClientRegionMenu::MenuItem1Click),
                                QStringLiteral("您没有编辑权限，不能增加新的客户区域")),
           command<TClientForm>("修改客户区域", rkEdit, 0, NO_BUTTON, menu(&qz::clients::ClientRegionMenu::MenuItem20Click),
                                QStringLiteral("您没有编辑权限，不能修改客户区域")),
           command<TClientForm>("删除客户区域", rkDelete, 0, NO_BUTTON, menu(&qz::clients::ClientRegionMenu::MenuItem3Click),
                                QStringLiteral("您没有编辑权限，不能删除客户区域"))}},
         {"客户编辑", editor, editorCommands},
         {"客户数据更改",
          changes,
          {command<TSelectClientChangeForm>("增加", rkAdd, Qt::Key_F5, BUTTON(button_add), CALL(button_addClick)),
           command<TSelectClientChangeForm>("过帐", rkAdd, 0, NO_BUTTON,
                                            [](auto& w) { qz::clients::SaveClientMoneyChange(*w.Query, w.ClientData); })}},
         {"客户选择", picker, pickerCommands},
         {"客户电子文档", documents, listCommands<TSelectClientFileForm>()},
         {"礼品赠送",
          gifts,
          {command<TClientGiftForm>("增加", rkAdd, Qt::Key_F5, BUTTON(button_add), CALL(button_addClick)),
           command<TClientGiftForm>("删除", rkDelete, Qt::Key_F7, BUTTON(button_delete), CALL(button_deleteClick)),
           command<TClientGiftForm>("审核", rkVerify, 0, BUTTON(button_check), CALL(button_checkClick))}},
         {"礼品赠送编辑", giftEditor, giftEditorCommands},
         {"客户礼品", clientGifts, cardCommands}});
}

TEST_F(RightsTable, ThePricingSwitchesAreForAdministrators)
{
    // The user holds the add, edit, delete and verify rights here, so the refusal below shows that
    // none of them is enough for these switches.
    grantAllBut(rkBrowse);
    // Stores the switch as off before the window opens, so the last expectation starts from a
    // known setting.
    SaveAutoId(QStringLiteral("税率按产品类别"), QStringLiteral("否"));
    auto& w = show<TEndproductTypeForm>();
    EXPECT_FALSE(w.CheckBox2->isVisibleTo(&w));
    EXPECT_FALSE(w.CheckBox3->isVisibleTo(&w));
    // Taken after the setting is stored and the window is shown, so neither counts as a write by
    // the click.
    const QString before = snapshot();
    // setChecked() does not emit clicked(), and a hidden box cannot be clicked by a user, so the
    // tick is set first and the handler is then called by hand, as a click would leave things.
    w.CheckBox2->setChecked(true);
    seam.clear();
    w.CheckBox2Click();
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("只有系统管理员才能设置")});
    // The handler must take the tick back as well as refuse; otherwise the box would show a
    // setting that was never stored.
    EXPECT_FALSE(w.CheckBox2->isChecked());
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(gTaxByProductType);
}

} // namespace
