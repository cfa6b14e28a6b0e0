// Definition tables that no designer writes (two rows in one slot, a slot
// that is no slot, a fixed column stored elsewhere), run through every record
// kind: the designer's preview and buttons, the dialog a button opens, the
// record window laid out from the same rows and the grid agree, and an OK
// without a change writes nothing. With QZ_WINDOW_SCREENSHOTS=folder the
// employee and product editors over such tables are saved there as PNGs.
#include "ClientFieldForms.h"
#include "ClientFieldLayout.h"
#include "ClientSubRecordEditor.h"
#include "ClientSubRecordFieldForms.h"
#include "ClientSubRecordLayout.h"
#include "ClientSubRecords.h"
#include "DeliveryEntryLayout.h"
#include "DeliveryFieldForms.h"
#include "DesignerScripts.h"
#include "EmployeeFieldDefaults.h"
#include "EmployeeFieldForms.h"
#include "EmployeeFieldLayout.h"
#include "OrderEntryLayout.h"
#include "OrderFieldForms.h"
#include "ProductDialogs.h"
#include "ProductFieldDefaults.h"
#include "ProductFieldForms.h"
#include "ProductFieldLayout.h"
#include "QZFieldReader.h"
#include "QuotationFieldForms.h"
#include "QuotationFieldLayout.h"
#include "ReceiptFieldForms.h"
#include "ReceiptFieldLayout.h"
#include "TEditEmployeeForm.h"
#include "TEditEndProductForm.h"
#include "TEditSellPayMoneyForm.h"
#include "TQZPanel.h"
#include "TSelectOrderEndproductDetailForm.h"
#include "TSelectSellEndproductDetailForm.h"
#include "WindowFit.h"

#include <QAbstractButton>
#include <QDir>
#include <QFrame>
#include <QLabel>

#include <functional>
#include <memory>
#include <set>

using namespace qz::fielddefs;
using qz::slotlayout::kUndefined;
using qz::slotlayout::SlotLayoutConfig;

namespace {

// What a panel shows: the caption of each slot whose label is in view (the
// whole caption of an elided one) and the columns of the editors in view.
struct Shown {
    std::map<int, QString> captions;
    std::set<QString> columns;
    QString captionOf(int slot) const { return captions.count(slot) ? captions.at(slot) : QString(); }
    bool hasCaption(const QString& caption) const
    {
        for (const auto& [slot, c] : captions)
            if (c == caption)
                return true;
        return false;
    }
};

Shown shownOn(const QWidget* panel, const SlotLayoutConfig& c)
{
    Shown s;
    for (int slot = 1; slot <= std::max({c.slotCount, c.noteSlot, c.addressSlot}); ++slot) {
        auto* w = panel->findChild<QWidget*>(c.labelPrefix + QString::number(c.labelBase + slot), Qt::FindDirectChildrenOnly);
        if (!w || !w->isVisibleTo(panel))
            continue;
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w))
            text = l->toolTip().isEmpty() ? l->text() : l->toolTip();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        if (!text.isEmpty() && text != kUndefined)
            s.captions[slot] = text;
    }
    for (QWidget* w : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (auto* control = dynamic_cast<IQZControl*>(w); control && w->isVisibleTo(panel) && !control->BoundField().isEmpty())
            s.columns.insert(control->BoundField());
    return s;
}

// The order and delivery entry windows' panels, laid out as the windows lay
// them out when shown.
class OrderEntryPanels : public TSelectOrderEndproductDetailForm {
public:
    using TSelectOrderEndproductDetailForm::layPanels;
};
class DeliveryEntryPanels : public TSelectSellEndproductDetailForm {
public:
    void layPanels()
    {
        LayoutHeaderFields();
        LayoutLineFields();
    }
};

// A record kind: its designer, and the record window that lays its rows out.
struct Member {
    const char* name;
    const RecordKind& kind;
    std::function<TQZSetFieldForm*()> designer;
    std::function<Shown(TQZQuery&)> window;
};

template <class Form>
Form* created()
{
    auto* f = new Form;
    f->EnsureCreated();
    return f;
}

// What a contact or affair editor shows over the definitions.
template <class Form>
Shown subRecordEditor(TQZQuery& q)
{
    std::unique_ptr<Form> w(created<Form>());
    w->FieldDefQuery = &q;
    w->LayoutFieldControls();
    return shownOn(w->SlotPanel, qz::clients::SubRecordEditorLayout(w->Module));
}

