/*
 * Drives a memo and a model of it through the same byte-chosen steps and reports the first step
 * after which they disagree. Run calls Step and then Check for each step and keeps the last twelve
 * step descriptions for the report. Step picks a kind of step from one byte and mirrors it on the
 * memo and on FModel, which is built on FReference. Key leaves in FKeyProblem what a key did
 * unlike the model, and Check reports that first. CheckSelection compares painting and copying
 * with rules written here, and Check compares the store with FReference and the cursor, insert
 * mode and clipboard with the model's.
 */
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
#include "VMemoSelection.h"
#include "VToken.h"
#include "VirtualKeys.h"

namespace {

// The constructor makes this many contexts in both stores; a context step picks 0 to kContexts, so
// the last choice names one that does not exist.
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

// Lines per wheel notch, as a property grid may set them.
constexpr int kWheelSteps[] = {2, 1, 0, -2, 3, 40};

// Quotes bytes for a report: printable ASCII other than the quote and backslash stays as it is,
// and every other byte becomes \x and two hex digits, so "\r\n" shows as "\x0d\x0a".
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
    // A byte divisible by 4 picks a long text of 10 to 69 pieces; otherwise the text gets 0 to 7
    // pieces, so it may be empty.
    const int pieces = bytes.Below(4) == 0 ? 10 + bytes.Below(60) : bytes.Below(8);
    std::string text;
    for (int i = 0; i < pieces; ++i)
        text += kPieces[std::size_t(bytes.Below(int(std::size(kPieces))))];
    return text;
}

std::string Describe(const TVCursor& c)
{
    std::ostringstream out;
    out << "cursor (" << c.X << ", " << c.Y << "), view (" << c.WX << ", " << c.WY << "), anchor (" << c.OldX << ", "
        << c.OldY << "), selection " << (c.SelPres ? "" : "(hidden) ") << "(" << c.SelXStart << ", " << c.SelYStart
        << ")-(" << c.SelXEnd << ", " << c.SelYEnd << ")";
    return out.str();
}

// Reads line `line`, counted from 1, or empty outside the text; the 64-bit line number lets a loop
// up to the largest 32-bit line end without overflow.
std::string LineOf(TVText& text, std::int32_t context, std::int64_t line)
{
    return line >= 1 && line <= text.Count(context) ? text.LineStr(context, std::int32_t(line - 1)) : std::string();
}

// The columns of `line` that a paint shows selected, from `first` to
// `last`, by the selection rule of the painting: from SelXStart on the
// selection's first line and column 1 on the others, to SelXEnd on its last
// line and the line's end on the others; only columns that hold characters
// show. Empty when first > last.
std::pair<std::int64_t, std::int64_t> PaintedColumns(const TVCursor& c, std::int64_t line, std::int64_t length)
{
    if (!c.SelPres || line < c.SelYStart || line > c.SelYEnd)
        return {1, 0};
    const std::int64_t first = line == c.SelYStart ? c.SelXStart : 1;
    const std::int64_t last = line == c.SelYEnd ? c.SelXEnd : length;
    // Both ends are clamped to the line's characters: a one-line selection from column 0 to 10 on
    // a line of 3 paints columns 1 to 3.
    return {std::max<std::int64_t>(first, 1), std::min(last, length)};
}

// What a copy must give: the characters painted selected on each line of the
// selection, each line's followed by CR LF; nothing without a selection or
// when it starts below the text, where nothing shows.
std::optional<std::string> PaintedText(TVText& text, std::int32_t context, const TVCursor& c)
{
    if (!c.SelPres || c.SelYStart > text.Count(context))
        return std::nullopt;
    std::string copy;
    for (std::int64_t line = c.SelYStart; line <= c.SelYEnd; ++line) {
        const std::string characters = LineOf(text, context, line);
        const auto [first, last] = PaintedColumns(c, line, UTF8Length(characters));
        if (first <= last)
            copy += UTF8Copy(characters, std::int32_t(first), std::int32_t(last - first + 1));
        // Each line of the selection gets CR LF, even one with no selected columns or one below
        // the text.
        copy += "\r\n";
    }
    return copy;
}

