#pragma once
// Shared set-up of the window tests: the rights catalogue rows, a recorder of
// the notifications the windows post, and small helpers.
#include "QZRules.h"
#include "TQZChild.h"
#include "TQZNDBGrid.h"
#include "TQZQuery.h"
#include "QZDialect.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <vector>

namespace formstest {

// A field the find dialogs offer: name, caption, type letter, find type.
inline TFieldsData findField(const char* name, const char* caption, const char* letter, const char* type)
{
    TFieldsData f;
    f.FieldName = QString::fromLatin1(name);
    f.Caption = QString::fromUtf8(caption);
    f.TypeLetter = QString::fromLatin1(letter);
    f.FindType = QString::fromLatin1(type);
    return f;
}

// A list window's query, data source and layout grid sharing one array of
// field descriptions, shown and opened as a window opens them.
inline void openWithGrid(TQZQuery& query, qz::DataSource& source, TQZNDBGrid& grid, TFieldsDataArray& fields)
{
    grid.SetFieldsData(&fields);
    query.SetFieldsData(&fields);
    query.SetDBNGride(&grid);
    source.setDataSet(&query);
    grid.SetDataSource(&source);
    grid.window()->show();
    query.OpenData();
}

// Writes a rights row; flags in the row's order (add, edit, delete, browse,
// print, verify, currency), each "是" or "否".
inline void catalogue(qz::Database& db, const QString& group, const QString& program, int groupId = 1,
                      int programId = 1)
{
    db.exec(qz::Dialect::upsert(QStringLiteral("SYS_COMPOSE_TABLE"), {QStringLiteral("COMPOSE_ID"), QStringLiteral("COMPOSE_NAME")},
                                {QStringLiteral(":G"), QStringLiteral(":N")}, {QStringLiteral("COMPOSE_ID")}, true),
            {{"G", groupId}, {"N", group}});
    db.exec(QStringLiteral("INSERT INTO SYS_PROGRAM_TABLE (COMPOSE_ID, PROGRAM_ID, PROGRAM_NAME) VALUES (:G, :P, :N)"),
            {{"G", groupId}, {"P", programId}, {"N", program}});
}

inline void rightsRow(qz::Database& db, const QString& user, int groupId, int programId, const QString& flags)
{
    QVariantList v;
    for (QChar c : flags)
        v << (c == QLatin1Char('1') ? QStringLiteral("是") : QStringLiteral("否"));
    db.exec(QStringLiteral("INSERT INTO SYS_RIGHT_TABLE (USE_ID, COMPOSE_ID, PROGRAM_ID, ADD_RIGHT, EDIT_RIGHT, "
                           "DElETE_RIGHT, BROWSE_RIGHT, PRINT_RIGHT, VERIFY_RIGHT, CURRENCY_RIGHT) VALUES "
                           "(:U, :G, :P, :A, :E, :D, :B, :PR, :V, :C)"),
            {{"U", user}, {"G", groupId}, {"P", programId}, {"A", v[0]}, {"E", v[1]}, {"D", v[2]}, {"B", v[3]},
             {"PR", v[4]}, {"V", v[5]}, {"C", v[6]}});
}

// Receives the posted notifications in their order.
class Recorder : public QObject {
public:
    struct Note {
        QString name;
        qint64 handle;
    };
    std::vector<Note> notes;
    Recorder() { TQZChild::SetMainReceiver(this, nullptr); }
    ~Recorder() override { TQZChild::SetMainReceiver(nullptr, nullptr); }
    void customEvent(QEvent* e) override
    {
        for (const QString& n : {kHideFormMessage(), kShowFormMessage(), kCloseFormMessage()})
            if (e->type() == QZFormMessageType(n))
                notes.push_back({n, static_cast<QZFormMessage*>(e)->lParam});
    }
    QStringList names()
    {
        QCoreApplication::sendPostedEvents(this);
        QStringList out;
        for (const Note& n : notes)
            out << n.name.mid(3, n.name.size() - 3 - 11); // "Hide", "Show", "Close"
        return out;
    }
};

} // namespace formstest
