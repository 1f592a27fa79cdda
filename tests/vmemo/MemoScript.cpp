#include "MemoScript.h"

#include <QString>

#include <algorithm>
#include <cstring>
#include <deque>
#include <exception>
#include <iomanip>
#include <sstream>

#include "TClipboard.h"
#include "UTF8.h"
#include "VMemoEditor.h"
#include "VToken.h"
#include "VirtualKeys.h"

namespace {

constexpr int kContexts = 2;

// Pieces of pasted text: words, Cyrillic, a four-byte character, a tab, a
// NUL byte, malformed and truncated sequences, and every kind of line break.
constexpr std::string_view kPieces[] = {"a", "word", " ", "\t", "\xD0\x96\xD1\x83\xD0\xBA", "\xD0\x81", "12",
    "\xF0\x9F\x98\x80", std::string_view("\0", 1), "\xFF", "\xD0", "\x80", "\xE2\x82", "\xF4\x90\x80\x80",
    "\xED\xA0\x80", "\r\n", "\n", "\r", "\n\r", "\r\n"};

// Characters a key may type, control characters included.
constexpr std::string_view kCharacters[] = {"a", "Z", "0", " ", "\xD0\x96", "\xD1\x91", "\xF0\x9F\x98\x80", "\t",
    "\x1b", "\x01", "\r", "\n", std::string_view("\0", 1)};

constexpr std::uint16_t kKeys[] = {VK_BACK, VK_RETURN, VK_SPACE, VK_PRIOR, VK_NEXT, VK_END, VK_HOME, VK_LEFT, VK_UP,
    VK_RIGHT, VK_DOWN, VK_INSERT, VK_DELETE, VK_A, VK_C, VK_V, VK_X, VK_TAB, VK_F1 + 1};

std::string Visible(std::string_view text)
{
    std::ostringstream out;
    out << '"';
    for (const char byte : text) {
        const auto value = static_cast<unsigned char>(byte);
        if (value >= 0x20 && value < 0x7F && byte != '"' && byte != '\\')
            out << byte;
        else
            out << "\\x" << std::hex << std::setw(2) << std::setfill('0') << int(value) << std::dec;
    }
    out << '"';
    return out.str();
}

std::string RandomText(TByteSource& bytes)
{
    const int pieces = bytes.Below(4) == 0 ? 10 + bytes.Below(60) : bytes.Below(8);
    std::string text;
    for (int i = 0; i < pieces; ++i)
        text += kPieces[std::size_t(bytes.Below(int(std::size(kPieces))))];
    return text;
}

// What the clipboard gives back of a text, converted to the system's text
// and back.
std::string ThroughClipboard(const std::string& text)
{
    return QString::fromStdString(text).toStdString();
}

bool AtAnEnd(const TVCursor& c)
{
    return (c.X == c.SelXStart && c.Y == c.SelYStart) || (c.X == c.SelXEnd && c.Y == c.SelYEnd);
}

// In text order, or empty: select-all of a text whose last line is empty
// ends at column 0.
bool Ordered(const TVCursor& c)
{
    return c.SelYStart < c.SelYEnd || (c.SelYStart == c.SelYEnd && c.SelXStart <= c.SelXEnd + 1);
}

std::string Describe(const TVCursor& c)
{
    std::ostringstream out;
    out << "cursor (" << c.X << ", " << c.Y << "), view (" << c.WX << ", " << c.WY << "), anchor (" << c.OldX << ", "
        << c.OldY << "), selection " << (c.SelPres ? "" : "(hidden) ") << "(" << c.SelXStart << ", " << c.SelYStart
        << ")-(" << c.SelXEnd << ", " << c.SelYEnd << ")";
    return out.str();
}

std::string TokenProblem(TVText& memo, TVText& reference, std::int32_t context, std::int32_t line)
{
    const TList* own = memo.LineToken(context, line);
    const TList* expected = reference.LineToken(context, line);
    if (own->Count() != expected->Count())
        return "token count " + std::to_string(own->Count()) + " instead of " + std::to_string(expected->Count());
    for (std::int32_t i = 0; i < own->Count(); ++i) {
        const auto* a = static_cast<const TVToken*>(own->Get(i));
        const auto* b = static_cast<const TVToken*>(expected->Get(i));
        if (std::strcmp(a->FText, b->FText) != 0 || a->FLen != b->FLen || a->TokenType != b->TokenType
            || a->Start != b->Start)
            return "token " + std::to_string(i) + " differs";
    }
    return {};
}

} // namespace

TMemoScript::TMemoScript(QWidget& window, const std::string& plugin) : FMemo(new TMemoProbe(&window))
{
    // The reference's store loaded the default plug-in; both stores now use
    // the memo's, which is process-wide.
    FReference.LoadParserDLL(plugin);
    FMemo->SetParent(&window);
    FMemo->SetFontSize(12);
    FMemo->SetParserDll(QString::fromStdString(plugin));
    FMemo->SetBounds(0, 0, 300, 200);
    const std::vector<std::string> start[kContexts] = {
        {"0011", "abc def", "\xD0\x96\xD1\x83\xD0\xBA 22", "", "tail"}, {"x", "yy"}};
    for (int context = 0; context < kContexts; ++context) {
        if (context > 0) {
            FMemo->FText->AddContext();
            FReference.AddContext();
        }
        for (const std::string& line : start[context]) {
            FMemo->FText->Add(context, line);
            FReference.Add(context, line);
        }
    }
    FMemo->grab();
    FReference.VCursor = FMemo->FText->VCursor;
}

