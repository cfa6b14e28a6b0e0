// The report run time: configuration, template loading, data-set lines, variables and the cell language.
#include "TReportRunTime.h"

#include "QZCapitals.h"
#include "QZDataSet.h"
#include "QZErrors.h"
#include "QZFun.h"
#include "QZText.h"
#include "QZUi.h"
#include "TPreviewForm.h"
#include "TREPmessform.h"
#include "TReportControl.h"
#include "TReportNumberFormat.h"
#include "TReportPageDialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace {

// Marks a token whose value is worked out when a line is filled. ResolveCellText writes it in
// place of angle brackets, and FillCell and EvalToken recognise tokens by it.
const QChar kTick = QLatin1Char('`');

// Upper case of the ASCII letters only; Chinese text stays as it is.
QString asciiUpper(const QString& s)
{
    // Variable names and data-set aliases are stored through this function, so later look-ups can
    // compare them with a plain ==.
    QString out = s;
    for (QChar& c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return out;
}

bool sameAscii(const QString& a, const QString& b) { return asciiUpper(a) == asciiUpper(b); }

// The name a pair of brackets holds, cut as the template language cuts it:
// from the byte after the opening bracket, as many bytes as the position of
// the closing one minus two (so only a text that opens with the bracket gives
// the name between them). None when the brackets are not there in that order.
std::optional<QString> bracketName(const QString& text, char open, char close)
{
    // Positions are counted in encoded bytes, not in QChars. "{abc}" has its brackets at 0 and 4,
    // so 3 bytes from position 1 give "abc". "x{abc}" has them at 1 and 5, so 4 bytes from
    // position 2 give "abc}". "{}" gives an empty name, which callers treat differently from no
    // brackets at all.
    const QByteArray b = qz::toGb(text);
    const qsizetype o = b.indexOf(open);
    const qsizetype c = b.indexOf(close);
    if (o < 0 || c < 0 || c < o)
        return std::nullopt;
    const qsizetype closePos = c + 1; // 1-based
    return qz::fromGb(b.mid(o + 1, std::max<qsizetype>(0, closePos - 2))).trimmed();
}

QString cutAt(const QString& s, const QString& mark)
{
    // A missing mark gives an empty string, not the whole text, so a token without a dot has no
    // alias.
    const qsizetype i = s.indexOf(mark);
    return i < 0 ? QString() : s.left(i);
}

} // namespace

TReportRunTime::TReportRunTime(QObject* owner) : QObject(owner)
{
    ProcessForm = new TREPmessform(); // a window of its own, freed with the run time
    ShowPreview = &TPreviewForm::ShowFor;
    ShowMarginDialog = [](const QByteArray& bytes) -> std::optional<QByteArray> {
        std::unique_ptr<TMarginForm> form = TMarginForm::CreateForTemplate(nullptr, bytes);
        qz::ui::execModal(*form);
        // Nothing returned means nothing changed. A change with an empty Template hands back the
        // bytes that came in, so the caller still sees a result.
        if (!form->Changed)
            return std::nullopt;
        // The printer set-up alone keeps the template and rebuilds the pages.
        return form->Template.isEmpty() ? bytes : form->Template;
    };
}

TReportRunTime::~TReportRunTime()
{
    // CellLinks holds raw pointers to template and built cells, so the links go before the lines
    // that own those cells.
    PageLines.clear();
    CellLinks.clear();
    DestroyLastFirst(built_);
    DestroyLastFirst(readLines_);
    DestroyLastFirst(TemplateLines);
    delete ProcessForm;
}

// ---- configuration