std::string TokenProblem(TVText& memo, TVText& reference, std::int32_t context, std::int32_t line)
{
    const TList* own = memo.LineToken(context, line);
    const TList* expected = reference.LineToken(context, line);
    // Tokens must agree in count, then each one in text, length, type and start column; the first
    // difference is named.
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
    // The handler only counts, so that Key can compare the count with the model's Handled.
    FMemo->SetOnKeyDown(TKeyEvent([this](TObject*, std::uint16_t&, TShiftState) { ++FKeyEvents; }));
    // Both stores start with the same lines; context 0 exists already, and each further context is
    // added to both stores before its lines.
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
    // The first paint measures the grid and hands it to the model.
    Paint(300, 200);
    // The model starts from the memo's clipboard, insert mode and wheel step, so Check sees no
    // difference before the first step.
    FModel.Clipboard = Clipboard().AsText();
    FModel.InsMode = FMemo->InsMode();
    FModel.WheelStep = FMemo->MouseWheelStep();
}

TMemoScript::~TMemoScript()
{
    delete FMemo;
}

std::string TMemoScript::Run(TByteSource& bytes, int maxSteps)
{
    std::deque<std::string> recent;
    for (int step = 0; step < maxSteps && !bytes.Empty(); ++step) {
        // Cleared each step so that only the current step's key can report a mismatch.
        FKeyProblem.clear();
        std::string description;
        std::string problem;
        // An exception from either the step or the checks ends the run as a problem.
        try {
            Step(bytes, description);
            problem = Check();
        } catch (const std::exception& error) {
            problem = std::string("exception: ") + error.what();
        }
        recent.push_back(description);
        // Only the last 12 descriptions are kept; a step that threw keeps the description it had
        // set.
        if (recent.size() > 12)
            recent.pop_front();
        if (!problem.empty()) {
            std::ostringstream report;
            report << "step " << step << ": " << problem << "\nlast steps:";
            for (const std::string& line : recent)
                report << "\n  " << line;
            report << "\nmemo " << Describe(FMemo->FText->VCursor) << "\nmodel " << Describe(FModel.Cursor());
            return report.str();
        }
    }
    return {};
}

void TMemoScript::Step(TByteSource& bytes, std::string& description)
{
    // Kinds by Below(20): 0-6 a key, 7-10 a typed character, 11-12 a clipboard paste by key, 13 a
    // direct paste, 14-16 the mouse, 17 the wheel, 18 a context switch, 19 a repaint.
    const int kind = bytes.Below(20);
    if (kind < 7) {
        const std::uint16_t key = kKeys[std::size_t(bytes.Below(int(std::size(kKeys))))];
        TShiftState shift;
        // Bit 0 adds Shift and bit 1 adds Ctrl, so 3 gives both.
        const int modifiers = bytes.Below(4);
        if (modifiers & 1)
            shift |= ssShift;
        if (modifiers & 2)
            shift |= ssCtrl;
        Key(key, shift, description);
    } else if (kind < 11) {
        const std::string character(kCharacters[std::size_t(bytes.Below(int(std::size(kCharacters))))]);
        description = "type " + Visible(character);
        Character(character);
    } else if (kind < 13) {
        const std::string text = RandomText(bytes);
        Clipboard().SetAsText(text);
        // The model takes the text read back from the clipboard, not the text that was set, so
        // whatever the clipboard changes counts on both sides.
        FModel.Clipboard = Clipboard().AsText();
        std::string key;
        if (bytes.Below(2) == 0)
            Key(VK_INSERT, ssShift, key);
        else
            Key(VK_V, ssCtrl, key);
        description = "clipboard " + Visible(text) + ", " + key;
    } else if (kind < 14) {
        const std::string text = RandomText(bytes);
        description = "paste straight into the editor " + Visible(text);
        // The memo's editor is used only on an existing context; the model gets the paste either
        // way.
        if (FMemo->ContextExists())
            TVMemoEditor(*FMemo->FText, FMemo->LinesContext()).Paste(text);
        FModel.Paste(text);
    } else if (kind < 17) {
        Mouse(bytes, description);
    } else if (kind < 18) {
        // One wheel turn in four first sets a new step, on the memo through its property and on
        // the model.
        if (bytes.Below(4) == 0) {
            const int step = kWheelSteps[std::size_t(bytes.Below(int(std::size(kWheelSteps))))];
            FMemo->setProperty("MouseWheelStep", step);
            FModel.WheelStep = step;
            description = "wheel step " + std::to_string(step) + ", ";
        }
        const int delta = bytes.Below(2) == 0 ? 120 : -120;
        description += "wheel " + std::to_string(delta);
        FMemo->DoMouseWheel({}, delta, {0, 0});
        FModel.Wheel(delta);
    } else if (kind < 19) {
        const int context = bytes.Below(kContexts + 1);
        description = "context " + std::to_string(context);
        FMemo->SetLinesContext(context);
        FModel.SetContext(context);
    } else {
        // Widths run from 20 to 410 and heights from 10 to 300 pixels, in steps of 10.
        const int width = 20 + bytes.Below(40) * 10;
        const int height = 10 + bytes.Below(30) * 10;
        description = "paint at " + std::to_string(width) + " x " + std::to_string(height);
        Paint(width, height);
    }
}

