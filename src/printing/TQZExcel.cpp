// The Excel export on libxlsxwriter.
#include "TQZExcel.h"

#include "QZDataSet.h"
#include "QZErrors.h"
#include "QZFun.h"
#include "QZNamedParams.h"
#include "QZText.h"
#include "QZUi.h"
#include "TQZThread.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <map>
#include <optional>

#include <xlsxwriter.h>

namespace {

const QString kNoExcel = QStringLiteral("必须安装Microsoft Excel才能将数据导出到Excel中 ");
const QString kWriteFailed = QStringLiteral("Excel打开过程发生错误");

TQZExcel::Opener& opener()
{
    static TQZExcel::Opener o;
    return o;
}

// A file name from the report name: no folder separators or other characters
// that file systems refuse.
QString cleanedFileName(const QString& name)
{
    QString out;
    for (QChar c : name.trimmed())
        out += (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c)) ? QLatin1Char('_') : c;
    while (out.startsWith(QLatin1Char('.')))
        out.remove(0, 1);
    out = out.left(100);
    return (out.isEmpty() ? QStringLiteral("export") : out) + QStringLiteral(".xlsx");
}

bool isNumberText(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d{1,3})?$"));
    return number.match(text).hasMatch();
}

// One worksheet; every write goes to one cell (1-based row and column, as the
// export counts them).
class Sheet {
public:
    Sheet(lxw_workbook* book, lxw_worksheet* sheet) : book_(book), sheet_(sheet)
    {
        text_ = workbook_add_format(book);
        format_set_num_format(text_, "@");
        date_ = workbook_add_format(book);
        format_set_num_format(date_, "yyyy-mm-dd");
        dateTime_ = workbook_add_format(book);
        format_set_num_format(dateTime_, "yyyy-mm-dd hh:mm:ss");
    }
    // The number format of a fixed count of decimals ("0.00"), one per count.
    lxw_format* decimals(int n)
    {
        lxw_format*& f = decimals_[n];
        if (!f) {
            f = workbook_add_format(book_);
            const QByteArray pattern = n > 0 ? QByteArray("0.") + QByteArray(n, '0') : QByteArray("0");
            format_set_num_format(f, pattern.constData());
        }
        return f;
    }
    void value(int row, int column, const QString& text)
    {
        if (text.isEmpty())
            return;
        const QByteArray utf8 = text.toUtf8();
        lxw_error e;
        if (TQZExcel::KeepsAsText(text))
            e = worksheet_write_string(sheet_, lxw_row_t(row - 1), lxw_col_t(column - 1), utf8.constData(), text_);
        else if (isNumberText(text))
            e = worksheet_write_number(sheet_, lxw_row_t(row - 1), lxw_col_t(column - 1), text.toDouble(), nullptr);
        else
            e = worksheet_write_string(sheet_, lxw_row_t(row - 1), lxw_col_t(column - 1), utf8.constData(), nullptr);
        check(e);
    }
    void number(int row, int column, double n, lxw_format* format = nullptr)
    {
        check(worksheet_write_number(sheet_, lxw_row_t(row - 1), lxw_col_t(column - 1), n, format));
    }
    // A date cell; with a time of day, a date and time cell.
    void date(int row, int column, const QDateTime& when, bool withTime)
    {
        const QDate d = when.date();
        const QTime t = when.time();
        lxw_datetime v{d.year(), d.month(), d.day(), withTime ? t.hour() : 0, withTime ? t.minute() : 0,
                       withTime ? double(t.second()) : 0.0};
        check(worksheet_write_datetime(sheet_, lxw_row_t(row - 1), lxw_col_t(column - 1), &v, withTime ? dateTime_ : date_));
    }

private:
    static void check(lxw_error e)
    {
        if (e != LXW_NO_ERROR)
            throw qz::Error(QString::fromUtf8(lxw_strerror(e)));
    }
    lxw_workbook* book_;
    lxw_worksheet* sheet_;
    lxw_format* text_;
    lxw_format* date_;
    lxw_format* dateTime_;
    std::map<int, lxw_format*> decimals_;
};