// What an entry window's header or line panel shows over the definitions.
template <class Form>
Shown entryPanel(TQZQuery& q, bool lines, const SlotLayoutConfig& c)
{
    std::unique_ptr<Form> w(created<Form>());
    (lines ? w->LineFieldQuery : w->HeaderFieldQuery) = &q;
    w->layPanels();
    return shownOn(lines ? static_cast<QWidget*>(w->Panel3) : w->QZPanel1, c);
}

const std::vector<Member>& members()
{
    using namespace qz;
    static const std::vector<Member> all = {
        {"employees", EmployeeKind(), [] { return new TSetEmployeeFieldForm; },
         [](TQZQuery& q) {
             std::unique_ptr<TEditEmployeeForm> w(created<TEditEmployeeForm>());
             w->FieldDefQuery = &q;
             w->LayoutEmployeeEditor();
             return shownOn(w->SlotPanel, EmployeeEditorLayout());
         }},
        {"products", ProductKind(), [] { return new TSetEndProductFieldForm; },
         [](TQZQuery& q) {
             QWidget panel;
             slotlayout::buildSlotPanel(ProductEditorLayout(), &panel);
             products::LayOutProductPanel(&panel, nullptr, &q, ProductEditorLayout());
             return shownOn(&panel, ProductEditorLayout());
         }},
        {"clients", ClientKind(), [] { return new TSetClientFieldForm; },
         [](TQZQuery& q) {
             QFrame frame;
             const ClientPanel p = buildClientPanel(&frame, ClientEditorLayout(), nullptr);
             layoutClientPanel(p, ClientEditorLayout(), definitionsOf(q), nullptr);
             return shownOn(p.FieldPanel, ClientEditorLayout());
         }},
        {"contacts", ContactKind(), [] { return new TSetClientTruckFieldForm; },
         [](TQZQuery& q) { return subRecordEditor<TEditClientTruckForm>(q); }},
        {"affairs", AffairKind(), [] { return new TSetClientDemandFieldForm; },
         [](TQZQuery& q) { return subRecordEditor<TEditClientDemandForm>(q); }},
        {"quotations", QuotationKind(), [] { return new TSetClientEndproductFieldForm; },
         [](TQZQuery& q) {
             const quotations::QuotationPanel& p = quotations::QuotationEditorPanel();
             QWidget panel;
             quotations::BuildQuotationPanel(p, &panel);
             quotations::ApplyQuotationPanel(p, &panel, nullptr, slotlayout::readDefinitions(q));
             return shownOn(&panel, p.config);
         }},
        {"order headers", OrderHeaderKind(), [] { return new TSetOrderMasterFieldForm; },
         [](TQZQuery& q) { return entryPanel<OrderEntryPanels>(q, false, orders::OrderHeaderLayout()); }},
        {"order lines", OrderLineKind(), [] { return new TSetOrderDetailFieldForm; },
         [](TQZQuery& q) { return entryPanel<OrderEntryPanels>(q, true, orders::OrderLineLayout()); }},
        {"delivery headers", DeliveryHeaderKind(), [] { return new TSetSellMasterFieldForm; },
         [](TQZQuery& q) { return entryPanel<DeliveryEntryPanels>(q, false, deliveries::DeliveryHeaderLayout()); }},
        {"delivery lines", DeliveryLineKind(), [] { return new TSetSellDetailFieldForm; },
         [](TQZQuery& q) { return entryPanel<DeliveryEntryPanels>(q, true, deliveries::DeliveryLineLayout()); }},
        {"receipts", ReceiptKind(), [] { return new TSetSellPayMoneyFieldForm; },
         [](TQZQuery& q) {
             std::unique_ptr<TEditSellPayMoneyForm> w(created<TEditSellPayMoneyForm>());
             w->FieldDefQuery = &q;
             w->LoadFieldLayout();
             return shownOn(w->FieldPanel, receipts::ReceiptEditorLayout());
         }},
    };
    return all;
}

// A kind's n-th user text column ("1字符字段", "1附加字符字段", ...).
QString textColumn(const RecordKind& kind, int n)
{
    for (const CatalogueColumn& c : kind.catalogue)
        if (c.fieldName.endsWith(QStringLiteral("_TEXT_FIELD%1").arg(n)))
            return c.fieldName;
    return {};
}