void TMemoScript::Paint(int width, int height)
{
    // grab renders the memo, and that paint measures the grid, so XStep to ClHeight are current
    // when the model copies them.
    FMemo->SetBounds(0, 0, width, height);
    FMemo->grab();
    FModel.Grid = {FMemo->XStep(), FMemo->YStep(), FMemo->ClWidth(), FMemo->ClHeight()};
}

void TMemoScript::Key(std::uint16_t key, TShiftState shift, std::string& description)
{
    const bool withShift = shift.testFlag(ssShift);
    description = "key " + std::to_string(key) + (withShift ? " +Shift" : "") + (shift.testFlag(ssCtrl) ? " +Ctrl" : "");
    std::uint16_t code = key;
    // Counts from zero so that only this key's OnKeyDown events are compared.
    FKeyEvents = 0;
    FMemo->KeyDown(code, shift);
    const TMemoModel::TKeyResult expected = FModel.Key(key, shift);
    // A consumed key must come back as code 0 and any other key unchanged; a handled key must
    // raise OnKeyDown exactly once.
    if (code != (expected.Consumed ? 0 : key))
        FKeyProblem = "the memo left the key code " + std::to_string(code);
    else if (FKeyEvents != (expected.Handled ? 1 : 0))
        FKeyProblem = "OnKeyDown raised " + std::to_string(FKeyEvents) + " times";

    // A key left unconsumed types its character next, as the class library
    // delivers it.
    const bool typesLetter = key == VK_A || key == VK_C || key == VK_V || key == VK_X;
    if (typesLetter || key == VK_SPACE) {
        // VK_A to VK_X equal the capital letters' codes, so with Shift the capital is typed and
        // without it the small letter: VK_C alone types 'c'.
        const std::string character(1, key == VK_SPACE ? ' ' : char(withShift ? key : key - 'A' + 'a'));
        // The memo gets the character only if it left the key code, and the model types it only if
        // its key was not consumed; when these disagree, FKeyProblem already names it.
        if (code != 0) {
            TUTF8Char typed = character;
            FMemo->UTF8KeyPress(typed);
            description += ", types " + character;
        }
        if (!expected.Consumed)
            FModel.Type(character);
    }
}

void TMemoScript::Character(const std::string& character)
{
    // A typed character is a VK_PACKET key followed by its key press on both sides; the model's
    // key result is not checked.
    std::uint16_t key = VK_PACKET;
    FMemo->KeyDown(key, {});
    FModel.Key(VK_PACKET, {});
    TUTF8Char typed = character;
    FMemo->UTF8KeyPress(typed);
    FModel.Type(character);
}

void TMemoScript::Mouse(TByteSource& bytes, std::string& description)
{
    // Anywhere within two cells around the memo.
    const int marginX = 2 * std::max(FMemo->XStep(), 1);
    // The y range is capped at 255 values, running from -marginY to at most 254 - marginY.
    const int marginY = 2 * std::max(FMemo->YStep(), 1);
    const auto x = [&] { return bytes.Below(FMemo->Width() + 2 * marginX) - marginX; };
    const auto y = [&] { return bytes.Below(std::min(FMemo->Height() + 2 * marginY, 255)) - marginY; };
    std::ostringstream out;
    // One step in four is a move with no button down.
    if (bytes.Below(4) == 0) {
        const int px = x(), py = y();
        out << "move to (" << px << ", " << py << ")";
        FMemo->MouseMove({}, px, py);
        FModel.Move(false, px, py);
        description = out.str();
        return;
    }
    // One press in four holds Shift and extends the selection.
    const bool extend = bytes.Below(4) == 0;
    int px = x(), py = y();
    out << (extend ? "Shift+press" : "press") << " at (" << px << ", " << py << ")";
    FMemo->MouseDown(mbLeft, extend ? ssLeft | ssShift : TShiftState(ssLeft), px, py);
    FModel.Press(px, py, extend);
    for (int moves = bytes.Below(4); moves > 0; --moves) {
        px = x();
        py = y();
        out << ", drag to (" << px << ", " << py << ")";
        FMemo->MouseMove(ssLeft, px, py);
        FModel.Move(true, px, py);
    }
    // A hand may let go elsewhere than the last move reported, or not yet.
    const int release = bytes.Below(4);
    // 0 leaves the button down into later steps, 1 releases at a new point, and 2 and 3 release
    // where the last press or drag stood.
    if (release == 0)
        return void(description = out.str());
    if (release == 1) {
        px = x();
        py = y();
    }
    out << ", release at (" << px << ", " << py << ")";
    FMemo->MouseUp(mbLeft, {}, px, py);
    FModel.Release(px, py);
    description = out.str();
}