TMemoScript::~TMemoScript()
{
    delete FMemo;
}

std::string TMemoScript::Run(TByteSource& bytes, int maxSteps)
{
    std::deque<std::string> recent;
    for (int step = 0; step < maxSteps && !bytes.Empty(); ++step) {
        const TVCursor& c = FMemo->FText->VCursor;
        if (!c.SelPres)
            FMayBeReversed = false;
        else if (!AtAnEnd(c))
            FMayBeReversed = true;
        FClipboardBefore = Clipboard().AsText();
        FExpectedClipboard.reset();
        std::string description;
        std::string problem;
        bool textEdit = false;
        try {
            textEdit = Step(bytes, description);
            problem = Check(textEdit);
        } catch (const std::exception& error) {
            problem = std::string("exception: ") + error.what();
        }
        recent.push_back(description);
        if (recent.size() > 12)
            recent.pop_front();
        if (!problem.empty()) {
            std::ostringstream report;
            report << "step " << step << ": " << problem << "\nlast steps:";
            for (const std::string& line : recent)
                report << "\n  " << line;
            report << "\nmemo " << Describe(FMemo->FText->VCursor) << "\nreference " << Describe(FReference.VCursor);
            return report.str();
        }
        FReference.VCursor = FMemo->FText->VCursor;
    }
    return {};
}

bool TMemoScript::Step(TByteSource& bytes, std::string& description)
{
    const int kind = bytes.Below(20);
    if (kind < 7) {
        const std::uint16_t key = kKeys[std::size_t(bytes.Below(int(std::size(kKeys))))];
        TShiftState shift;
        const int modifiers = bytes.Below(4);
        if (modifiers & 1)
            shift |= ssShift;
        if (modifiers & 2)
            shift |= ssCtrl;
        return Key(key, shift, description);
    }
    if (kind < 11) {
        const std::string character(kCharacters[std::size_t(bytes.Below(int(std::size(kCharacters))))]);
        description = "type " + Visible(character);
        Character(character);
        return FReferenceEditor.ContextExists();
    }
    if (kind < 13) {
        const std::string text = RandomText(bytes);
        Clipboard().SetAsText(text);
        FClipboardBefore = Clipboard().AsText();
        const bool shiftInsert = bytes.Below(2) == 0;
        std::string key;
        const bool edited = shiftInsert ? Key(VK_INSERT, ssShift, key) : Key(VK_V, ssCtrl, key);
        description = "clipboard " + Visible(text) + ", " + key;
        return edited;
    }
    if (kind < 14) {
        const std::string text = RandomText(bytes);
        description = "paste straight into the editor " + Visible(text);
        if (!FReferenceEditor.ContextExists())
            return false;
        TVMemoEditor editor(*FMemo->FText, FMemo->LinesContext());
        editor.Paste(text);
        FReferenceEditor.Paste(text);
        return true;
    }
    if (kind < 17) {
        Mouse(bytes, description);
        return false;
    }
    if (kind < 18) {
        const int delta = bytes.Below(2) == 0 ? 120 : -120;
        description = "wheel " + std::to_string(delta);
        FMemo->DoMouseWheel({}, delta, {0, 0});
        return false;
    }
    if (kind < 19) {
        const int context = bytes.Below(kContexts + 1);
        description = "context " + std::to_string(context);
        FMemo->SetLinesContext(context);
        FReferenceEditor.Context = context;
        return false;
    }
    const int width = 20 + bytes.Below(40) * 10;
    const int height = 10 + bytes.Below(30) * 10;
    description = "paint at " + std::to_string(width) + " x " + std::to_string(height);
    FMemo->SetBounds(0, 0, width, height);
    FMemo->grab();
    return false;
}