// The note: the column kept to the kind's last slot.
QString noteColumn(const RecordKind& kind)
{
    for (const CatalogueColumn& c : kind.catalogue)
        if (c.onlySlot == kind.slotCount)
            return c.fieldName;
    return {};
}

struct Stored {
    QString field, display, type, find, order;
};

class DamagedDefinitions : public fielddefstest::DesignerBook {
protected:
    void TearDown() override
    {
        designer_.reset();
        queries_.clear();
        fielddefstest::DesignerBook::TearDown();
    }

    // Replaces the table's rows, in this order, each as the dialog writes a
    // row (the catalogue's widths, "否"), but in any slot.
    void define(const RecordKind& kind, const std::vector<Stored>& rows)
    {
        db().exec(QStringLiteral("DELETE FROM ") + kind.table);
        for (const Stored& r : rows) {
            const CatalogueColumn* c = kind.column(r.field);
            db().exec(QStringLiteral("INSERT INTO %1 (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, FIELD_WIDTH, "
                                     "FIELD_DISPLAY_WIDTH, FIELD_ORDER_TYPE, FIELD_ORDER) VALUES (:N, :D, :T, :F, :W, :DW, '否', :O)")
                          .arg(kind.table),
                      {{"N", r.field}, {"D", r.display}, {"T", r.type}, {"F", r.find}, {"W", c ? c->width : 0},
                       {"DW", c ? c->displayWidth : 0}, {"O", r.order}});
        }
    }
    // An open definition query, as the lists open it ("ORDER BY FIELD_ORDER").
    TQZQuery& definitions(const QString& table)
    {
        auto q = std::make_unique<TQZQuery>();
        q->setDatabaseName(DbName());
        q->setSql(QStringLiteral("SELECT  *  FROM  %1  ORDER BY FIELD_ORDER").arg(table));
        q->OpenData();
        queries_.push_back(std::move(q));
        return *queries_.back();
    }
    // The member's designer shown over the table, and what its preview shows.
    TQZSetFieldForm& openDesigner(const Member& m)
    {
        designer_.reset(m.designer());
        designer_->EnsureCreated();
        designer_->FieldDefQuery = &definitions(m.kind.table);
        designer_->show();
        return *designer_;
    }
    Shown preview() const { return shownOn(designer_->Panel3, designer_->Member.preview); }
    // The record window laid out over the table as it is now.
    Shown window(const Member& m) { return m.window(definitions(m.kind.table)); }
    // Clicks slot button n; the dialog it opens is noted as it opened
    // (column, display name, slot), then `act` works it.
    QStringList click(int n, const fielddefstest::DialogStep& act)
    {
        QStringList opened;
        fielddefstest::answerNextDialog(seam, act, [&opened](TQZSelectFieldForm& f) {
            opened = QStringList{f.FieldName, f.DisplayName, f.FieldOrder};
        });
        designer_->SpeedButton(n)->click();
        return opened;
    }
    static void pressOk(TQZSelectFieldForm& f) { QTest::mouseClick(f.Button_ok, Qt::LeftButton); }
    QString table(const RecordKind& kind) { return qz::test::tableText(db(), kind.table); }
    QString orderOf(const RecordKind& kind, const QString& column)
    {
        return db().scalar(QStringLiteral("SELECT FIELD_ORDER FROM %1 WHERE FIELD_NAME = :N").arg(kind.table), {{"N", column}})
            .toString();
    }
    // The grid keeps every row: its captions.
    QStringList grid(const RecordKind& kind)
    {
        QStringList captions;
        for (const TFieldsData& f : readFieldDefinitions(loadDefinitions(db(), kind.table), {&kind}).fields)
            captions << f.Caption;
        return captions;
    }

