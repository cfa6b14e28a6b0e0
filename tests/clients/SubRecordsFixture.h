/*
 * Seeds a temporary database and the global session state, opens contact or affair lists against
 * it, and scripts the answers to their modal dialogs. A test picks a module with moduleOf, adds
 * rows through client, record and attachment, then calls open, which hands back a shown window
 * that the fixture keeps. status, find and allData only queue a handler in seam, so they must be
 * called before the action that raises the dialog. The column helpers then read a data set back as
 * plain string lists for comparison.
 */
#pragma once
// A small book of clients with contacts and affairs, the lists opened as the
// client list opens them, and answers to their dialogs.
#include "../basedata/WindowDriving.h"
#include "ClientSettings.h"
#include "ClientSubRecordList.h"
#include "ClientSubRecords.h"
#include "QZFun.h"
#include "QZLogonState.h"
#include "QZShellState.h"
#include "StoredFiles.h"
#include "TQZComboBox.h"
#include "TQZFindForm.h"
#include "TSelectItemForm.h"
#include "TSetStatusForm.h"
#include "TestSupport.h"

#include <QButtonGroup>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace subrecordtest {

using qz::clients::AffairModule;
using qz::clients::ContactModule;
using qz::clients::SubRecordModule;
using qz::clients::kUnverified;
using qz::clients::kVerified;

// Must hand on the module's own reference: open() compares addresses, so a copy of the affairs
// module would get the contact window.
inline const SubRecordModule& moduleOf(bool affairs) { return affairs ? AffairModule() : ContactModule(); }
// Becomes the test name's suffix; gtest accepts only letters, digits and underscores there.
inline const char* moduleName(const ::testing::TestParamInfo<bool>& i) { return i.param ? "Affairs" : "Contacts"; }

