#pragma once
// What a clerk types or pastes into a number editor, and what must come of
// it: what the editor says meanwhile, the text it shows before it is left,
// and the number stored (at 2 decimals, and at a quantity's 6 where that
// differs) or the refusal. One table for the editors of every entry window;
// each runner knows its editors' captions and which of them must hold a
// number, a rate or a discount amount.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>

#include <optional>
#include <vector>

namespace typednumbers {

enum class Way { Typed, Pasted };
enum class Outcome {
    Stored,        // the number below (none: the editor is left empty)
    NoNumber,      // "<caption>必须输入一个数字"
    TooManyDigits, // "<caption> <text> 的有效位数太多,不能准确保存"
};

struct Case {
    const char* what;
    Way way;
    QString text;
    QString shown;
    Outcome outcome = Outcome::Stored;
    std::optional<double> stored = std::nullopt;   // at 2 decimals
    std::optional<double> quantity = std::nullopt; // as a quantity, when it differs
    bool cutToLength = false; // typed beyond the editor's length: it shows the first characters
};

inline std::vector<Case> cases()
{
    using O = Outcome;
    return {
        {"a thousands comma", Way::Typed, QStringLiteral("1,000"), QStringLiteral("1,000"), O::Stored, 1000},
        {"a full-width digit", Way::Typed, QStringLiteral("５"), QStringLiteral("5"), O::Stored, 5},
        {"full-width digits and point", Way::Typed, QStringLiteral("１２．５"), QStringLiteral("12.5"), O::Stored, 12.5},
        {"a full-width minus", Way::Typed, QStringLiteral("－３"), QStringLiteral("-3"), O::Stored, -3},
        {"the letter of an exponent", Way::Typed, QStringLiteral("1e20"), QStringLiteral("120"), O::Stored, 120},
        {"NaN", Way::Typed, QStringLiteral("NaN"), QString(), O::Stored},
        {"inf", Way::Typed, QStringLiteral("inf"), QString(), O::Stored},
        {"-inf", Way::Typed, QStringLiteral("-inf"), QStringLiteral("-"), O::NoNumber},
        {"a lone sign", Way::Typed, QStringLiteral("-"), QStringLiteral("-"), O::NoNumber},
        {"30 digits", Way::Typed, QStringLiteral("123456789012345678901234567890"), QString(), O::TooManyDigits, {}, {}, true},
        {"more decimals than kept", Way::Typed, QStringLiteral("3.14159265"), QStringLiteral("3.14159265"), O::Stored, 3.14, 3.141593},
        {"a half at the last decimal", Way::Typed, QStringLiteral("2.675"), QStringLiteral("2.675"), O::Stored, 2.68, 2.675},
        {"a second point", Way::Typed, QStringLiteral("1.2.3"), QStringLiteral("1.23"), O::Stored, 1.23},
        {"a sign after a digit", Way::Typed, QStringLiteral("5-"), QStringLiteral("5"), O::Stored, 5},
        {"a blank inside", Way::Typed, QStringLiteral("1 2"), QStringLiteral("12"), O::Stored, 12},
        {"zero", Way::Typed, QStringLiteral("0"), QStringLiteral("0"), O::Stored, 0},
        {"a negative fraction", Way::Typed, QStringLiteral("-0.5"), QStringLiteral("-0.5"), O::Stored, -0.5},
        {"full-width forms pasted", Way::Pasted, QStringLiteral("１，０００．５"), QStringLiteral("1,000.5"), O::Stored, 1000.5},
        {"money text pasted", Way::Pasted, QStringLiteral("￥1,234.50"), QStringLiteral("1,234.50"), O::Stored, 1234.5},
        {"blanks around pasted", Way::Pasted, QStringLiteral(" 42 "), QStringLiteral("42"), O::Stored, 42},
        {"an exponent pasted", Way::Pasted, QStringLiteral("1e20"), QString(), O::Stored},
        {"letters pasted", Way::Pasted, QStringLiteral("12abc"), QString(), O::Stored},
        {"a sign before the yuan pasted", Way::Pasted, QStringLiteral("-￥5"), QString(), O::Stored},
        {"20 digits pasted", Way::Pasted, QStringLiteral("12345678901234567890"), QString(), O::Stored},
        // A comma stands only between groups of three digits before the point.
        {"commas of a million", Way::Typed, QStringLiteral("1,000,000"), QStringLiteral("1,000,000"), O::Stored, 1000000},
        {"a thousands comma and decimals", Way::Typed, QStringLiteral("12,345.5"), QStringLiteral("12,345.5"), O::Stored, 12345.5},
        {"a negative with a thousands comma", Way::Typed, QStringLiteral("-1,234"), QStringLiteral("-1,234"), O::Stored, -1234},
        {"a comma before two digits", Way::Typed, QStringLiteral("1,00"), QStringLiteral("1,00"), O::NoNumber},
        {"a comma inside a rate", Way::Typed, QStringLiteral("12,5"), QStringLiteral("12,5"), O::NoNumber},
        {"two commas", Way::Typed, QStringLiteral("1,,000"), QStringLiteral("1,,000"), O::NoNumber},
        {"four digits before a comma", Way::Typed, QStringLiteral("1234,567"), QStringLiteral("1234,567"), O::NoNumber},
        {"a comma after the groups", Way::Typed, QStringLiteral("1,000,0"), QStringLiteral("1,000,0"), O::NoNumber},
        {"a full-width comma before two digits", Way::Typed, QStringLiteral("１，００"), QStringLiteral("1,00"), O::NoNumber},
        {"a misplaced comma pasted", Way::Pasted, QStringLiteral("1,00"), QString(), O::Stored},
        // A length counts digits and the point, not commas.
        {"commas beyond twelve characters", Way::Typed, QStringLiteral("12,345,678.25"), QStringLiteral("12,345,678.25"), O::Stored,
         12345678.25},
        {"commas beyond twelve characters pasted", Way::Pasted, QStringLiteral("12,345,678.25"), QStringLiteral("12,345,678.25"),
         O::Stored, 12345678.25},
    };
}

// The digits a 30-digit typing leaves in an editor of `length` characters,
// and whether a double still holds them (at most 15).
inline QString cut(const Case& c, int length) { return c.cutToLength ? c.text.left(length) : c.shown; }
inline Outcome outcomeAt(const Case& c, int length)
{
    return c.cutToLength && length <= 15 ? Outcome::Stored : c.outcome;
}
inline std::optional<double> storedAt(const Case& c, int length, bool quantity)
{
    if (c.cutToLength)
        return length <= 15 ? std::optional(c.text.left(length).toDouble()) : std::nullopt;
    return quantity && c.quantity ? c.quantity : c.stored;
}

// Into the focused editor, emptied first: key by key as an input method
// sends them, or pasted at once.
inline void enter(QLineEdit* e, const Case& c)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    if (c.way == Way::Pasted) {
        QApplication::clipboard()->setText(c.text);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        return;
    }
    for (QChar ch : c.text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(e, &press);
    }
}