    // Two rows in one slot: every view shows the owner, the slot's button
    // opens it, and an OK without a change writes nothing.
    void expectOneOwner(const Member& m, int slot, const QString& owner, const QString& ownerCaption, const QString& other,
                        const QString& otherCaption)
    {
        openDesigner(m);
        const Shown p = preview(), w = window(m);
        EXPECT_EQ(p.captionOf(slot), ownerCaption);
        EXPECT_EQ(w.captionOf(slot), ownerCaption);
        for (const Shown& s : {p, w}) {
            EXPECT_TRUE(s.columns.count(owner));
            if (!other.isEmpty()) {
                EXPECT_FALSE(s.columns.count(other));
                EXPECT_FALSE(s.hasCaption(otherCaption));
            }
        }
        if (!other.isEmpty()) {
            EXPECT_TRUE(grid(m.kind).contains(otherCaption)); // nothing lost
        }
        const QString before = table(m.kind);
        seam.clear();
        const QStringList opened = click(slot, pressOk);
        ASSERT_EQ(opened.size(), 3);
        EXPECT_EQ(opened[0], owner);
        EXPECT_EQ(opened[1], ownerCaption);
        EXPECT_EQ(table(m.kind), before);
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join(' ').toStdString();
        EXPECT_FALSE(designer_->Changed);
    }

    std::unique_ptr<TQZSetFieldForm> designer_;
    std::vector<std::unique_ptr<TQZQuery>> queries_;
};

TEST_F(DamagedDefinitions, TwoRowsInOneSlotShowOpenAndKeepTheirOwner)
{
    for (const Member& m : members()) {
        SCOPED_TRACE(m.name);
        const QString t1 = textColumn(m.kind, 1), t2 = textColumn(m.kind, 2);
        // Given in the other order: the lower column name owns the slot whatever the query's order.
        define(m.kind, {{t2, "乙", "String", "T", "7"}, {t1, "甲", "String", "T", "7"}});
        expectOneOwner(m, 7, t1, "甲", t2, "乙");
    }
}

TEST_F(DamagedDefinitions, ARowInNoSlotIsPlacedByChoosingItsColumn)
{
    QStringList orders{"99", "0", "-3"};
    if (!qz::test::onServer())
        orders << "abc"; // a server's INTEGER column holds no text
    for (const Member& m : members())
        for (const QString& stored : orders) {
            SCOPED_TRACE(std::string(m.name) + " in " + stored.toStdString());
            const QString t1 = textColumn(m.kind, 1);
            define(m.kind, {{t1, "甲", "String", "T", stored}});
            openDesigner(m);
            const Shown p = preview(), w = window(m);
            for (const Shown& s : {p, w}) {
                EXPECT_FALSE(s.hasCaption("甲"));
                EXPECT_FALSE(s.columns.count(t1));
            }
            EXPECT_TRUE(grid(m.kind).contains("甲"));
            // Chosen for an empty slot, the row moves there.
            seam.clear();
            click(7, fielddefstest::saveAs("甲", m.kind.column(t1)->choice.toUtf8().constData()));
            EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join(' ').toStdString();
            EXPECT_EQ(orderOf(m.kind, t1), "7");
            EXPECT_TRUE(designer_->Changed);
            EXPECT_EQ(preview().captionOf(7), "甲");
            EXPECT_EQ(window(m).captionOf(7), "甲");
        }
}

// Two desks: while one places a row that stands nowhere, the other puts it
// into a slot; the first is then told where it stands, and nothing changes.
TEST_F(DamagedDefinitions, AnotherDeskPlacesTheRowFirst)
{
    const Member& employees = members()[0];
    const QString t1 = textColumn(EmployeeKind(), 1);
    define(EmployeeKind(), {{t1, "甲", "String", "T", "99"}});
    qz::Database& other = tmp.second();
    openDesigner(employees);
    seam.clear();
    click(7, [&](TQZSelectFieldForm& f) {
        other.exec("UPDATE SYS_EMPLOYEE_FIELD_TABLE SET FIELD_ORDER = 8 WHERE FIELD_NAME = 'EMPLOYEE_TEXT_FIELD1'");
        fielddefstest::saveAs("甲", "1字符字段")(f);
    });
    EXPECT_EQ(seam.texts(), QStringList{"该字段已被定义为：甲\r\n不能重复定义"});
    EXPECT_EQ(orderOf(EmployeeKind(), t1), "8");
    EXPECT_FALSE(designer_->Changed);
}

