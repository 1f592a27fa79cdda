/*
 * Turns the text of a form description into a tree of TFormObject values, or into a single
 * TFormValue, by recursive descent. Advance is the tokenizer: each call reads one token into
 * FToken, and every reading method looks at FToken, consumes it with Advance and leaves the next
 * token current. Faults are thrown as TSyntaxError carrying a line. The two public functions turn
 * them into EFormError, with source and line for a whole description and with the message alone
 * for a lone value. The parser keeps a reference to the text, so it must not outlive the string it
 * was given.
 */
#include "TFormReader.h"

#include <optional>

#include "EFormError.h"

namespace {

// Names in a description are C++ names: ASCII letters, digits and '_'.
bool IsNameStart(QChar c)
{
    // Digits cannot start a name, so Advance sends a token that starts with one to ReadInteger
    // instead.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool IsNamePart(QChar c)
{
    return IsNameStart(c) || (c >= u'0' && c <= u'9');
}

// Control characters have no place in a description, in its strings neither
// (\n and \t spell the two a text may hold), so the messages that quote the
// text always read whole.
bool IsControl(QChar c)
{
    // Tab, carriage return and line feed are left out because the tokenizer treats them as white
    // space or line ends, and ReadString tests for a line feed before it calls this.
    return c.category() == QChar::Other_Control && c != u'\t' && c != u'\r' && c != u'\n';
}

// A character as a message names it: quoted, or by its code when it would
// print as nothing.
QString Named(QChar c)
{
    if (c.isPrint())
        return u'\'' + QString(c) + u'\'';
    // For example, code 0x1B gives U+001B: upper-case hex, padded to at least four digits.
    return QStringLiteral("U+") + QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
}

// Real forms nest a few levels; the limit keeps the reading, the streaming
// and Qt's own walks over the widget tree, all recursive, within the stack
// whatever the text holds.
constexpr int kMaxNesting = 64;

// A fault of the text, at a line of it.
struct TSyntaxError {
    int Line;
    QString Message;
};

// One token of the text. Spelling is what a fault message quotes: the token as written, or words
// such as "end of line" for tokens that have no text.
struct TToken {
    enum class TType { Identifier, Integer, String, Symbol, Newline, End };

    TType Type = TType::End;
    QString Text; // identifier, string content or symbol
    // Set only for Integer tokens, with its sign already applied.
    qint64 Integer = 0;
    QString Spelling;
    int Line = 0;
};

// Holds the position in the text, the line and the current token. ReadRoot or ReadLoneValue is
// called once on a fresh parser, since both begin by reading the first token.
class TFormParser {
public:
    explicit TFormParser(const QString& text) : FText(text) {}

    TFormObject ReadRoot()
    {
        // Reads the first token; until this runs FToken is a default End token.
        Advance();
        SkipNewlines();
        // Blank lines and comments may come before the form, but the first token after them must
        // be the word object.
        if (!IsIdentifier(u"object"))
            Fail(FToken.Line, QStringLiteral("expected 'object', found '%1'").arg(FToken.Spelling));
        TFormObject root = ReadObject();
        SkipNewlines();
        // Only blank lines and comments may follow the form's end, so a second top-level object is
        // refused here.
        if (FToken.Type != TToken::TType::End)
            Fail(FToken.Line, QStringLiteral("text after the end of object '%1': '%2'").arg(root.Name, FToken.Spelling));
        return root;
    }

    // The whole text is one value.
    TFormValue ReadLoneValue()
    {
        Advance();
        SkipNewlines();
        const std::optional<TFormValue> value = ReadValue();
        // ReadValue gives nothing when the current token starts no value, for example on an empty
        // text where the current token is End.
        if (!value)
            Fail(FToken.Line, QStringLiteral("missing or malformed value"));
        SkipNewlines();
        if (FToken.Type != TToken::TType::End)
            Fail(FToken.Line, QStringLiteral("unexpected '%1' after the value").arg(FToken.Spelling));
        return *value;
    }

private:
    // A thrown fault unwinds out of any depth of ReadObject and ReadSequence; only the two public
    // functions below catch it.
    [[noreturn]] void Fail(int line, const QString& message) const { throw TSyntaxError{line, message}; }

    // object Name: Class NEWLINE { assignment | object } end
    TFormObject ReadObject(int depth = 0)
    {
        TFormObject object;
        object.Line = FToken.Line;
        // Steps past the word object, which the caller has already checked is current.
        Advance();
        object.Name = ExpectIdentifier(QStringLiteral("a component name after 'object'"));
        // Checked after the name is read so that the message names the object. The form is depth
        // 0, so children down to depth 64 are accepted and a 65th level is refused.
        if (depth > kMaxNesting)
            Fail(object.Line, QStringLiteral("object '%1' is nested more than %2 levels deep").arg(object.Name).arg(kMaxNesting));
        ExpectSymbol(u':', object.Name);
        object.ClassName = ExpectIdentifier(QStringLiteral("a class name for '%1'").arg(object.Name)).toLatin1();
        // This only checks: the newline stays current and the SkipNewlines at the top of the loop
        // consumes it.
        ExpectEndOfLine();
        for (;;) {
            SkipNewlines();
            // Running out of text before end is reported at the object's header line, where the
            // unclosed object begins.
            if (FToken.Type == TToken::TType::End)
                Fail(object.Line, QStringLiteral("object '%1' has no 'end'").arg(object.Name));
            // end and object are matched as identifiers, so a property path that starts with
            // either word cannot be written: it is taken as the keyword.
            if (IsIdentifier(u"end")) {
                Advance();
                // The newline after end is left current for the enclosing loop or for ReadRoot.
                ExpectEndOfLine();
                return object;
            }
            if (IsIdentifier(u"object"))
                object.Children.push_back(ReadObject(depth + 1));
            else
                object.Assignments.append(ReadAssignment());
        }
    }

    // Path = value NEWLINE
    TFormAssignment ReadAssignment()
    {
        TFormAssignment assignment;
        assignment.Line = FToken.Line;
        QString path = ExpectIdentifier(QStringLiteral("a property name"));
        // Builds a dotted path such as Font.Style, one name per step; a trailing dot fails in
        // ExpectIdentifier.
        while (IsSymbol(u'.')) {
            Advance();
            path += u'.' + ExpectIdentifier(QStringLiteral("a property name after '%1.'").arg(path));
        }
        // Names are ASCII by IsNameStart and IsNamePart, so the Latin-1 conversion loses nothing.
        assignment.Path = path.toLatin1();
        ExpectSymbol(u'=', path);
        std::optional<TFormValue> value = ReadValue();
        if (!value)
            Fail(FToken.Line, QStringLiteral("missing or malformed value for '%1'").arg(path));
        assignment.Value = *std::move(value);
        // A value must end its line: in Left = 1 2, the 2 fails here.
        ExpectEndOfLine();
        return assignment;
    }

    // Nothing when the current token starts no value.
    std::optional<TFormValue> ReadValue()
    {
        TFormValue value;
        // Remembers where the value's first token began. Together with FPreviousEnd after the last
        // token, it gives Spelling, the value as written without the white space around it.
        const int start = FTokenStart;
        switch (FToken.Type) {
        case TToken::TType::Integer:
            value.Type = TFormValue::TType::Integer;
            value.Integer = FToken.Integer;
            Advance();
            break;
        case TToken::TType::String:
            value.Type = TFormValue::TType::String;
            value.Text = FToken.Text;
            Advance();
            break;
        case TToken::TType::Identifier:
            value.Text = FToken.Text;
            Advance();
            // The word image is a plain identifier unless an opening parenthesis follows it, so a
            // value written as image alone stays an Identifier.
            if (value.Text == u"image" && IsSymbol(u'(')) {
                Advance();
                value.Type = TFormValue::TType::Image;
                value.Text = ExpectString(QStringLiteral("an image path"));
                ExpectSymbol(u')', QStringLiteral("image(\"%1\"").arg(value.Text));
            } else {
                value.Type = TFormValue::TType::Identifier;
            }
            break;
        case TToken::TType::Symbol:
            if (IsSymbol(u'[')) {
                value.Type = TFormValue::TType::Set;
                // Sets hold identifiers and string lists hold strings; each lambda reads one item
                // and throws on anything else.
                value.Items = ReadSequence(u']', [this] { return ExpectIdentifier(QStringLiteral("a set member")); });
                break;
            }
            if (IsSymbol(u'(')) {
                value.Type = TFormValue::TType::StringList;
                value.Items = ReadSequence(u')', [this] { return ExpectString(QStringLiteral("a string")); });
                break;
            }
            // Any other symbol, such as = or ), starts no value, and neither do Newline and End
            // tokens.
            [[fallthrough]];
        default:
            return std::nullopt;
        }
        // For "[akTop," then a line break and "akLeft]", the spelling spans both lines, line break
        // included, since it is cut from the text itself.
        value.Spelling = FText.mid(start, FPreviousEnd - start);
        return value;
    }

    // The items between the opening symbol (current) and `close`, separated by commas.
    template <typename ReadItem>
    QStringList ReadSequence(QChar close, ReadItem readItem)
    {
        // While FNesting is above zero, Advance treats line breaks as white space, so a set or
        // list can span lines. The increment must come before the Advance that reads the first
        // item.
        ++FNesting;
        Advance();
        QStringList items;
        // An empty sequence such as [] or () gives no items. A comma with nothing after it, as in
        // [a,], fails in readItem at the closing symbol.
        if (!IsSymbol(close))
            for (;;) {
                items.append(readItem());
                if (!IsSymbol(u','))
                    break;
                Advance();
            }
        // Decremented before the closing symbol is consumed, so the Advance past it runs at the
        // outer level and a line break after ] is a Newline token again.
        --FNesting;
        // A missing close is reported after the last item, or after nothing for an empty sequence.
        ExpectSymbol(close, items.isEmpty() ? QString() : items.constLast());
        return items;
    }

    bool IsIdentifier(QStringView text) const { return FToken.Type == TToken::TType::Identifier && FToken.Text == text; }
    bool IsSymbol(QChar symbol) const { return FToken.Type == TToken::TType::Symbol && FToken.Text == symbol; }

    // The Expect methods check the current token's type, throw with `what` in the message when it
    // is wrong, and otherwise return the token's text and advance.
    QString ExpectIdentifier(const QString& what)
    {
        if (FToken.Type != TToken::TType::Identifier)
            Fail(FToken.Line, QStringLiteral("expected %1, found '%2'").arg(what, FToken.Spelling));
        QString text = FToken.Text;
        Advance();
        return text;
    }

    QString ExpectString(const QString& what)
    {
        if (FToken.Type != TToken::TType::String)
            Fail(FToken.Line, QStringLiteral("expected %1 in quotes, found '%2'").arg(what, FToken.Spelling));
        QString text = FToken.Text;
        Advance();
        return text;
    }

    // `after` only serves the message, as in: expected ':' after 'Button1'.
    void ExpectSymbol(QChar symbol, const QString& after)
    {
        if (!IsSymbol(symbol))
            Fail(FToken.Line, QStringLiteral("expected '%1' after '%2', found '%3'").arg(symbol).arg(after, FToken.Spelling));
        Advance();
    }

    // Does not consume the newline, so a caller can check the end of a line without swallowing the
    // line that follows.
    void ExpectEndOfLine()
    {
        if (FToken.Type != TToken::TType::Newline && FToken.Type != TToken::TType::End)
            Fail(FToken.Line, QStringLiteral("unexpected '%1' before the end of the line").arg(FToken.Spelling));
    }

    void SkipNewlines()
    {
        while (FToken.Type == TToken::TType::Newline)
            Advance();
    }

    // Reads the next token into FToken. Line breaks inside a set or a list
    // are plain white space.
    void Advance()
    {
        // Marks where the previous token ended, before any white space or comment is skipped, for
        // the spelling that ReadValue cuts.
        FPreviousEnd = FPos;
        for (;;) {
            while (FPos < FText.size() && (FText[FPos] == u' ' || FText[FPos] == u'\t' || FText[FPos] == u'\r'))
                ++FPos;
            // A comment runs up to the line feed, which is left in place so it still ends the
            // line. A // inside a string never reaches this point, because ReadString consumes the
            // whole string.
            if (FText.mid(FPos, 2) == u"//")
                while (FPos < FText.size() && FText[FPos] != u'\n')
                    ++FPos;
            // Inside a set or list the line break is counted and skipped, and the loop then skips
            // white space and comments on the next line.
            if (FPos < FText.size() && FText[FPos] == u'\n' && FNesting > 0) {
                ++FPos;
                ++FLine;
                continue;
            }
            break;
        }
        FTokenStart = FPos;
        // Resets every field so that no text or number of the previous token carries over.
        FToken = TToken{};
        FToken.Line = FLine;
        if (FPos >= FText.size()) {
            FToken.Type = TToken::TType::End;
            FToken.Spelling = QStringLiteral("end of text");
            return;
        }
        const QChar c = FText[FPos];
        // Outside a sequence a line break is a token of its own, since each assignment or object
        // header fills one line.
        if (c == u'\n') {
            ++FPos;
            ++FLine;
            FToken.Type = TToken::TType::Newline;
            FToken.Spelling = QStringLiteral("end of line");
        } else if (IsNameStart(c)) {
            ReadIdentifier();
        } else if ((c >= u'0' && c <= u'9') || c == u'-') {
            ReadInteger();
        } else if (c == u'"') {
            ReadString();
        } else if (QStringView(u"=:.,[]()").contains(c)) {
            ++FPos;
            FToken.Type = TToken::TType::Symbol;
            FToken.Text = c;
            FToken.Spelling = c;
        } else {
            // Any other character is a fault at once, for example a semicolon or a non-ASCII
            // letter.
            Fail(FLine, QStringLiteral("unexpected character %1").arg(Named(c)));
        }
    }

    void ReadIdentifier()
    {
        const qsizetype start = FPos;
        while (FPos < FText.size() && IsNamePart(FText[FPos]))
            ++FPos;
        FToken.Type = TToken::TType::Identifier;
        FToken.Text = FText.mid(start, FPos - start);
        FToken.Spelling = FToken.Text;
    }

    void ReadInteger()
    {
        const qsizetype start = FPos;
        // Letters and '-' are taken too, so a run like 12px or 1-2 becomes one token and is
        // refused whole, not split into a number and a name.
        while (FPos < FText.size() && (IsNamePart(FText[FPos]) || FText[FPos] == u'-'))
            ++FPos;
        FToken.Spelling = FText.mid(start, FPos - start);
        QStringView digits(FToken.Spelling);
        const bool negative = digits.startsWith(u'-');
        if (negative)
            digits = digits.mid(1);
        int base = 10;
        // The hex prefix is looked for after the sign: -0x10 gives base 16, magnitude 16 and
        // Integer -16.
        if (digits.startsWith(u"0x") || digits.startsWith(u"0X")) {
            base = 16;
            digits = digits.mid(2);
        }
        // toLongLong would accept a sign of its own, so a second sign as in --5 or 0x-5 is refused
        // here. An empty rest, as in - or 0x, fails too.
        bool ok = !digits.isEmpty() && digits[0] != u'-' && digits[0] != u'+';
        // Fails when the digits don't fit the base or the magnitude exceeds qint64. For example,
        // 0x800000 gives 8388608, while 12a fails in base 10.
        const qint64 magnitude = ok ? digits.toLongLong(&ok, base) : 0;
        if (!ok)
            Fail(FLine, QStringLiteral("malformed number '%1'").arg(FToken.Spelling));
        FToken.Type = TToken::TType::Integer;
        FToken.Integer = negative ? -magnitude : magnitude;
    }

    void ReadString()
    {
        // start is at the opening quote, so both the spelling and the unterminated-string message
        // include it.
        const qsizetype start = FPos++;
        QString text;
        for (;;) {
            // A string cannot span lines: a line feed before the closing quote is a fault.
            if (FPos >= FText.size() || FText[FPos] == u'\n')
                Fail(FLine, QStringLiteral("unterminated string %1").arg(FText.mid(start, FPos - start)));
            const QChar c = FText[FPos++];
            if (c == u'"')
                break;
            if (IsControl(c))
                Fail(FLine, QStringLiteral("unexpected character %1 in a string").arg(Named(c)));
            if (c != u'\\') {
                text += c;
                continue;
            }
            // A backslash at the end of the line leaves the string open.
            if (FPos >= FText.size() || FText[FPos] == u'\n')
                continue;
            const QChar escaped = FText[FPos++];
            if (IsControl(escaped))
                Fail(FLine, QStringLiteral("unexpected character %1 in a string").arg(Named(escaped)));
            // Only these four escapes exist; a backslash before r or u, for example, is refused as
            // unknown.
            switch (escaped.unicode()) {
            case u'"':
            case u'\\':
                text += escaped;
                break;
            case u'n':
                text += u'\n';
                break;
            case u't':
                text += u'\t';
                break;
            default:
                Fail(FLine, QStringLiteral("unknown escape '\\%1' in a string").arg(escaped));
            }
        }
        FToken.Type = TToken::TType::String;
        FToken.Text = text;
        // The spelling keeps the quotes and escapes as written, for messages, while Text holds the
        // decoded characters.
        FToken.Spelling = FText.mid(start, FPos - start);
    }

    // The text is held by reference. The public functions keep it alive by using a temporary
    // parser that reads their argument within one expression.
    const QString& FText;
    qsizetype FPos = 0;
    qsizetype FTokenStart = 0;
    qsizetype FPreviousEnd = 0;
    // Lines count from 1 and go up at each line feed consumed, inside sequences as well.
    int FLine = 1;
    int FNesting = 0;
    TToken FToken;
};

} // namespace

// Errors read as source:line: message, for example <source>:12: expected '=' after 'Left', found
// 'end of line'.
TFormObject ReadFormDescription(const QString& text, const QString& source)
{
    try {
        return TFormParser(text).ReadRoot();
    } catch (const TSyntaxError& error) {
        throw EFormError(QStringLiteral("%1:%2: %3").arg(source).arg(error.Line).arg(error.Message).toStdString());
    }
}

// Lines are still counted inside the text, but they are dropped here and only the message is kept.
TFormValue ReadFormValue(const QString& text)
{
    try {
        return TFormParser(text).ReadLoneValue();
    } catch (const TSyntaxError& error) {
        throw EFormError(error.Message.toStdString());
    }
}
