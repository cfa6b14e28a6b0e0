#pragma once
// The frame of a helper program that plays one desk of a shared book while a
// test runs two of them at once: arguments BOOK DESK COUNT, the book opened
// under the program's connection name, no message expected (any one ends the
// run with its text), and saves tried again while the other desk holds an
// SQLite file's write lock.
#include "QZDatabase.h"
#include "QZErrors.h"
#include "QZUi.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <cstdio>
#include <functional>

namespace qz::test {

// `work` gets the open book, the desk's name and how many records to make;
// the program's exit status is 0 when it ran through without a message.
inline int runDesk(int argc, char** argv, const std::function<void(Database&, const QString&, int)>& work)
{
    struct Messages : ui::Seam {
        QStringList texts;
        int message(const ui::Message& m) override
        {
            texts.append(m.text);
            return ui::Ok;
        }
    };
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    Messages seam;
    ui::setSeam(&seam);
    try {
        Database& db = Database::open(QString::fromLatin1(kDatabaseName), QString::fromLocal8Bit(argv[1]), Database::OpenMode::Existing);
        work(db, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]).toInt());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s %s\n", e.what(), qPrintable(seam.texts.join(QLatin1Char('|'))));
        return 1;
    }
    if (!seam.texts.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(seam.texts.join(QLatin1Char('|'))));
        return 1;
    }
    return 0;
}

// Runs `save` until it gets through; a Busy refusal (the other desk writes
// the SQLite file) is tried again while `pending` says the record is unsaved.
inline void saveWhileBusy(const std::function<void()>& save, const std::function<bool()>& pending)
{
    for (int attempt = 0;; ++attempt) {
        try {
            save();
            return;
        } catch (const EDBEngineError& e) {
            if (e.kind() != DbErrorKind::Busy || attempt > 2000 || !pending())
                throw;
            QThread::msleep(2);
        }
    }
}

} // namespace qz::test