bool TReportRunTime::SetReportFile(const QString& file)
{
    reportFile_ = file;
    // The source is reset first, so an empty file name leaves no reader or writer bound to the
    // previous file. Both closures below hold their own copy of the name.
    TemplateSource = {};
    if (!file.isEmpty())
        TemplateSource = {[file]() -> std::optional<QByteArray> {
                              // A file that cannot be opened gives nullopt, while an empty file
                              // gives an empty byte array.
                              QFile f(file);
                              if (!f.open(QIODevice::ReadOnly))
                                  return std::nullopt;
                              return f.readAll();
                          },
                          [file](const QByteArray& bytes) {
                              // QSaveFile writes to a temporary file and replaces the target only
                              // at commit, so a failed save leaves the old template on disk.
                              QSaveFile f(file);
                              if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
                                  throw qz::Error(QStringLiteral("报表模板保存过程发生错误"));
                          }};
    // The name and source stay set even when the load fails; only the return value and the message
    // tell of it. An empty name counts as success and loads nothing.
    return file.isEmpty() || LoadReportFile(file);
}

bool TReportRunTime::LoadReportFile(const QString& file)
{
    QFile f(file);
    QByteArray bytes;
    // A file that cannot be opened leaves the bytes empty and goes through the same parsing and
    // error path as an empty file.
    if (f.open(QIODevice::ReadOnly)) {
        bytes = f.readAll();
        f.close();
    }
    return takeTemplate(ReadReportStream(bytes), QStringLiteral("打开报表错误"));
}

bool TReportRunTime::LoadReportStream(const QByteArray& bytes, qsizetype position)
{
    return takeTemplate(ReadReportStream(bytes, position), QStringLiteral("格式不正确..."));
}

// Lays lines out in three passes whose order matters: the heights cells need, then line heights,
// then positions, since each top is the sum of the heights above it. With a top margin of 50 and
// heights of 20 and 30, the tops are 50 and 70.
void LayoutReportLines(const std::vector<TReportLine*>& lines, int topMargin)
{
    for (TReportLine* line : lines)
        for (const auto& cell : line->FCells)
            if (cell->IsMaster())
                cell->CalcRequiredHeight();
    for (TReportLine* line : lines)
        line->CalcLineHeight();
    int32_t top = BoundUnits(topMargin);
    for (size_t i = 0; i < lines.size(); ++i) {
        TReportLine* line = lines[i];
        line->FTop = top;
        // PaintReportCell tests for index 0 to decide which cells draw the top guide in the design
        // look.
        line->FIndex = int32_t(i);
        line->GetLineRect();
        // The sum is formed in 64 bits so that it cannot overflow before BoundUnits sees it.
        top = BoundUnits(qint64(top) + line->GetHeight());
    }
}

namespace {
// The pointers are borrowed: they hold only while the owning vector keeps its lines.
std::vector<TReportLine*> pointers(const std::vector<std::unique_ptr<TReportLine>>& lines)
{
    std::vector<TReportLine*> out;
    out.reserve(lines.size());
    for (const auto& l : lines)
        out.push_back(l.get());
    return out;
}
} // namespace

bool TReportRunTime::adoptStream(std::optional<TReportStreamContent>& content, const QString& error,
                                 std::vector<std::unique_ptr<TReportLine>>& into)
{
    // A damaged stream is refused whole (what was loaded stays), like a wrong version.
    if (!content) {
        qz::ui::message({QString(), error, qz::ui::Icon::None});
        // This return comes before any member is touched, which is what keeps the loaded report
        // intact.
        return false;
    }
    // The links point into cells of the old lines, so they are dropped before those lines are
    // destroyed. The content's lines are then moved out, leaving the caller's object without them.
    CellLinks.clear();
    PageLines.clear();
    DestroyLastFirst(into);
    into = std::move(content->Lines);
    Values = content->Values;
    ExtentWidth = Values.PageWidth;
    ExtentHeight = Values.PageHeight;
    return true;
}

bool TReportRunTime::takeTemplate(std::optional<TReportStreamContent> content, const QString& error)
{
    if (!adoptStream(content, error, TemplateLines))
        return false;
    // Heights here are measured on the text as loaded, before the loop below turns bracketed names
    // into tokens. FillCell measures again for the cells it builds.
    LayoutReportLines(pointers(TemplateLines), Values.TopMarginPx);
    // ResolveCellText only ever sets this flag, so it is cleared here to speak for the new
    // template alone.
    HasCompanyCell = false;
    // Names are looked up in PrintFields at this moment, so fields added later do not change texts
    // already resolved.
    for (const auto& line : TemplateLines)
        for (const auto& cell : line->FCells)
            cell->FText = ResolveCellText(cell->FText);
    return true;
}