// SQLite keeps a fraction in the INTEGER slot column; every reader takes it
// as the data sets do, rounded, and a save finds the row by it.
TEST_F(DamagedDefinitions, AFractionalSlotIsItsRoundedSlotEverywhere)
{
    QZ_SKIP_ON_SERVER("a server's INTEGER column holds no fraction");
    for (const Member& m : members()) {
        SCOPED_TRACE(m.name);
        const QString t1 = textColumn(m.kind, 1);
        define(m.kind, {{t1, "甲", "String", "T", "6.5"}});
        expectOneOwner(m, 7, t1, "甲", QString(), QString());
        click(7, fielddefstest::saveAs("甲乙"));
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join(' ').toStdString();
        EXPECT_EQ(orderOf(m.kind, t1), "7");
        EXPECT_EQ(window(m).captionOf(7), "甲乙");
    }
}

TEST_F(DamagedDefinitions, ANoteStoredInAGridSlotStandsInItsOwnRow)
{
    for (const Member& m : members()) {
        SCOPED_TRACE(m.name);
        const QString note = noteColumn(m.kind);
        const int noteSlot = m.kind.slotCount;
        define(m.kind, {{note, "说明", "String", "T", "7"}});
        openDesigner(m);
        const Shown p = preview(), w = window(m);
        for (const Shown& s : {p, w}) {
            EXPECT_EQ(s.captionOf(noteSlot), "说明");
            EXPECT_EQ(s.captionOf(7), "");
            EXPECT_TRUE(s.columns.count(note));
        }
        // Its button opens it; the OK puts its row where it stands.
        seam.clear();
        const QStringList opened = click(noteSlot, pressOk);
        ASSERT_EQ(opened.size(), 3);
        EXPECT_EQ(opened[0], note);
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join(' ').toStdString();
        EXPECT_EQ(orderOf(m.kind, note), opened[2]);
        EXPECT_EQ(window(m).captionOf(noteSlot), "说明");
    }
}

// The issue's own tables: the employee and product defaults with a second row in a slot.
TEST_F(DamagedDefinitions, TheDefaultsWithASecondRowInASlot)
{
    const Member& employees = members()[0];
    const Member& products = members()[1];
    ASSERT_TRUE(qz::SeedEmployeeDefinitions(db()));
    ASSERT_TRUE(qz::SeedProductDefinitions(db()));
    db().exec("INSERT INTO SYS_EMPLOYEE_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, FIELD_WIDTH, "
              "FIELD_DISPLAY_WIDTH, FIELD_ORDER_TYPE, FIELD_ORDER) VALUES ('EMPLOYEE_DATE_FIELD3', '入党日期', 'Date', 'D', 0, 10, '否', 5)");
    db().exec("INSERT INTO SYS_ENDPRODUCT_FIELD_TABLE (FIELD_NAME, FIELD_DISPLAY_NAME, FIELD_TYPE, FIELD_FIND_TYPE, FIELD_WIDTH, "
              "FIELD_DISPLAY_WIDTH, FIELD_ORDER_TYPE, FIELD_ORDER) VALUES ('ENDPRODUCT_MAX_NUMBER', '库存上限', 'Float', 'T', 0, 10, '否', 3)");
    expectOneOwner(employees, 5, "EMPLOYEE_DATE_FIELD3", "入党日期", "EMPLOYEE_TEXT_FIELD2", "身份证号");
    expectOneOwner(products, 3, "ENDPRODUCT_MAX_NUMBER", "库存上限", "ENDPRODUCT_STANDARD", "产品规格");

    // A save that changes the slot removes the other row, and says which.
    openDesigner(employees);
    seam.clear();
    click(5, fielddefstest::saveAs("入党时间"));
    EXPECT_EQ(seam.texts(), QStringList{"同一位置的其它字段定义已删除：身份证号"});
    EXPECT_EQ(orderOf(EmployeeKind(), "EMPLOYEE_TEXT_FIELD2"), "");
    EXPECT_EQ(preview().captionOf(5), "入党时间");
    EXPECT_EQ(window(employees).captionOf(5), "入党时间");
}

