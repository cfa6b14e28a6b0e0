// A program that returns from main with its connection open, as the
// application does; the tests check that it ends cleanly.
#include "QZDatabase.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    qz::Database::open(QStringLiteral("AT_END"), QString::fromLocal8Bit(argv[1]));
    return 0;
}