void TReportRunTime::SetVarValue(const QString& name, const QString& value)
{
    if (name.isEmpty())
        return;
    // EvalToken looks names up in upper case, so they are stored that way; "Title" and "TITLE" are
    // one variable.
    const QString key = asciiUpper(name);
    bool found = false;
    for (TVarTableItem& v : Variables)
        if (v.Name == key) {
            v.Value = value;
            found = true;
        }
    if (!found)
        Variables.push_back({key, value});
}

void TReportRunTime::SetSetData(const QStringList& lines)
{
    SetData = lines;
    // Lines run in order, so when two lines give the same alias or variable, the later one
    // prevails.
    for (const QString& line : lines)
        ExecSetDataLine(false, true, line);
}

// Runs one line of the form keyword(first,second). With run off it undoes instead: a SetDataSet
// line gives its data set's controls back, and a SETVARVALUE line does nothing.
void TReportRunTime::ExecSetDataLine(bool disableControls, bool run, const QString& line)
{
    try {
        const qsizetype open = line.indexOf(QLatin1Char('('));
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        const qsizetype close = line.indexOf(QLatin1Char(')'));
        // A missing character has position -1, so the order tests also catch a missing comma or
        // closing bracket.
        if (open < 0 || comma < open || close < comma)
            return;
        // The parts are not trimmed: a blank before the bracket makes the keyword unknown, and
        // blanks around the arguments stay in them.
        const QString keyword = line.left(open);
        const QString first = line.mid(open + 1, comma - open - 1);
        const QString second = line.mid(comma + 1, close - comma - 1);
        if (sameAscii(keyword, QStringLiteral("SetDataSet"))) {
            qz::DataSet* ds = FindDataComponent(second);
            if (!ds)
                return;
            if (!run) {
                if (ds->controlsDisabled())
                    ds->enableControls();
                return;
            }
            // Done before the open, so that the data set is opened with its controls already off.
            if (disableControls)
                ds->disableControls();
            // A data set that is already open is used as it stands.
            if (!ds->active())
                ds->open();
            AddDataSet(first, ds);
        } else if (run && sameAscii(keyword, QStringLiteral("SETVARVALUE"))) {
            SetVarValue(first, second);
        }
    } catch (const std::exception&) {
        // A line that cannot run registers nothing, silently.
    }
}

void TReportRunTime::AddDataSet(const QString& alias, qz::DataSet* dataSet)
{
    // Duplicate aliases are kept rather than replaced; FindDataSet searches from the back, so the
    // newest entry wins.
    DataSets.push_back({dataSet, asciiUpper(alias)});
}

// The alias is compared exactly with stored upper-case names, so it must be passed in upper case,
// as AliasOfToken returns it.
qz::DataSet* TReportRunTime::FindDataSet(const QString& alias) const
{
    for (auto it = DataSets.rbegin(); it != DataSets.rend(); ++it)
        if (it->Alias == alias)
            return it->DataSet;
    return nullptr;
}

