// The number editors on real widgets bound to a number column: what a clerk
// types or pastes is shown as the number it stores, rounded to the editor's
// kind when it is left, or refused by the editor's caption when the record is
// saved; the save of a pop-up editor refuses before it writes anything.
#include "QZMoney.h"
#include "TQZDBEdit.h"
#include "TQZEdit.h"
#include "TQZForm.h"
#include "TQZQuery.h"
#include "TestSupport.h"
#include "TypedNumbers.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

using namespace qz;

namespace {

// The pop-up windows' save, as their save buttons call it.
struct PopUp : TQZForm {
    using TQZForm::PopSaveRecord;
};

class NumberEditors : public ::testing::Test {
protected:
    void SetUp() override
    {
        tmp.db().exec(QStringLiteral("CREATE TABLE T_LINE (LINE_ID VARCHAR(8) PRIMARY KEY, AMOUNT NUMERIC)"));
        tmp.db().exec(QStringLiteral("INSERT INTO T_LINE VALUES ('L1', 7)"));
        query.SetTableName(QStringLiteral("T_LINE"));
        query.setRequestLive(true);
        source.setDataSet(&query);
        query.open();
        window.resize(300, 120);
        other = new QLineEdit(&window);
        other->move(0, 60);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // A bound editor of the amount, of kind `rounding`, as a slot layout leaves it.
    std::unique_ptr<TQZDBEdit> amountEditor(const std::optional<NumberRounding>& rounding)
    {
        auto e = std::make_unique<TQZDBEdit>(&window);
        e->SetEditType(TEditTypes::etFloat);
        e->SetDataSource(&source);
        e->SetDataField(QStringLiteral("AMOUNT"));
        e->SetCaption(QStringLiteral("金额"));
        e->SetRounding(rounding);
        e->show();
        return e;
    }
    double stored() { return query.fieldByName(QStringLiteral("AMOUNT"))->asFloat(); }
    bool storedEmpty() { return query.fieldByName(QStringLiteral("AMOUNT"))->isNull(); }

    test::TempDatabase tmp;
    test::ScriptedSeam seam;
    TQZQuery query;
    DataSource source;
    QWidget window;
    QLineEdit* other = nullptr;
};

// Every case of the table, into an editor that keeps 2 decimals and one that
// keeps a quantity's 6: shown while typed, stored once left, or refused.
TEST_F(NumberEditors, WhatIsTypedIsShownAsTheNumberItStoresOrRefused)
{
    const std::pair<std::optional<NumberRounding>, bool> kinds[] = {{NumberRounding{2, {}}, false},
                                                                    {NumberRounding{kQuantityDecimals, {}}, true}};
    for (const auto& [rounding, quantity] : kinds)
        for (const typednumbers::Case& c : typednumbers::cases()) {
            SCOPED_TRACE(std::string(c.what) + (quantity ? " (quantity)" : ""));
            if (query.editing())
                query.cancel();
            query.edit(); // as a window's edit button leaves it
            const auto e = amountEditor(rounding);
            seam.clear();
            typednumbers::enter(e.get(), c);
            const int length = e->MaxLength();
            EXPECT_EQ(seam.texts(), typednumbers::saidWhileEntered(c, length, QStringLiteral("金额")));
            EXPECT_EQ(e->text(), typednumbers::cut(c, length));
            other->setFocus(); // left: the field takes what it can
            const QString refusal = typednumbers::refusal(c, length, QStringLiteral("金额"));
            EXPECT_EQ(e->NumberRefusal(), refusal);
            if (!refusal.isEmpty())
                continue;
            if (const std::optional<double> want = typednumbers::storedAt(c, length, quantity)) {
                EXPECT_DOUBLE_EQ(stored(), *want);
                EXPECT_EQ(e->text(), QString::number(*want, 'g', 15)); // shown as stored
            } else {
                EXPECT_TRUE(storedEmpty());
                EXPECT_TRUE(e->text().isEmpty());
            }
        }
}

// A refused paste leaves what the editor held and says why; a taken one
// replaces the selection. What the paste leaves must be a number. The keys
// and the editor's menu paste alike.
TEST_F(NumberEditors, APasteIsTakenWholeOrNotAtAll)
{
    const auto e = amountEditor(NumberRounding{2, {}});
    const auto paste = [&](const QString& text) {
        seam.clear();
        QApplication::clipboard()->setText(text);
        QTest::keyClick(e.get(), Qt::Key_V, Qt::ControlModifier);
        return seam.texts();
    };
    const auto pasteFromMenu = [&](const QString& text) {
        seam.clear();
        QApplication::clipboard()->setText(text);
        QTimer::singleShot(0, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_TRUE(menu);
            for (QAction* a : menu->actions())
                if (a->text().startsWith(QLineEdit::tr("&Paste")))
                    a->trigger();
            menu->close();
        });
        QContextMenuEvent menuAt(QContextMenuEvent::Mouse, QPoint(4, 4), e->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(e.get(), &menuAt);
        QApplication::processEvents();
        return seam.texts();
    };
    e->setFocus();
    e->selectAll();
    EXPECT_EQ(paste(QStringLiteral("12abc")), QStringList{QStringLiteral("金额必须输入一个数字")});
    EXPECT_EQ(e->text(), QStringLiteral("7"));
    EXPECT_EQ(pasteFromMenu(QStringLiteral("12abc")), QStringList{QStringLiteral("金额必须输入一个数字")});
    EXPECT_EQ(e->text(), QStringLiteral("7"));
    e->selectAll();
    EXPECT_TRUE(pasteFromMenu(QStringLiteral("8")).isEmpty());
    EXPECT_EQ(e->text(), QStringLiteral("8"));
    e->selectAll();
    EXPECT_TRUE(paste(QStringLiteral("１２３")).isEmpty());
    EXPECT_EQ(e->text(), QStringLiteral("123"));
    // Within its length only: 16 digits and points at most, commas aside.
    e->selectAll();
    EXPECT_EQ(paste(QStringLiteral("12345678901234567")), QStringList{QStringLiteral("金额最多输入16位数字和小数点")});
    EXPECT_EQ(e->text(), QStringLiteral("123"));
    e->selectAll();
    EXPECT_TRUE(paste(QStringLiteral("1,234,567,890,123.4")).isEmpty());
    EXPECT_EQ(e->text(), QStringLiteral("1,234,567,890,123.4"));
    // Into what the editor holds: the text it leaves decides.
    e->selectAll();
    EXPECT_TRUE(paste(QStringLiteral("1")).isEmpty());
    EXPECT_EQ(paste(QStringLiteral(",00")), QStringList{QStringLiteral("金额必须输入一个数字")});
    EXPECT_EQ(e->text(), QStringLiteral("1"));
    EXPECT_TRUE(paste(QStringLiteral(",000")).isEmpty());
    EXPECT_EQ(e->text(), QStringLiteral("1,000"));
}

// A required editor left empty is refused even untouched, with the window's
// own message where it has one; what the program wrote is never refused.
TEST_F(NumberEditors, RequiredEditorsAndTheSaveOfAPopUpEditor)
{
    const auto e = amountEditor(NumberRounding{2, {}});
    EXPECT_TRUE(e->NumberRefusal().isEmpty()); // "7", as the field shows it
    query.edit();
    query.fieldByName(QStringLiteral("AMOUNT"))->clear();
    e->SetRequired(true, QStringLiteral("付款金额字段必须输入"));
    EXPECT_EQ(e->NumberRefusal(), QStringLiteral("付款金额字段必须输入"));
    e->SetRequired(true);
    EXPECT_EQ(e->NumberRefusal(), QStringLiteral("金额必须输入一个数字"));
    e->SetRequired(false);
    EXPECT_TRUE(e->NumberRefusal().isEmpty());

    // The pop-up editors' save names the editor and writes nothing.
    query.cancel();
    query.edit();
    typednumbers::enter(e.get(), {"a lone sign", typednumbers::Way::Typed, QStringLiteral("-"), QStringLiteral("-")});
    seam.clear();
    PopUp::PopSaveRecord(&query, other);
    EXPECT_EQ(seam.texts(), QStringList{QStringLiteral("金额必须输入一个数字")});
    EXPECT_EQ(QApplication::focusWidget(), e.get());
    EXPECT_EQ(tmp.db().scalar(QStringLiteral("SELECT AMOUNT FROM T_LINE")).toDouble(), 7);
    typednumbers::enter(e.get(), {"a price", typednumbers::Way::Typed, QStringLiteral("1,234.567"), QStringLiteral("1,234.567")});
    seam.clear();
    PopUp::PopSaveRecord(&query, other);
    EXPECT_TRUE(seam.texts().isEmpty()) << seam.texts().join('|').toStdString();
    EXPECT_EQ(tmp.db().scalar(QStringLiteral("SELECT AMOUNT FROM T_LINE")).toDouble(), 1234.57);
}

// Text that is no number, left by the clerk (Tab, Shift+Tab, a click into
// another field), is refused there once in the save's words and the editor,
// bound or not, takes the focus back with the text selected. A click on a
// button leaves the word to its command, the program's own move says
// nothing, and so does a number, however many digits it has (the save names
// those).
TEST_F(NumberEditors, LeftHoldingNoNumberAnEditorSaysSoOnceAndKeepsTheFocus)
{
    auto* button = new QPushButton(QStringLiteral("保存"), &window);
    button->move(150, 60);
    button->show();
    const auto bound = amountEditor(NumberRounding{2, {}});
    TQZEdit unbound(&window); // as the delivery lines' editors are
    unbound.SetEditType(TEditTypes::etFloat);
    unbound.SetCaption(QStringLiteral("数量"));
    unbound.move(0, 30);
    unbound.show();
    query.edit();
    const struct {
        const char* how;
        std::function<void(QWidget*)> leave;
        bool byClerk;
    } leaves[] = {
        {"Tab", [](QWidget* from) { QTest::keyClick(from, Qt::Key_Tab); }, true},
        {"Shift+Tab", [](QWidget* from) { QTest::keyClick(from, Qt::Key_Tab, Qt::ShiftModifier); }, true},
        {"a click into another field", [this](QWidget*) { QTest::mouseClick(other, Qt::LeftButton); }, true},
        {"a click on a button", [button](QWidget*) { QTest::mouseClick(button, Qt::LeftButton); }, false},
        {"the program", [this](QWidget*) { other->setFocus(); }, false},
    };
    QStringList texts = typednumbers::refusedTexts();
    const int refused = int(texts.size());
    texts << QStringLiteral("12,345.5") << QStringLiteral("1234567890123456") << QString();
    for (TQZEdit* e : {static_cast<TQZEdit*>(bound.get()), &unbound})
        for (int i = 0; i < texts.size(); ++i)
            for (const auto& l : leaves) {
                SCOPED_TRACE((e->Caption() + QLatin1Char(' ') + texts[i] + QLatin1Char(' ') + QString::fromUtf8(l.how)).toStdString());
                typednumbers::commit(e, texts[i]);
                ASSERT_EQ(e->text(), texts[i]);
                seam.clear();
                l.leave(e);
                QApplication::processEvents();
                const bool says = l.byClerk && i < refused;
                EXPECT_EQ(seam.texts(), says ? QStringList{e->Caption() + QStringLiteral("必须输入一个数字")} : QStringList{});
                if (says) {
                    EXPECT_EQ(QApplication::focusWidget(), e);
                    EXPECT_EQ(e->selectedText(), texts[i]);
                }
                QApplication::processEvents();
                EXPECT_EQ(seam.texts().size(), says ? 1 : 0) << "said once";
            }
}

} // namespace