// The employee name stored in slot 7 beside the technical title: the name
// keeps its own slot 2 and its button; slot 7 is the title's, and a save there
// leaves the name alone.
TEST_F(DamagedDefinitions, AFixedColumnStoredInAnotherSlot)
{
    const Member& employees = members()[0];
    ASSERT_TRUE(qz::SeedEmployeeDefinitions(db()));
    db().exec("UPDATE SYS_EMPLOYEE_FIELD_TABLE SET FIELD_ORDER = 7 WHERE FIELD_NAME = 'EMPLOYEE_NAME'");
    openDesigner(employees);
    const Shown p = preview(), w = window(employees);
    for (const Shown& s : {p, w}) {
        EXPECT_EQ(s.captionOf(2), "员工姓名");
        EXPECT_EQ(s.captionOf(7), "技术职称");
    }
    seam.clear();
    QStringList opened = click(7, fielddefstest::saveAs("职称"));
    EXPECT_EQ(opened.value(0), "EMPLOYEE_TEXT_FIELD4");
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join(' ').toStdString();
    EXPECT_EQ(orderOf(EmployeeKind(), "EMPLOYEE_NAME"), "7");
    // The name's button opens it in slot 2, and the OK moves its row there.
    opened = click(2, pressOk);
    EXPECT_EQ(opened, (QStringList{"EMPLOYEE_NAME", "员工姓名", "2"}));
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join(' ').toStdString();
    EXPECT_EQ(orderOf(EmployeeKind(), "EMPLOYEE_NAME"), "2");
    EXPECT_EQ(window(employees).captionOf(7), "职称");
}

// A row whose input kind its column does not take (none at all, or a date's
// on a text column) is read as the column's own kind: the preview and the
// record window place it, its dialog opens on that kind's input mode, and an
// OK without a change writes nothing.
TEST_F(DamagedDefinitions, AnUnfitInputKindIsReadAsTheColumnsOwn)
{
    for (const Member& m : members())
        for (bool missing : {false, true}) {
            SCOPED_TRACE(std::string(m.name) + (missing ? ", no kind at all" : ", an empty kind"));
            const QString t1 = textColumn(m.kind, 1), t2 = textColumn(m.kind, 2);
            define(m.kind, {{t1, "甲", "String", "", "7"}, {t2, "乙", "String", "D", "8"}});
            if (missing)
                db().exec(QStringLiteral("UPDATE %1 SET FIELD_FIND_TYPE = NULL WHERE FIELD_NAME = :N").arg(m.kind.table), {{"N", t1}});
            openDesigner(m);
            const Shown p = preview(), w = window(m);
            for (const Shown& s : {p, w}) {
                EXPECT_EQ(s.captionOf(7), "甲");
                EXPECT_EQ(s.captionOf(8), "乙");
                EXPECT_TRUE(s.columns.count(t1));
                EXPECT_TRUE(s.columns.count(t2));
            }
            const QString before = table(m.kind);
            for (int slot : {7, 8}) {
                seam.clear();
                QString mode;
                fielddefstest::answerNextDialog(seam, pressOk, [&mode](TQZSelectFieldForm& f) { mode = f.QZComboBox2->currentText(); });
                designer_->SpeedButton(slot)->click();
                EXPECT_EQ(mode, kTypedInput) << slot;
                EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join(' ').toStdString();
            }
            EXPECT_EQ(table(m.kind), before);
            EXPECT_FALSE(designer_->Changed);
        }
}

// An OK never removes a row its user did not clear, nor cuts its caption
// unsaid: a blank or missing caption is refused with the name prompt, one
// beyond the limit is refused naming it; a caption typed then is saved.
TEST_F(DamagedDefinitions, ABlankOrOverlongCaptionIsRefusedNeverRemovedOrCut)
{
    const QString longCaption(20, QChar(0x957F)); // 长: as long as a server's column holds
    for (const Member& m : members()) {
        SCOPED_TRACE(m.name);
        const QString t1 = textColumn(m.kind, 1), t2 = textColumn(m.kind, 2);
        define(m.kind, {{t1, "   ", "String", "T", "7"}, {t2, "乙", "String", "T", "8"}});
        db().exec(QStringLiteral("UPDATE %1 SET FIELD_DISPLAY_NAME = :D WHERE FIELD_NAME = :N").arg(m.kind.table),
                  {{"D", longCaption}, {"N", t2}});
        openDesigner(m);
        for (bool missing : {false, true}) {
            SCOPED_TRACE(missing ? "missing" : "blank");
            if (missing)
                db().exec(QStringLiteral("UPDATE %1 SET FIELD_DISPLAY_NAME = NULL WHERE FIELD_NAME = :N").arg(m.kind.table), {{"N", t1}});
            const QString before = table(m.kind);
            seam.clear();
            click(7, pressOk);
            EXPECT_EQ(seam.texts(), QStringList{"必须输入字段名称"});
            EXPECT_EQ(table(m.kind), before);
        }
        const QString before = table(m.kind);
        seam.clear();
        click(8, pressOk);
        EXPECT_EQ(seam.texts(), QStringList{"字段名称太长,最多12个字符(一个汉字算两个)"});
        EXPECT_EQ(table(m.kind), before);
        EXPECT_FALSE(designer_->Changed);
        seam.clear();
        click(8, fielddefstest::saveAs("长名称"));
        EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join(' ').toStdString();
        EXPECT_EQ(window(m).captionOf(8), "长名称");
        EXPECT_EQ(orderOf(m.kind, t1), "7");
    }
}