// A number cell and its format (none: General).
struct NumberCell {
    double value;
    lxw_format* format = nullptr;
};

// A label/value list: with a caption, the caption and the value below it.
// Gives the first row below every entry written (the row itself when none),
// so that a caption-less last entry never puts the titles over a value. A
// value that `asNumber` takes is written as that number.
int writeLines(Sheet& sheet, const TExcelFieldArray& lines, int row, int columnOffset,
               const std::function<std::optional<NumberCell>(size_t entry, const QString& value)>& asNumber = {})
{
    int next = row;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TExcelFieldName& line = lines[i];
        if (line.FieldName.isEmpty())
            continue;
        const int column = int(i) + 1 + columnOffset;
        const int valueRow = line.Caption.isEmpty() ? row : row + 1;
        if (!line.Caption.isEmpty())
            sheet.value(row, column, line.Caption);
        if (const std::optional<NumberCell> n = asNumber ? asNumber(i, line.FieldName) : std::nullopt)
            sheet.number(valueRow, column, n->value, n->format);
        else
            sheet.value(valueRow, column, line.FieldName);
        next = std::max(next, valueRow + 1);
    }
    return next;
}

} // namespace

TQZExcel::TQZExcel(QObject* owner) : QObject(owner) { setObjectName(QStringLiteral("QZExcel")); }

TQZExcel::~TQZExcel() = default;

bool TQZExcel::KeepsAsText(const QString& value)
{
    const int bytes = qz::gbByteLength(value);
    return bytes > 10 || ((bytes == 9 || bytes == 10) && !value.contains(QLatin1Char('.')));
}

void TQZExcel::SetOpener(Opener o) { opener() = std::move(o); }

