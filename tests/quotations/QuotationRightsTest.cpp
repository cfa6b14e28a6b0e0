// The quotation windows with one right taken away: the button is off, its
// key does nothing, a direct call is refused with the right's message, and
// no quotation or attachment is written.
#include "../basedata/WindowDriving.h"
#include "QZRights.h"
#include "QuotationAttachmentForms.h"
#include "QuotationsFixture.h"
#include "TClientEndproductForm.h"
#include "TEditClientEndProductForm.h"
#include "TSelectClientEndProductForm.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolButton>

using namespace quotetest;

namespace {

// Starts from one quotation with one attachment, so each refused action has a record it could have
// changed.
class QuotationRights : public QuoteBook {
protected:
    void SetUp() override
    {
        // The base goes first: it writes client R1, to which the quotation belongs.
        QuoteBook::SetUp();
        quote(QStringLiteral("240501000001"), "R1", QStringLiteral("冰箱A"));
        db().exec("INSERT INTO QZ_CPQUOTE_MASTER_FILE_TABLE (FILE_RECORD_ID, CLIENT_QUOTE_ID, FILE_TITLE_NAME, FILE_ORDER) "
                  "VALUES ('CEF240501000001', '240501000001', 'x.doc', 1)");
    }
    void grantAllBut(TRightKind missing)
    {
        // The enumerator's value is the position in the seven flags: a right with value 2 gives
        // "1101111". The values must therefore stay within 0 to 6.
        QString flags = QStringLiteral("1111111");
        flags[int(missing)] = QLatin1Char('0');
        // The row written by the base SetUp, or by an earlier pass, must go so that the new flags
        // are the only ones. The tests call this before they create a window.
        db().exec("DELETE FROM SYS_RIGHT_TABLE");
        formstest::rightsRow(db(), gCurrentUserId, 1, 1, flags);
    }
    QString snapshot()
    {
        // Joins every value of both tables into one string, so an added, removed or altered row
        // shows up as a difference between two calls.
        QStringList all;
        for (const char* table : {"QZ_CLIENT_ENDPRODUCT_TABLE", "QZ_CPQUOTE_MASTER_FILE_TABLE"}) {
            QSqlQuery q = db().select(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    all << q.value(i).toString();
        }
        return all.join(QLatin1Char('|'));
    }
    // The window's button is off, its key does nothing, the direct call is refused.
    void refused(QWidget& w, QAbstractButton* button, int key, const std::function<void()>& call, TRightKind right)
    {
        const QString before = snapshot();
        const std::size_t modals = seam.modalTitles.size();
        EXPECT_FALSE(button->isEnabled());
        // Key 0 means that the button has no key to try. Otherwise the window is activated first
        // so that it can receive the key.
        if (key) {
            w.activateWindow();
            basedatatest::key(&w, key);
        }
        EXPECT_EQ(seam.modalTitles.size(), modals);
        // Drops earlier messages so that only the direct call's refusal is compared. The dialog
        // count is checked again afterwards, so clear() has to leave modalTitles alone.
        seam.clear();
        qz::guarded(call);
        EXPECT_EQ(seam.texts(), QStringList{RightRefusal(right)});
        EXPECT_EQ(seam.modalTitles.size(), modals); // no editor opened only to refuse
        EXPECT_EQ(snapshot(), before);
    }
};

TEST_F(QuotationRights, TheListAndItsEditorRefuseWhatTheUserMayNotDo)
{
    for (TRightKind right : {rkAdd, rkDelete}) {
        SCOPED_TRACE(int(right));
        grantAllBut(right);
        seam.modalHandlers.push_back(allData());
        std::unique_ptr<TClientEndproductForm> w(TQZForm::Create<TClientEndproductForm>());
        w->show();
        // With a row in the list, a disabled delete button is due to the missing right and not to
        // an empty list.
        ASSERT_EQ(w->Query->recordCount(), 1);
        if (right == rkAdd)
            refused(*w, w->button_add, Qt::Key_F5, [&] { w->button_addClick(); }, right);
        else
            refused(*w, w->button_delete, Qt::Key_F7, [&] { w->button_deleteClick(); }, right);
    }
    // The editor opened for reading (a double click): without the edit right its edit is refused.
    grantAllBut(rkEdit);
    seam.modalHandlers.push_back(allData());
    std::unique_ptr<TClientEndproductForm> w(TQZForm::Create<TClientEndproductForm>());
    w->show();
    // Runs inside the double click below, while the list `w` is still alive, so capturing by
    // reference holds.
    seam.modalHandlers.push_back([&](QDialog& d) {
        auto& e = dynamic_cast<TEditClientEndProductForm&>(d);
        e.show();
        refused(e, e.button_edit, 0, [&] { e.button_editClick(); }, rkEdit);
        // The refusal must come before the list's query is put into edit mode.
        EXPECT_FALSE(w->Query->editing());
        return 0;
    });
    EXPECT_FALSE(w->button_edit->isEnabled());
    qz::guarded([&] { w->DBGrid1DblClick(); });
    // The checks above sit in the handler, so it must have been used up; otherwise the editor
    // never opened and nothing was tested.
    EXPECT_TRUE(seam.modalHandlers.empty());
}

TEST_F(QuotationRights, OneClientsQuotationsAndTheirAttachmentsFollowTheRights)
{
    for (TRightKind right : {rkAdd, rkEdit, rkDelete}) {
        SCOPED_TRACE(int(right));
        grantAllBut(right);
        std::unique_ptr<TSelectClientEndProductForm> w(TQZForm::Create<TSelectClientEndProductForm>());
        // The client is set before show(), and this window asks no find question, so no handler is
        // queued.
        w->ClientId = QStringLiteral("C001");
        w->ClientName = QStringLiteral("张三商行");
        w->ClientRecordId = QStringLiteral("R1");
        w->show();
        ASSERT_EQ(w->Query->recordCount(), 1);
        QAbstractButton* button = right == rkAdd ? w->button_add : right == rkEdit ? w->button_edit : w->button_delete;
        refused(*w, button, right == rkAdd ? Qt::Key_F5 : right == rkEdit ? Qt::Key_F6 : Qt::Key_F7, [&] {
            if (right == rkAdd)
                w->button_addClick();
            else if (right == rkEdit)
                w->button_editClick();
            else
                w->button_deleteClick();
        }, right);
        // Only the pass without the edit right goes on to the documents.
        if (right != rkEdit)
            continue;
        // Without the quotation's edit right its documents may be read only.
        seam.modalHandlers.push_back([&](QDialog& d) {
            auto& files = dynamic_cast<TSelectClientEndproductFileForm&>(d);
            files.show();
            // The user still holds the add and delete rights here. Both are refused because the
            // quotation's edit right is missing, yet the messages name add and delete.
            refused(files, files.button_add, 0, [&] { files.button_addClick(); }, rkAdd);
            refused(files, files.button_delete, 0, [&] { files.button_deleteClick(); }, rkDelete);
            return 0;
        });
        QTest::mouseClick(w->Button_File, Qt::LeftButton);
    }
}

} // namespace