// What an input method sends at once (a Chinese one commits a whole word)
// over the whole of the focused editor's text.
inline void commit(QLineEdit* e, const QString& text)
{
    e->setFocus();
    e->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(e, Qt::Key_Delete);
        return;
    }
    QInputMethodEvent word;
    word.setCommitString(text);
    QApplication::sendEvent(e, &word);
}

// The texts typed in the table that stand for no number ("12,5", a lone
// sign): an editor refuses them, and they drive nothing while they stand.
inline QStringList refusedTexts()
{
    QStringList out;
    for (const Case& c : cases())
        if (c.way == Way::Typed && c.outcome == Outcome::NoNumber && !out.contains(c.shown))
            out << c.shown;
    return out;
}

// What every line editor under `root` shows but `typed` ("name: text", by
// name): what a refused text must leave as it was.
inline QStringList shownBeside(const QWidget* root, const QLineEdit* typed)
{
    QStringList out;
    for (const QLineEdit* e : root->findChildren<QLineEdit*>())
        if (e != typed && e->isVisibleTo(root) && !e->objectName().isEmpty())
            out << e->objectName() + QStringLiteral(": ") + e->text();
    out.sort();
    return out;
}

// The characters a length counts: digits and the point.
inline int counted(const QString& text)
{
    int n = 0;
    for (QChar ch : text)
        n += ch.isDigit() || ch == QLatin1Char('.') || ch == QChar(0xFF0E) ? 1 : 0;
    return n;
}

// What the editor says while the case is entered: nothing while it is typed;
// a paste it refuses says why at once (beyond its length, or no number).
inline QStringList saidWhileEntered(const Case& c, int length, const QString& caption)
{
    if (c.way != Way::Pasted || !c.shown.isEmpty())
        return {};
    if (counted(c.text) > length)
        return {caption + QStringLiteral("最多输入%1位数字和小数点").arg(length)};
    return {caption + QStringLiteral("必须输入一个数字")};
}

// The message a refused case gives under `caption`.
inline QString refusal(const Case& c, int length, const QString& caption)
{
    switch (outcomeAt(c, length)) {
    case Outcome::NoNumber: return caption + QStringLiteral("必须输入一个数字");
    case Outcome::TooManyDigits: return caption + QStringLiteral(" %1 的有效位数太多,不能准确保存").arg(cut(c, length));
    case Outcome::Stored: break;
    }
    return {};
}

// What the editor says when the clerk leaves it: the save's words for text
// that is no number, once; nothing for a number, however many digits (the
// save names those).
inline QStringList saidWhenLeft(const Case& c, int length, const QString& caption)
{
    if (outcomeAt(c, length) != Outcome::NoNumber)
        return {};
    return {refusal(c, length, caption)};
}

// What a bill line's editor must come to: the save's refusal (empty: none)
// or the number stored. A line holds a quantity; a discount rate is never
// below 0 (above 100 it is a price above the unit price); a discount amount
// never above the line's money (below 0 it is a price above the unit price).
struct LineEditor {
    QString caption;
    bool quantity = false, discountRate = false;
    std::optional<double> discountOf = std::nullopt; // the line's money, for its discount amount
};
struct OnLine {
    QString refusal;
    std::optional<double> stored;
};
inline OnLine onLine(const Case& c, int length, const LineEditor& e)
{
    OnLine out{refusal(c, length, e.caption), storedAt(c, length, e.quantity)};
    if (out.refusal.isEmpty() && e.quantity && !out.stored)
        out.refusal = e.caption + QStringLiteral("必须输入一个数字");
    if (out.refusal.isEmpty() && e.discountRate && out.stored && *out.stored < 0)
        out.refusal = e.caption + QStringLiteral("不能小于0");
    if (out.refusal.isEmpty() && e.discountOf && out.stored && *out.stored > *e.discountOf)
        out.refusal = e.caption + QStringLiteral("不能大于产品金额");
    return out;
}

} // namespace typednumbers