class SubRecordBook : public ::testing::Test {
protected:
    // These globals outlive a single test, so each one used here is set afresh instead of relying
    // on what ran before.
    void SetUp() override
    {
        gCurrentUserName = QStringLiteral("管理员");
        gWorkDate = QStringLiteral("2024-05-20");
        gIsAdministrator = true;
        gClientCaptions = {{QStringLiteral("CLIENT_ID"), QStringLiteral("客户编号")},
                           {QStringLiteral("CLIENT_NAME"), QStringLiteral("客户名称")}};
        gContactsTitle = qz::clients::kContactsKey;
        gAffairsTitle = qz::clients::kAffairsKey;
        gContactCaptions.clear();
        gAffairCaptions.clear();
        // client() files every client under region 001, so this row goes in first.
        db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_REGION_TABLE (CLIENT_REGION_ID, PRIOR_ID, CLIENT_REGION_NAME, ORDER_ID) "
                                 "VALUES ('001', 'G001', '华南', 1)"));
        // R1 is the client that open() uses when none is named.
        client("R1", "C001", "张三商行");
        client("R2", "C002", "阿里贸易");
    }
    void TearDown() override
    {
        // The windows go first, while the captions, seam and database they were opened with are
        // still in place.
        windows.clear();
        gIsAdministrator = false;
        gClientCaptions.clear();
        gContactCaptions.clear();
        gAffairCaptions.clear();
    }

    qz::Database& db() { return tmp.db(); }
    QString value(const QString& sql, const qz::Params& p = {}) { return db().scalar(sql, p).toString(); }
    int count(const QString& sql, const qz::Params& p = {}) { return db().scalar(sql, p).toInt(); }

    void client(const char* recordId, const char* id, const char* name)
    {
        db().exec(QStringLiteral("INSERT INTO QZ_CLIENT_TABLE (CLIENT_RECORD_ID, CLIENT_ID, CLIENT_NAME, CLIENT_REGION_ID, STATUS) "
                                 "VALUES (:R, :I, :N, '001', '未审核')"),
                  {{"R", QString::fromUtf8(recordId)}, {"I", QString::fromUtf8(id)}, {"N", QString::fromUtf8(name)}});
    }
    // A record of the module: key, client, number, name and status.
    void record(const SubRecordModule& m, const char* key, const char* client, const char* number, const char* name,
                const char* status = "未审核")
    {
        // Table and column names can't be bound as parameters, so they are put into the text and
        // only the values are bound. An empty number is bound as a null QVariant, not as an empty
        // string; number itself must not be a null pointer, since it is dereferenced.
        db().exec(QStringLiteral("INSERT INTO %1 (%2, CLIENT_RECORD_ID, %3, %4, STATUS) VALUES (:K, :C, :I, :N, :S)")
                      .arg(m.recordTable(), m.keyColumn(), m.numberColumn(), m.nameColumn()),
                  {{"K", QString::fromUtf8(key)},
                   {"C", QString::fromUtf8(client)},
                   {"I", *number ? QVariant(QString::fromUtf8(number)) : QVariant()},
                   {"N", QString::fromUtf8(name)},
                   {"S", QString::fromUtf8(status)}});
    }
    // An attachment row of the record with its stored file.
    void attachment(const qz::AttachmentKind& kind, const char* id, const char* owner, const char* title, int order = 1)
    {
        // Id and owner are read as Latin-1 but record() reads its key as UTF-8, so keep keys ASCII
        // or the two won't match.
        db().exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES (:I, :O, :T, :N)")
                      .arg(kind.table, kind.idColumn(), kind.ownerColumn, kind.titleColumn(), kind.orderColumn()),
                  {{"I", QString::fromLatin1(id)}, {"O", QString::fromLatin1(owner)}, {"T", QString::fromUtf8(title)}, {"N", order}});
        // The file's content is its own id, so a test can tell from the bytes which file it has
        // got.
        qz::test::storeFile(QString::fromLatin1(id), QByteArray(id));
    }

    // The list of a client's records as the client list opens it (all rights
    // unless given), shown.
    TClientSubRecordListForm* open(const SubRecordModule& m, const char* client = "R1", const char* rights = "1111111")
    {
        std::unique_ptr<TClientSubRecordListForm> w;
        // Any module other than the affairs one gets the contact window.
        if (&m == &AffairModule())
            w.reset(TQZForm::Create<TSelectClientDemandForm>());
        else
            w.reset(TQZForm::Create<TSelectClientTruckForm>());
        w->ClientRecordId = QString::fromUtf8(client);
        w->ClientId = value(QStringLiteral("SELECT CLIENT_ID FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = :R"),
                            {{"R", QString::fromUtf8(client)}});
        w->ClientName = value(QStringLiteral("SELECT CLIENT_NAME FROM QZ_CLIENT_TABLE WHERE CLIENT_RECORD_ID = :R"),
                              {{"R", QString::fromUtf8(client)}});
        TRightFlags r;
        // The order here gives each character of rights its meaning: "1001000" sets Add and Browse
        // only. Anything but '1' means off, and the string needs all seven characters.
        bool* flags[] = {&r.Add, &r.Edit, &r.Delete, &r.Browse, &r.Print, &r.Verify, &r.Currency};
        for (int i = 0; i < 7; ++i)
            *flags[i] = rights[i] == '1';
        w->Rights = r;
        w->show();
        // The vector owns the window. The returned pointer stays good when later calls grow the
        // vector, because only the unique_ptr moves, but it ends with TearDown.
        windows.push_back(std::move(w));
        return windows.back().get();
    }

    static QStringList column(const qz::DataSet& d, const QString& name)
    {
        QStringList list;
        // The field is looked up once and must exist; a data set without rows gives an empty list.
        const int c = d.fieldByName(name)->index();
        for (int r = 0; r < d.recordCount(); ++r)
            list << d.textAt(r, c);
        return list;
    }
    static QStringList shownColumns(const qz::DataSet& d)
    {
        QStringList list;
        for (const qz::Field* f : d.fields())
            if (f->visible())
                list << f->fieldName();
        return list;
    }

    // The status dialog answered with `chosen`.
    void status(const QString& chosen)
    {
        // The handler runs after status() has returned, so chosen is captured by value. A dialog
        // of another type makes the reference cast throw std::bad_cast instead of being answered
        // wrongly.
        seam.modalHandlers.push_back([chosen](QDialog& d) {
            auto& form = dynamic_cast<TSetStatusForm&>(d);
            form.show();
            form.QZComboBox1->setCurrentText(chosen);
            QTest::mouseClick(form.Button_ok, Qt::LeftButton);
            return d.result();
        });
    }
    // The find dialog answered with one condition, or with "全部数据".
    void find(const QString& caption, const QString& relation, const QString& text)
    {
        seam.modalHandlers.push_back([=](QDialog& d) {
            auto& f = dynamic_cast<TQZFindForm&>(d);
            // Each pass selects the first condition and clears it, so the loop ends only if the
            // button really removes the selected item.
            while (f.ConditionList->count() > 0) { // the previous find's conditions go
                f.ConditionList->item(0)->setSelected(true);
                QTest::mouseClick(f.Button_Clear, Qt::LeftButton);
            }
            const int i = f.FieldComboBox->findText(caption);
            // findText gives -1 for an unknown caption. EXPECT marks the test as failed but lets
            // the handler go on and finish the dialog.
            EXPECT_GE(i, 0) << caption.toStdString();
            f.FieldComboBox->setCurrentIndex(i);
            // Qt sends activated only for a user's choice, not for setCurrentIndex, so it is
            // emitted by hand for slots that listen to it.
            emit f.FieldComboBox->activated(i);
            f.ConnectionComboBox->setCurrentIndex(f.ConnectionComboBox->findText(relation));
            f.TextEdit->setText(text);
            QTest::mouseClick(f.Button_Add, Qt::LeftButton);
            QTest::keyClick(&f, Qt::Key_F3);
            return f.result();
        });
    }
    void allData()
    {
        seam.modalHandlers.push_back([](QDialog& d) {
            auto& f = dynamic_cast<TQZFindForm&>(d);
            f.Button_AllDataClick();
            return f.result();
        });
    }

    // Members are destroyed in reverse order, so windows stays last: any window still open then
    // goes before the seam and the database.
    qz::test::TempDatabase tmp;
    qz::test::ScriptedSeam seam;
    std::vector<std::unique_ptr<TClientSubRecordListForm>> windows;
};

} // namespace subrecordtest