bool TQZExcel::OpenFile(const QString& file)
{
    if (opener())
        return opener()(file);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void TQZExcel::ExportToExcel(const TExcelFieldArray& columns, const TExcelFieldArray& header,
                             const TExcelFieldArray& footer)
{
    qz::DataSet* ds = DataSet.data();
    if (!ds || !ds->active()) {
        ShowPrompt(QStringLiteral("没有数据源"));
        return;
    }
    if (ReportName.trimmed().isEmpty()) {
        ShowPrompt(QStringLiteral("没有报表名称"));
        return;
    }
    if (ds->isEmpty()) {
        ShowPrompt(QStringLiteral("没有数据"));
        return;
    }

    // Where to save: the report's name in the user's documents by default.
    QString file = qz::ui::seam().saveFileName(
        nullptr, QStringLiteral("导出到Excel文件"),
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(cleanedFileName(ReportName)),
        QStringLiteral("Excel 工作簿 (*.xlsx)"));
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".xlsx");
    // Written aside and put in place whole: a failed export leaves an older file as it was.
    const QString part = file + QStringLiteral(".part");
    const QByteArray fileName = QFile::encodeName(part);
    const QByteArray sheetName = ReportName.toUtf8();
    lxw_workbook* book = workbook_new(fileName.constData());
    lxw_worksheet* worksheet = nullptr;
    if (book && workbook_validate_sheet_name(book, sheetName.constData()) == LXW_NO_ERROR)
        worksheet = workbook_add_worksheet(book, sheetName.constData());
    if (!worksheet) {
        if (book)
            lxw_workbook_free(book);
        QFile::remove(part);
        ShowPrompt(kNoExcel);
        return;
    }

    if (ds->editing())
        ds->updateRecord();
    const int records = ds->recordCount();
    TQZThread progress;
    progress.Caption = QStringLiteral("正在导出数据，请稍候......");
    progress.Kind = TOptionKind::crCopy;
    progress.SetProgressBar1(true);
    progress.SetBar1Max(records);
    bool stopped = false;
    bool failed = false;
    try {
        Sheet sheet(book, worksheet);
        const int titleRow = writeLines(sheet, header, 1, 0);
        const int offset = ID ? 1 : 0;
        if (ID)
            sheet.value(titleRow, 1, QStringLiteral("序号"));
        for (size_t i = 0; i < columns.size(); ++i)
            sheet.value(titleRow, offset + int(i) + 1, columns[i].Caption);

        // A column naming a field the data set lacks ends the export here.
        std::vector<int> fieldIndex;
        std::vector<bool> numeric;
        std::vector<qz::FieldKind> kinds;
        for (const TExcelFieldName& c : columns) {
            const qz::Field* f = c.FieldName.isEmpty() ? nullptr : ds->fieldByName(c.FieldName);
            fieldIndex.push_back(f ? f->index() : -1);
            numeric.push_back(f && f->isNumeric());
            kinds.push_back(f ? f->kind() : qz::FieldKind::String);
        }
        const bool anyField = std::any_of(fieldIndex.begin(), fieldIndex.end(), [](int i) { return i >= 0; });
        // Numbers go in as numbers that a spreadsheet adds up, without the
        // binary noise of a sum ("4772.639999999999"); amounts and prices
        // show the decimals of their kind, as the program shows them.
        const NumberDecimals decimals = ReadNumberDecimals();
        const auto numberCell = [&](size_t i, double v) {
            const QString& name = columns[i].FieldName;
            const std::optional<int> fixed = decimals.ofKind(name);
            return NumberCell{decimals.rounded(name, v), fixed ? sheet.decimals(*fixed) : nullptr};
        };
        if (records > kProgressRows)
            progress.Start();
        for (int r = 0; r < records; ++r) {
            const int row = titleRow + 1 + r;
            if (ID && anyField)
                sheet.number(row, 1, r + 1);
            for (size_t i = 0; i < fieldIndex.size(); ++i) {
                if (fieldIndex[i] < 0)
                    continue;
                const int column = offset + int(i) + 1;
                const QVariant v = ds->valueAt(r, fieldIndex[i]);
                const bool dated = kinds[i] == qz::FieldKind::Date || kinds[i] == qz::FieldKind::DateTime;
                if (dated && (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)) {
                    // A stored text that is no date stays as text below.
                    sheet.date(row, column, v.toDateTime(), kinds[i] == qz::FieldKind::DateTime);
                    continue;
                }
                if (!numeric[i]) {
                    sheet.value(row, column, ds->textAt(r, fieldIndex[i]).trimmed());
                    continue;
                }
                if (!v.isNull()) {
                    const NumberCell n = numberCell(i, v.toDouble());
                    sheet.number(row, column, n.value, n.format);
                }
            }
            if (progress.Active() && (r + 1) % 250 == 0) {
                progress.SetBar1Position(r + 1);
                QCoreApplication::processEvents();
                progress.ProgressBar1(); // refreshes the stop request
                if (progress.StopRequested) {
                    stopped = true;
                    break;
                }
            }
        }
        // The totals under the columns they sum, numbers where their column holds numbers.
        if (!stopped)
            writeLines(sheet, footer, titleRow + records + 1, offset, [&](size_t i, const QString& value) -> std::optional<NumberCell> {
                if (i >= numeric.size() || !numeric[i] || !isNumberText(value.trimmed()))
                    return std::nullopt;
                return numberCell(i, value.trimmed().toDouble());
            });
    } catch (const std::exception&) {
        failed = true;
    }
    progress.Stop();

    if (stopped) {
        lxw_workbook_free(book);
        QFile::remove(part);
        return;
    }
    if (workbook_close(book) != LXW_NO_ERROR || (QFile::exists(file) && !QFile::remove(file))
        || !QFile::rename(part, file)) {
        QFile::remove(part);
        ShowPrompt(kNoExcel);
        return;
    }
    lastFile_ = file;
    // What was written before a failure stays in the workbook, which opens all the same.
    if (failed)
        ShowPrompt(kWriteFailed);
    const int open = qz::ui::message({QStringLiteral("提示信息"),
                                      QStringLiteral("数据已导出到Excel文件：\n") + QDir::toNativeSeparators(file)
                                          + QStringLiteral("\n是否现在打开？"),
                                      qz::ui::Icon::Question, qz::ui::YesNo});
    if (open == qz::ui::Yes && !OpenFile(file))
        ShowPrompt(QStringLiteral("没有能打开Excel文件的程序，文件保存在：\n") + QDir::toNativeSeparators(file));
}