// A client table whose only row is damaged holds a row all the same: the
// preview shows what the client editor shows, not the empty table's sample.
TEST_F(DamagedDefinitions, AnOnlyDamagedClientRowIsNoEmptyTable)
{
    const Member& clients = members()[2];
    define(ClientKind(), {{"BAD NAME", "坏", "String", "T", "7"}});
    openDesigner(clients);
    EXPECT_TRUE(designer_->HasDefinitions);
    EXPECT_EQ(preview().captions, window(clients).captions);
    EXPECT_EQ(preview().captions, (std::map<int, QString>{}));
}

// The employee and product editors over the defaults with the note stored in
// slot 3 and, where the column holds it, a caption of 200 characters: each
// fits its screen with nothing over another control.
TEST_F(DamagedDefinitions, TheEditorsOverDamagedTablesFit)
{
    ASSERT_TRUE(qz::SeedEmployeeDefinitions(db()));
    ASSERT_TRUE(qz::SeedProductDefinitions(db()));
    const QString longCaption(200, QChar(0x957F)); // 长
    for (const char* table : {"SYS_EMPLOYEE_FIELD_TABLE", "SYS_ENDPRODUCT_FIELD_TABLE"})
        db().exec(QStringLiteral("UPDATE %1 SET FIELD_ORDER = 3 WHERE FIELD_NAME LIKE '%TEXT_NOTE'").arg(QString::fromLatin1(table)));
    if (!qz::test::onServer()) { // a server keeps display names to their 20 characters
        db().exec("UPDATE SYS_EMPLOYEE_FIELD_TABLE SET FIELD_DISPLAY_NAME = :D WHERE FIELD_NAME = 'EMPLOYEE_TEXT_FIELD3'",
                  {{"D", longCaption}});
        db().exec("UPDATE SYS_ENDPRODUCT_FIELD_TABLE SET FIELD_DISPLAY_NAME = :D WHERE FIELD_NAME = 'ENDPRODUCT_NAME'",
                  {{"D", longCaption}});
    }
    const QByteArray folder = qgetenv("QZ_WINDOW_SCREENSHOTS");
    auto check = [&](TQZForm* w, QWidget* panel, const char* file) {
        std::unique_ptr<TQZForm> window(w);
        window->show();
        QApplication::processEvents();
        EXPECT_EQ(qz::test::windowFitFaults(window.get()), QStringList{});
        // The note stands in its own row, within the panel.
        auto* note = panel->findChild<QWidget*>(QStringLiteral("QZDBEdit_") + (QString::fromLatin1(file).startsWith('e')
                                                                                    ? QStringLiteral("EMPLOYEE_TEXT_NOTE")
                                                                                    : QStringLiteral("ENDPRODUCT_TEXT_NOTE")));
        ASSERT_TRUE(note);
        EXPECT_EQ(note->x(), 63);
        EXPECT_LE(note->geometry().right(), panel->width());
        if (!folder.isEmpty())
            window->grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromLatin1(file)));
    };
    auto* employee = TQZForm::Create<TEditEmployeeForm>();
    employee->FieldDefQuery = &definitions(QStringLiteral("SYS_EMPLOYEE_FIELD_TABLE"));
    check(employee, employee->SlotPanel, "employee-editor-damaged.png");
    auto* product = TQZForm::Create<TEditEndProductForm>();
    product->FieldDefinitions = &definitions(QStringLiteral("SYS_ENDPRODUCT_FIELD_TABLE"));
    check(product, product->Panel1, "product-editor-damaged.png");
}

} // namespace