bool TMemoScript::Key(std::uint16_t key, TShiftState shift, std::string& description)
{
    const bool withShift = shift.testFlag(ssShift);
    const bool withCtrl = shift.testFlag(ssCtrl);
    description = "key " + std::to_string(key) + (withShift ? " +Shift" : "") + (withCtrl ? " +Ctrl" : "");
    std::uint16_t code = key;
    FMemo->KeyDown(code, shift);

    bool textEdit = false;
    if (FReferenceEditor.ContextExists()) {
        TReferenceEditor& reference = FReferenceEditor;
        const bool selection = FReference.VCursor.SelPres;
        const auto copy = [&] {
            const auto text = reference.SelectionText();
            FExpectedClipboard = text ? ThroughClipboard(*text) : FClipboardBefore;
        };
        textEdit = true;
        if (key == VK_BACK) {
            if (selection)
                reference.SelectionDelete();
            else
                reference.Backspace();
        } else if (key == VK_RETURN) {
            reference.Enter();
        } else if (key == VK_DELETE) {
            if (selection)
                reference.SelectionDelete();
            else
                reference.Delete();
        } else if ((key == VK_INSERT || key == VK_C) && withCtrl) {
            copy();
        } else if ((key == VK_INSERT && withShift) || (key == VK_V && withCtrl)) {
            reference.Paste(FClipboardBefore);
        } else if (key == VK_X && withCtrl) {
            copy();
            reference.SelectionDelete();
        } else {
            textEdit = false;
        }
        if (textEdit)
            reference.KeyEpilogue(FMemo->ClWidth(), FMemo->ClHeight());
    }

    // A key left unconsumed types its character next, as the class library
    // delivers it.
    const bool typesLetter = key == VK_A || key == VK_C || key == VK_V || key == VK_X;
    if (code != 0 && (typesLetter || key == VK_SPACE)) {
        std::string character(1, key == VK_SPACE ? ' ' : char(withShift ? key : key - 'A' + 'a'));
        TUTF8Char typed = character;
        FMemo->UTF8KeyPress(typed);
        if (FReferenceEditor.ContextExists()) {
            if (!textEdit)
                FReferenceEditor.KeyEpilogue(FMemo->ClWidth(), FMemo->ClHeight());
            FReferenceEditor.Type(character, FMemo->InsMode());
            textEdit = true;
        }
        description += ", types " + character;
    }
    return textEdit;
}

void TMemoScript::Character(const std::string& character)
{
    const bool insert = FMemo->InsMode();
    std::uint16_t key = VK_PACKET;
    FMemo->KeyDown(key, {});
    TUTF8Char typed = character;
    FMemo->UTF8KeyPress(typed);
    if (FReferenceEditor.ContextExists()) {
        FReferenceEditor.KeyEpilogue(FMemo->ClWidth(), FMemo->ClHeight());
        FReferenceEditor.Type(character, insert);
    }
}

void TMemoScript::Mouse(TByteSource& bytes, std::string& description)
{
    // Anywhere within two cells around the memo.
    const int marginX = 2 * std::max(FMemo->XStep(), 1);
    const int marginY = 2 * std::max(FMemo->YStep(), 1);
    const auto x = [&] { return bytes.Below(FMemo->Width() + 2 * marginX) - marginX; };
    const auto y = [&] { return bytes.Below(std::min(FMemo->Height() + 2 * marginY, 255)) - marginY; };
    std::ostringstream out;
    if (bytes.Below(4) == 0) {
        const int px = x(), py = y();
        out << "move to (" << px << ", " << py << ")";
        FMemo->MouseMove({}, px, py);
        description = out.str();
        return;
    }
    const bool extend = bytes.Below(4) == 0;
    int px = x(), py = y();
    out << (extend ? "Shift+press" : "press") << " at (" << px << ", " << py << ")";
    FMemo->MouseDown(mbLeft, extend ? ssLeft | ssShift : TShiftState(ssLeft), px, py);
    for (int moves = bytes.Below(4); moves > 0; --moves) {
        px = x();
        py = y();
        out << ", drag to (" << px << ", " << py << ")";
        FMemo->MouseMove(ssLeft, px, py);
    }
    if (bytes.Below(4) != 0) {
        out << ", release";
        FMemo->MouseUp(mbLeft, {}, px, py);
    }
    description = out.str();
}

std::string TMemoScript::Check(bool textEdit)
{
    TVText& memo = *FMemo->FText;
    if (memo.ContextCount() != kContexts)
        return "the memo made contexts: " + std::to_string(memo.ContextCount());
    for (std::int32_t context = 0; context < kContexts; ++context) {
        const std::string where = "context " + std::to_string(context);
        if (memo.Count(context) != FReference.Count(context))
            return where + ": " + std::to_string(memo.Count(context)) + " lines instead of "
                + std::to_string(FReference.Count(context));
        std::int32_t longest = 0;
        for (std::int32_t line = 0; line < memo.Count(context); ++line) {
            const std::string text = memo.LineStr(context, line);
            const std::string at = where + ", line " + std::to_string(line + 1) + " ";
            if (text != FReference.LineStr(context, line))
                return at + Visible(text) + " instead of " + Visible(FReference.LineStr(context, line));
            if (memo.LineLen(context, line) != UTF8Length(text))
                return at + "has StrLen " + std::to_string(memo.LineLen(context, line));
            longest = std::max(longest, memo.LineLen(context, line));
            const std::string tokens = TokenProblem(memo, FReference, context, line);
            if (!tokens.empty())
                return at + tokens;
        }
        if (memo.TextWidth(context) != longest)
            return where + ": TextWidth " + std::to_string(memo.TextWidth(context)) + ", longest "
                + std::to_string(longest);
    }
    const TVCursor& c = memo.VCursor;
    if (textEdit && c != FReference.VCursor)
        return "cursor or selection differ from the reference";
    if (c.SelPres && !FMayBeReversed && !Ordered(c))
        return "selection out of order";
    if (FExpectedClipboard && Clipboard().AsText() != *FExpectedClipboard)
        return "clipboard " + Visible(Clipboard().AsText()) + " instead of " + Visible(*FExpectedClipboard);
    return {};
}