std::string TMemoScript::CheckSelection()
{
    const TVCursor& c = FMemo->FText->VCursor;
    // The cursor and view are checked even without a shown selection.
    if (c.X < 1 || c.Y < 1 || c.WX < 1 || c.WY < 1)
        return "cursor or view left of column 1 or above line 1";
    if (!c.SelPres)
        return {};
    // SelXStart and SelXEnd may be 0; start and end must be in text order.
    if (c.SelYStart < 1 || c.SelXStart < 0 || c.SelXEnd < 0)
        return "selection outside the text's lines and columns";
    if (c.SelYStart > c.SelYEnd || (c.SelYStart == c.SelYEnd && c.SelXStart > c.SelXEnd))
        return "selection out of order";
    if (!FMemo->ContextExists())
        return {};
    TVText& text = *FMemo->FText;
    const std::int32_t context = FMemo->LinesContext();
    // What the paint shows selected on each visible line.
    const std::int64_t lastShown = std::min<std::int64_t>(std::int64_t(c.WY) + FMemo->ClHeight() - 1, text.Count(context));
    for (std::int64_t line = c.WY; line <= lastShown; ++line) {
        const std::int32_t length = text.LineLen(context, std::int32_t(line - 1));
        const auto [first, last] = PaintedColumns(c, line, length);
        const TVColumnRange painted = SelectedColumns(c, std::int32_t(line));
        // The memo's SelectedColumns is clamped to the line's characters in the same way that
        // PaintedColumns clamps its own.
        const std::int64_t paintedFirst = std::max<std::int64_t>(painted.First, 1);
        const std::int64_t paintedLast = std::min<std::int64_t>(painted.Last, length);
        // Two empty ranges match whatever their bounds, such as {1, 0} and {5, 3}.
        const bool bothEmpty = first > last && paintedFirst > paintedLast;
        if (!bothEmpty && (first != paintedFirst || last != paintedLast))
            return "line " + std::to_string(line) + " paints columns " + std::to_string(paintedFirst) + " to "
                + std::to_string(paintedLast) + " selected instead of " + std::to_string(first) + " to "
                + std::to_string(last);
    }
    // A copy through the memo's editor must give PaintedText exactly, and nothing where
    // PaintedText gives nothing.
    const auto copied = TVMemoEditor(text, context).SelectionText();
    const auto painted = PaintedText(text, context, c);
    if (copied != painted)
        return "a copy gives " + (copied ? Visible(*copied) : "nothing") + ", the paint shows "
            + (painted ? Visible(*painted) : "nothing");
    return {};
}

std::string TMemoScript::Check()
{
    // A key mismatch is reported first, then the selection, then the store, then the cursor,
    // insert mode and clipboard; the first difference ends the check.
    if (!FKeyProblem.empty())
        return FKeyProblem;
    const std::string selection = CheckSelection();
    if (!selection.empty())
        return selection;
    TVText& memo = *FMemo->FText;
    // A switch to the missing context must not make the memo create it.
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
            // StrLen must equal the line's character count, and TextWidth the longest of these
            // below.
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
    if (memo.VCursor != FModel.Cursor())
        return "cursor or selection differ from the model's";
    if (FMemo->InsMode() != FModel.InsMode)
        return "insert mode differs from the model's";
    const std::string clipboard = Clipboard().AsText();
    if (clipboard != FModel.Clipboard)
        return "clipboard " + Visible(clipboard) + " instead of " + Visible(FModel.Clipboard);
    return {};
}