namespace {
qz::DataSet* childDataSet(const QObject* parent, const QString& name)
{
    if (!parent)
        return nullptr;
    // findChildren descends through all levels, so a data set nested inside other objects is found
    // too; the first name match is taken.
    for (qz::DataSet* ds : parent->findChildren<qz::DataSet*>())
        if (ds->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return ds;
    return nullptr;
}
} // namespace

qz::DataSet* TReportRunTime::FindDataComponent(const QString& name) const
{
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // A name without a dot is looked up under this object's own parent; with one, the part before
    // the first dot names a top-level window.
    if (dot < 0)
        return childDataSet(parent(), name);
    const QString form = name.left(dot);
    const QString component = name.mid(dot + 1).left(255);
    // The search goes on past a window of the right name that lacks the data set, so several
    // windows of one name are all tried.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().compare(form, Qt::CaseInsensitive) == 0)
            if (qz::DataSet* ds = childDataSet(w, component))
                return ds;
    return nullptr;
}

// ---- the cell language

QString TReportRunTime::ResolveCellText(const QString& text)
{
    if (text.contains(QStringLiteral("<单位名称>")))
        HasCompanyCell = true;
    // Braces name master fields and become '@' tokens; square brackets name detail fields and
    // become '#' tokens. With alias T1 and field NAME, "{Customer}" becomes "@T1.NAME" if a master
    // field is displayed as "Customer".
    const struct {
        char open, close;
        QChar mark;
        bool TPrintFields::*flag;
    } fieldKinds[] = {{'{', '}', QLatin1Char('@'), &TPrintFields::Master}, {'[', ']', QLatin1Char('#'), &TPrintFields::Detail}};
    for (const auto& kind : fieldKinds) {
        const std::optional<QString> name = bracketName(text, kind.open, kind.close);
        if (!name)
            continue;
        if (!name->isEmpty())
            for (const TPrintFields& f : PrintFields)
                if (f.DisplayName == *name && f.*kind.flag)
                    return kind.mark + f.DataSetAlias + QLatin1Char('.') + f.FieldName;
        // The first kind of bracket found decides. A name that matches no field leaves the text
        // unchanged, and later kinds are not tried.
        return text;
    }
    const std::optional<QString> name = bracketName(text, '<', '>');
    // No check is made that the name is known: "<Date>" becomes "`Date", which is evaluated only
    // when the cell is filled.
    if (name && !name->isEmpty())
        return kTick + *name;
    return text;
}

QString TReportRunTime::AliasOfToken(const QString& token)
{
    if (!token.startsWith(QLatin1Char('@')) && !token.startsWith(QLatin1Char('#')))
        return {};
    // "@t1.NAME" gives "T1".
    QString alias = cutAt(token.mid(1), QStringLiteral("."));
    alias.remove(QLatin1Char(' '));
    alias.remove(QLatin1Char('\t'));
    return asciiUpper(alias);
}

QString TReportRunTime::FieldNameOfToken(const QString& token)
{
    if (!token.startsWith(QLatin1Char('@')) && !token.startsWith(QLatin1Char('#')))
        return {};
    const qsizetype dot = token.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    // Only the first dot separates alias and field. Blanks, tabs and further dots are dropped from
    // the rest, so "#T1.UNIT PRICE" gives "UNITPRICE"; its case is kept.
    QString name = token.mid(dot + 1);
    for (QChar c : {QLatin1Char(' '), QLatin1Char('\t'), QLatin1Char('.')})
        name.remove(c);
    return name;
}

qz::Field* TReportRunTime::FieldOfToken(const QString& token) const
{
    qz::DataSet* ds = FindDataSet(AliasOfToken(token));
    // An alias that is missing or not registered falls back to the main print data set, so null
    // comes back only when that is unset too or has no such field.
    if (!ds)
        ds = PrintDataSet;
    if (!ds)
        return nullptr;
    return ds->fieldByName(FieldNameOfToken(token));
}

QString TReportRunTime::FormatValue(const QString& format, double value)
{
    if (format == kCapitalsFormat)
        return MoneyToChineseCapitals(qz::displayFloat(value), capitalsTold_);
    return FormatFloatPicture(format, value);
}

namespace {
bool isPageWriterToken(const QString& text)
{
    // Nine characters are enough for the longest prefix, "`SUMPAGE(". The sum prefixes include the
    // bracket, so a variable such as "`SUMMARY" is not mistaken for a sum.
    const QString u = asciiUpper(text.left(9));
    return u.startsWith(QStringLiteral("`PAGENUM")) || u.startsWith(QStringLiteral("`SUM("))
           || u.startsWith(QStringLiteral("`SUMPAGE("));
}
} // namespace

void TReportRunTime::FillCell(bool empty, TReportCell* built, qz::DataSet* detail, const TReportCell* source)
{
    built->CopyLayoutFrom(source);
    built->FDispFormt = source->FDispFormt;
    built->FPicture = source->FPicture;
    built->FHasPicture = source->FHasPicture;
    const QString& text = source->FText;
    QString out;
    qz::Field* field = nullptr;
    // An empty cell keeps the layout and picture copied above but gets no text.
    if (empty) {
    } else if (text.startsWith(QLatin1Char('@'))) {
        field = FieldOfToken(text);
    } else if (text.startsWith(QLatin1Char('#'))) {
        // A detail token reads the data set passed in and ignores its own alias; without a detail
        // the cell stays blank.
        if (detail)
            field = detail->fieldByName(FieldNameOfToken(text));
    } else if (isPageWriterToken(text)) {
        // The token is carried into the built cell unchanged, to be replaced later.
        out = text;
    } else if (text.startsWith(kTick)) {
        out = EvalToken(text);
    } else {
        out = text;
    }
    if (field) {
        if (field->isNumeric()) {
            if (source->FDispFormt.isEmpty())
                out = field->displayText();
            else if (!field->isNull())
                out = FormatValue(source->FDispFormt, field->asFloat());
        } else if (field->kind() == qz::FieldKind::Blob) {
            QImage picture;
            // A blob that is null or does not decode leaves the picture copied from the template
            // cell.
            if (!field->isNull() && picture.loadFromData(field->value().toByteArray())) {
                built->FPicture = picture;
                built->FHasPicture = true;
            }
        } else {
            out = field->asString();
        }
    }
    built->FText = out;

    // Merged blocks are rebuilt within each copy of their lines.
    if (const TReportCell* master = source->FMergeMaster) {
        TReportCell* into = nullptr;
        // Searched from the newest link back, because each copy of a block adds its own; an older
        // link would join this cell to an earlier copy.
        for (auto it = CellLinks.rbegin(); it != CellLinks.rend() && !into; ++it)
            if (it->TemplateCell == master)
                into = it->BuiltCell;
        // If no copy of the master is known yet, this cell takes its place, and later cells of the
        // block are absorbed into it.
        if (into)
            into->AbsorbCell(built);
        else
            CellLinks.push_back({master, built});
    }
    if (source->IsMaster())
        CellLinks.push_back({source, built});
    // A sum is written only when its page is: its line is as tall as the
    // value will be, not as its token ("`SumPage(12)" wraps where "4941.44" does not).
    const bool sum = isPageWriterToken(out) && !asciiUpper(out).startsWith(QStringLiteral("`PAGENUM"));
    if (sum && source->FDispFormt != kCapitalsFormat) {
        built->FText = FormatFloatPicture(source->FDispFormt, 1);
        built->CalcRequiredHeight();
        // The token goes back after measuring, because evaluating the sum later needs it; only the
        // height from the sample value 1 remains.
        built->FText = out;
    } else {
        built->CalcRequiredHeight();
    }
}

QString TReportRunTime::EvalToken(const QString& text) const
{
    QString result;
    if (!text.startsWith(kTick) || text == QStringLiteral("`序号"))
        return result;
    const QString upper = asciiUpper(text);
    // The clock is read once, so the date and time of one token cannot fall on different sides of
    // midnight.
    const QDateTime now = QDateTime::currentDateTime();
    if (upper == QStringLiteral("`DATE")) {
        result = now.date().toString(QStringLiteral("yyyy-MM-dd"));
    } else if (upper == QStringLiteral("`TIME")) {
        result = now.time().toString(QStringLiteral("HH:mm:ss"));
    } else if (upper == QStringLiteral("`DATETIME")) {
        result = now.date().toString(QStringLiteral("yyyy-MM-dd"));
        // At exactly midnight the time part is left out.
        if (now.time() != QTime(0, 0))
            result += QLatin1Char(' ') + now.time().toString(QStringLiteral("HH:mm:ss"));
    }
    const QString name = upper.mid(1);
    // Variables are checked last but win: one named DATE replaces the current date.
    for (const TVarTableItem& v : Variables)
        if (v.Name == name)
            return v.Value;
    return result;
}

QString TReportRunTime::EvalSum(const QString& format, const QString& text) { return evalSum(format, text, false); }
QString TReportRunTime::EvalPageSum(const QString& format, const QString& text) { return evalSum(format, text, true); }

QString TReportRunTime::evalSum(const QString& format, const QString& text, bool page)
{
    const QString name = page ? QStringLiteral("Sumpage") : QStringLiteral("SumAll");
    const QString badTerm = QStringLiteral("统计时发生错误，请检查`%1()设置是否正确").arg(name);
    const auto& sums = page ? PageSums : RunningSums;
    const qsizetype close = text.indexOf(QLatin1Char(')'));
    if (close < 0) {
        ShowPrompt(badTerm);
        return {};
    }
    // The offsets are the lengths of "`SumPage(" and "`Sum(". In "`SumPage(12)" the closing
    // bracket is at 11, so two characters from 9 give "12".
    const qsizetype start = page ? 9 : 5;
    const QString expression = text.mid(start, close - start);
    // A column number, then "+n" or "-n" terms, from left to right.
    double value = 0;
    qsizetype i = 0;
    bool firstTerm = true;
    // The first pass runs even for an empty expression, so "`Sum()" is reported as a bad term.
    // With column sums 10, 5 and 2, "1+2-3" gives 10 + 5 - 2 = 13.
    while (firstTerm || i < expression.size()) {
        double sign = 1;
        if (!firstTerm) {
            sign = expression.at(i) == QLatin1Char('-') ? -1 : 1;
            ++i;
        }
        qsizetype end = i;
        while (end < expression.size() && expression.at(end) != QLatin1Char('+') && expression.at(end) != QLatin1Char('-'))
            ++end;
        // Digits only: a blank or sign inside a term makes it no integer.
        const QString term = expression.mid(i, end - i);
        bool ok = !term.isEmpty();
        for (const QChar c : term)
            ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // toInt clears ok when the digits overflow an int, so such a term is reported like any
        // other bad one.
        const int column = ok ? term.toInt(&ok) : 0;
        if (!ok) {
            ShowPrompt(badTerm);
            // One bad term discards what was added so far, and the result is then written as a
            // zero sum.
            value = 0;
            break;
        }
        if (column == 0)
            ShowPrompt(QStringLiteral("模板中`%1()括号内参数不应为零").arg(name));
        // Columns outside the summed ones count as 0.
        if (column >= 1 && column <= kReportSumColumns)
            value += sign * sums[size_t(column - 1)];
        i = end;
        firstTerm = false;
    }
    // A page without a sum leaves it blank; the total of nothing is written
    // as its column writes amounts ("0.00" beside "2000.00").
    if (value == 0)
        return page ? QString() : format.isEmpty() || format == kCapitalsFormat ? QStringLiteral("0") : FormatValue(format, 0);
    return FormatValue(format, value);
}

// ---- cell pictures of a grid control

bool LoadCellPicture(TReportControl& grid, TReportCell* cell, const QString& file)
{
    if (!cell)
        return false;
    QImage picture;
    if (file.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive)) {
        const QIcon icon(file);
        const QList<QSize> sizes = icon.availableSizes();
        // An icon file can hold several sizes; the first listed is used. With none, the picture
        // stays null and is refused below.
        if (!sizes.isEmpty())
            picture = icon.pixmap(sizes.first()).toImage();
    } else {
        picture.load(file);
    }
    if (picture.isNull())
        return false; // a file that is no picture changes nothing
    cell->FPicture = picture;
    cell->FHasPicture = true;
    // The view is optional: without one the cell still takes the picture and nothing is repainted.
    if (TReportView* view = grid.View())
        view->InvalidateAll();
    return true;
}

// Returns a reference to the cell's own image, so the cell must not be null and must outlive its
// use.
const QImage& CellPicture(const TReportCell* cell) { return cell->FPicture; }

void ClearCellPicture(TReportCell* cell)
{
    // Image and flag are cleared together, as the painting code needs both to draw. No repaint is
    // requested here.
    cell->FPicture = QImage();
    cell->FHasPicture = false;
}
