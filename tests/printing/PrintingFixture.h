#pragma once
// Shared set-up of the printing tests: a fixture list in a real database, and
// readers of what the renderer and the export wrote (pdftotext, pdfinfo, unzip).
#include "QZDataSet.h"
#include "QZFun.h"
#include "TQZExcel.h"
#include "TQZListReport.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace printingtest {

// Records the workbooks the export opens instead of starting a program.
struct OpenedFiles {
    QStringList files;
    bool opens = true; // what the desktop answers
    OpenedFiles()
    {
        TQZExcel::SetOpener([this](const QString& file) {
            files << file;
            return opens;
        });
    }
    ~OpenedFiles()
    {
        TQZExcel::SetOpener({});
    }
    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;
};

// A list of n rows: 客户编号 (a code), 客户名称 (Chinese), 金额 (a number).
inline std::unique_ptr<qz::Query> fixtureList(qz::Database& db, int n)
{
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS T_LIST (NO_ID VARCHAR(12), NAME VARCHAR(40), MONEY NUMERIC, "
                           "NOTE VARCHAR(40))"));
    db.exec(QStringLiteral("DELETE FROM T_LIST"));
    db.begin();
    for (int i = 1; i <= n; ++i)
        db.exec(QStringLiteral("INSERT INTO T_LIST VALUES (:I, :N, :M, :T)"),
                {{"I", QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0'))},
                 {"N", QStringLiteral("华东客户%1").arg(i)},
                 {"M", i * 10.5},
                 {"T", i == 1 ? QStringLiteral("  首行  ") : QString()}});
    db.commit();
    auto q = std::make_unique<qz::Query>();
    q->setDatabaseName(DbName());
    q->setSql(QStringLiteral("SELECT * FROM T_LIST ORDER BY NO_ID"));
    q->open();
    return q;
}

// The report over the fixture list.
inline void defineReport(TQZListReport& report, qz::DataSet* list, int rowsPerPage = 38)
{
    report.setObjectName(QStringLiteral("RepList"));
    report.Title = QStringLiteral("客户列表");
    report.Columns = {{QStringLiteral("NO_ID"), QStringLiteral("客户编号"), 90, Qt::AlignLeft},
                      {QStringLiteral("NAME"), QStringLiteral("客户名称"), 200, Qt::AlignLeft},
                      {QStringLiteral("MONEY"), QStringLiteral("金额"), 90, Qt::AlignRight}};
    report.RowsPerPage = rowsPerPage;
    report.PrintDate = QStringLiteral("2003-05-01");
    report.SetDataSet(list);
}

inline QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text layer of a PDF as pdftotext reads it.
inline QString pdfText(const QString& file) { return run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}); }

// The same as pdftotext lays it out (-layout): the printed lines as they stand.
inline QString pdfLayoutText(const QString& file)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
}

// What a clerk reads on a printed list: every amount whole on one line with
// the decimals of its kind (no bare "2000" beside "2000.00"), every name whole,
// one "序号" column.
inline void expectReadablePrint(const QString& layoutText, const QStringList& amounts, const QStringList& names)
{
    SCOPED_TRACE(layoutText.toStdString());
    for (const QString& a : amounts) {
        EXPECT_TRUE(layoutText.contains(QRegularExpression(QStringLiteral("(^|[^\\d.])") + QRegularExpression::escape(a)
                                                           + QStringLiteral("($|[^\\d])"),
                                                           QRegularExpression::MultilineOption)))
            << a.toStdString() << " on one line";
        const QString whole = a.section(QLatin1Char('.'), 0, 0);
        if (a.contains(QLatin1Char('.'))) {
            EXPECT_FALSE(layoutText.contains(QRegularExpression(QStringLiteral("(^|[^\\d.])") + whole + QStringLiteral("($|[^\\d.])"),
                                                                QRegularExpression::MultilineOption)))
                << whole.toStdString() << " shown without its decimals";
        }
    }
    for (const QString& n : names)
        EXPECT_TRUE(layoutText.contains(n)) << n.toStdString() << " whole on one line";
    for (const QString& page : layoutText.split(QLatin1Char('\f'), Qt::SkipEmptyParts))
        EXPECT_LE(page.count(QStringLiteral("序号")), 1) << "one serial column";
    EXPECT_TRUE(layoutText.contains(QStringLiteral("序号")));
}

inline int pdfPages(const QString& file)
{
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {file}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// One cell of a worksheet as written: its text, and whether it is a string
// cell with a number format of its own (the text format).
struct Cell {
    QString text;
    bool string = false;
    bool styled = false;
    QString format; // the number format of its style ("" for General)
};

// The number format codes of a workbook's cell styles, by style index.
inline QStringList cellFormats(const QString& file)
{
    QMap<int, QString> codes{{1, QStringLiteral("0")}, {2, QStringLiteral("0.00")}, {49, QStringLiteral("@")}};
    QStringList formats;
    QXmlStreamReader x(run(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/styles.xml")}));
    bool inCellXfs = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("numFmt"))
            codes.insert(x.attributes().value(QLatin1String("numFmtId")).toInt(), x.attributes().value(QLatin1String("formatCode")).toString());
        else if (x.name() == QLatin1String("cellXfs"))
            inCellXfs = x.isStartElement();
        else if (inCellXfs && x.isStartElement() && x.name() == QLatin1String("xf"))
            formats << codes.value(x.attributes().value(QLatin1String("numFmtId")).toInt());
    }
    return formats;
}

// The first worksheet of an .xlsx, by cell reference ("A1").
inline QMap<QString, Cell> readSheet(const QString& file)
{
    const QStringList formats = cellFormats(file);
    QStringList shared;
    {
        QXmlStreamReader x(run(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/sharedStrings.xml")}));
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("t"))
                shared << x.readElementText();
    }
    QMap<QString, Cell> cells;
    QXmlStreamReader x(run(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/worksheets/sheet1.xml")}));
    QString ref;
    Cell cell;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            cell = Cell{};
            cell.string = x.attributes().value(QLatin1String("t")) == QLatin1String("s");
            cell.styled = x.attributes().hasAttribute(QLatin1String("s"));
            cell.format = formats.value(x.attributes().value(QLatin1String("s")).toInt());
        } else if (x.isStartElement() && x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            cell.text = cell.string ? shared.value(v.toInt()) : v;
            cells.insert(ref, cell);
        }
    }
    return cells;
}

// The last row of a worksheet (its totals) by the titles in row 1 of the
// columns its cells stand in ("" for one under no title).
inline std::map<QString, QString> lastRowByTitle(const QMap<QString, Cell>& cells)
{
    static const QRegularExpression ref(QStringLiteral("^([A-Z]+)(\\d+)$"));
    int last = 0;
    for (auto it = cells.begin(); it != cells.end(); ++it)
        last = std::max(last, ref.match(it.key()).captured(2).toInt());
    std::map<QString, QString> out;
    for (auto it = cells.begin(); it != cells.end(); ++it)
        if (const auto m = ref.match(it.key()); last > 1 && m.captured(2).toInt() == last)
            out[cells.value(m.captured(1) + QStringLiteral("1")).text] = it.value().text;
    return out;
}

// Row texts of a worksheet, "A1=..;B1=.." style, for compact comparisons.
inline QString rowText(const QMap<QString, Cell>& cells, int row, int columns)
{
    QStringList out;
    for (int c = 0; c < columns; ++c)
        out << cells.value(QString(QChar('A' + c)) + QString::number(row)).text;
    return out.join(QLatin1Char('|'));
}

} // namespace printingtest
