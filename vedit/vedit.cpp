/*
 * Draws and drives a single-line edit on a shaped panel: keyboard, mouse and input-method events
 * become TVEditText operations on FEditText, most of them inside a TAccessibleChangeNotice built
 * before the change, followed by a repaint and updateMicroFocus. Painting places the text by
 * alignment and offsets (PlaceText), scrolls it in editor mode so the cursor stays in view
 * (FirstVisibleCharacter), and records the first drawn character in FirstDrawn, which HitTest
 * reads to map a mouse x back to a character. An input-method composition is never stored in
 * FEditText; Shown builds a copy with it inserted for painting and for the cursor rectangle.
 * Handlers that call the owner's procedures use TDestroyGuard and stop if the control was freed.
 */
#include "vedit.h"

#include <QInputMethodEvent>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

#include "AccessibleFactory.h"
#include "ClampedMath.h"
#include "StoreIfChanged.h"
#include "TClipboard.h"
#include "TAccessibleChangeNotice.h"
#include "TDestroyGuard.h"
#include "TVEditAccessible.h"
#include "UTF8.h"
#include "VirtualKeys.h"

namespace {

// Byte offsets of the characters of `text`: element i is where character
// i + 1 starts, and the last element is text.size().
std::vector<std::size_t> CharacterOffsets(std::string_view text)
{
    std::vector<std::size_t> offsets;
    // Each character takes at least one byte, so size() + 1 elements always suffice; "aé", with é
    // in two bytes, gives {0, 1, 3}.
    offsets.reserve(text.size() + 1);
    for (std::size_t at = 0; at < text.size(); at += UTF8CharacterLength(text.substr(at)))
        offsets.push_back(at);
    offsets.push_back(text.size());
    return offsets;
}

std::string_view CharacterAt(std::string_view text, std::size_t at)
{
    return text.substr(at, UTF8CharacterLength(text.substr(at)));
}

} // namespace

TVEdit::TVEdit(TComponent* owner) : TVShapedPanel(owner, NegativeRadii::Accept), FTextFont(new TFont(this))
{
    InstallAccessibleFactory<TVEdit, TVEditAccessible>();
    if (auto* parent = qobject_cast<QWidget*>(owner))
        SetParent(parent);
    SetBounds(Left(), Top(), 170, 30);
    SetBevelOuter(bvNone);
    // The text font starts from the canvas font and then overrides name, size and style; PlaceText
    // copies it onto the canvas before measuring.
    FTextFont->Assign(Canvas().Font());
    FTextFont->SetName(QStringLiteral("Courier New"));
    FTextFont->SetSize(14);
    FTextFont->SetStyle(fsBold);
    FEditText.FText = "Sample Text";
    setAttribute(Qt::WA_InputMethodEnabled);
    // The form description and the property grids change the font's
    // attributes one by one.
    connect(FTextFont, &TFont::Changed, this, &TVEdit::Invalidate);
}

void TVEdit::SetColorLeave(TGraphicsColor value)
{
    // StoreIfChanged reports whether the value differed, so an unchanged setting causes no
    // repaint; the setters below follow the same pattern.
    if (StoreIfChanged(FLeaveColor, value))
        Invalidate();
}

void TVEdit::SetColorEnter(TGraphicsColor value)
{
    if (StoreIfChanged(FEnterColor, value))
        Invalidate();
}

void TVEdit::SetColorCursor(TGraphicsColor value)
{
    if (StoreIfChanged(FCursorColor, value))
        Invalidate();
}

void TVEdit::SetColorSelection(TGraphicsColor value)
{
    if (StoreIfChanged(FSelectionColor, value))
        Invalidate();
}

void TVEdit::SetColorEditor(TGraphicsColor value)
{
    if (StoreIfChanged(FEditorColor, value))
        Invalidate();
}

void TVEdit::SetColorHL(bool value)
{
    if (StoreIfChanged(FHighlight, value))
        Invalidate();
}

void TVEdit::SetFont(TFont* value)
{
    // A null font or the edit's own font is ignored; otherwise only the attributes are copied,
    // into the FTextFont the edit keeps.
    if (!value || value == FTextFont)
        return;
    FTextFont->Assign(*value);
    Invalidate();
}

QString TVEdit::GetText() const
{
    // Without blanks at either end, which also drops the trailing cursor space; a blank text reads
    // as an empty string.
    return QString::fromStdString(FEditText.Trimmed());
}

void TVEdit::SetText(const QString& value)
{
    std::string text = value.toStdString();
    // Compared with the stored text, cursor space included, so the same text again does nothing
    // and sends no accessible events.
    if (text == FEditText.FText)
        return;
    const TAccessibleChangeNotice<TVEditAccessible> notice(*this);
    FEditText.Replace(std::move(text));
    Invalidate();
}

void TVEdit::SetHAlign(TVLHAlign value)
{
    if (StoreIfChanged(FHAlign, value))
        Invalidate();
}

void TVEdit::SetVAlign(TVLVAlign value)
{
    if (StoreIfChanged(FVAlign, value))
        Invalidate();
}

void TVEdit::SetOfsY(int value)
{
    if (StoreIfChanged(FOfsY, value))
        Invalidate();
}

void TVEdit::SetOfsX(int value)
{
    if (StoreIfChanged(FOfsX, value))
        Invalidate();
}

void TVEdit::SetEditorMode(bool value)
{
    if (StoreIfChanged(FEditorMode, value))
        Invalidate();
}

void TVEdit::GetOutParam(int& Lft, int& Tp, int& Wdt, int& Hgt)
{
    // With no limit the whole text is measured and Wdt is exact.
    GetOutParam(Lft, Tp, Wdt, Hgt, std::numeric_limits<int>::max());
}

void TVEdit::GetOutParam(int& Lft, int& Tp, int& Wdt, int& Hgt, int enough)
{
    PlaceText(FEditText.FText, Lft, Tp, Wdt, Hgt, enough);
}

void TVEdit::PlaceText(std::string_view text, int& Lft, int& Tp, int& Wdt, int& Hgt, int enough)
{
    TCanvas& canvas = Canvas();
    canvas.Font().Assign(*FTextFont);
    // A width above enough is only known to exceed it.
    Wdt = TextWidthUpTo(text, enough);
    Hgt = canvas.TextHeight(text);
    std::int64_t left = FOfsX;
    switch (FHAlign) {
    case vlHLeft:
        break;
    case vlHCenter:
        // In 64 bits so large widths cannot overflow; width 170, text width 100, OfsX 0 and
        // centred give 35.
        left = (std::int64_t(Width()) - Wdt) / 2 + FOfsX;
        break;
    case vlHRight:
        left = std::int64_t(FOfsX) + Width() - Wdt;
        break;
    }
    // A start left of the control falls back to OfsX, so text wider than the control starts at its
    // offset whatever the alignment.
    Lft = left < 0 ? FOfsX : ClampToInt(left);
    std::int64_t top = FOfsY;
    switch (FVAlign) {
    case vlVTop:
        break;
    case vlVCenter:
        top = (std::int64_t(Height()) - Hgt) / 2 + FOfsY;
        break;
    case vlVBottom:
        top = std::int64_t(FOfsY) + Height() - Hgt;
        break;
    }
    // The top may stay negative or beyond the height; Paint checks for that.
    Tp = ClampToInt(top);
}

int TVEdit::TextWidthUpTo(std::string_view text, int enough)
{
    // Measuring costs in proportion to the length: take ever longer leading
    // stretches until one is too wide or the whole text is measured.
    for (std::int32_t characters = 64;; characters *= 4) {
        // The index of character characters + 1 ends the first `characters` characters; beyond the
        // text it is clamped to its size, which also ends the loop. Stretches grow 64, 256, 1024
        // characters and so on.
        const std::size_t end = std::min(UTF8CharToByteIndex(text, characters + 1), text.size());
        const int width = Canvas().TextWidth(text.substr(0, end));
        if (width > enough || end == text.size())
            return width;
    }
}

int TVEdit::WidthPlacedLikeAnyWider() const
{
    // Centred, (width - Wdt) div 2 + OfsX is then negative, and so is
    // right-aligned, OfsX + width - Wdt: both fall back to OfsX.
    return ClampToInt(std::int64_t(Width()) + 2 * std::abs(std::int64_t(FOfsX)) + 2);
}

std::int32_t TVEdit::FirstVisibleCharacter(const TVEditText& shown, int textWidth)
{
    // Outside editor mode, or when the text fits, drawing starts at the first character.
    if (!FEditorMode || textWidth <= Width())
        return 1;
    const std::string_view text = shown.FText;
    const std::vector<std::size_t> offsets = CharacterOffsets(text);
    const std::int32_t length = std::int32_t(offsets.size()) - 1;
    // A cursor past the end has no character to keep in view.
    const std::int32_t last = std::min(shown.CursorX, length);
    // Besides the stretch ending with the cursor's character, room for that character's width is
    // kept.
    const int cursorWidth = shown.CursorX <= length ? Canvas().TextWidth(CharacterAt(text, offsets[last - 1])) : 0;
    const auto fits = [&](std::int32_t first) {
        const std::size_t begin = offsets[first - 1];
        return Canvas().TextWidth(text.substr(begin, offsets[last] - begin)) <= Width() - cursorWidth;
    };
    // The stretch before the cursor grows wider the earlier it starts: gallop
    // back from the cursor to a start that is too wide, then halve the gap.
    // The cursor's own character always counts as fitting, so a character
    // wider than the control cannot stall the search.
    std::int32_t fitting = last;
    // tooWide 0 means no start has been found too wide yet. With the cursor on 20 the probes are
    // 19, 18, 16 and 12; if 12 is too wide and 16 fits, halving tests 14, then 13 or 15. If
    // character 1 fits, the gallop stops there and the halving is skipped.
    std::int32_t tooWide = 0;
    for (std::int32_t step = 1; tooWide == 0 && fitting > 1; step *= 2) {
        const std::int32_t probe = std::max(last - step, 1);
        if (fits(probe))
            fitting = probe;
        else
            tooWide = probe;
    }
    while (fitting - tooWide > 1 && tooWide > 0) {
        const std::int32_t middle = tooWide + (fitting - tooWide) / 2;
        if (fits(middle))
            fitting = middle;
        else
            tooWide = middle;
    }
    return fitting;
}

void TVEdit::Paint()
{
    BuildShapeIfStale();

    TCanvas& canvas = Canvas();
    const TGraphicsColor background = FEnter ? FEnterColor : FLeaveColor;
    canvas.Brush.Color = background;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(0, 0, Width(), Height());
    // Reset before the blank check, so HitTest on a blank edit starts from character 1.
    FirstDrawn = 1;
    std::optional<TVEditText> composed;
    // composed holds the copy with the composition while one is active; shown refers to it or to
    // FEditText.
    const TVEditText& shown = Shown(composed);
    // A blank edit shows only its background, in editor mode too.
    if (shown.IsBlank())
        return;

    int lft = 0, tp = 0, wdt = 0, hgt = 0;
    // The limit is enough for placing the text and for FirstVisibleCharacter's comparison with the
    // width.
    PlaceText(shown.FText, lft, tp, wdt, hgt, WidthPlacedLikeAnyWider());
    FirstDrawn = FirstVisibleCharacter(shown, wdt);
    // A row wholly above or below the control shows nothing; its far-off
    // pixel positions go no further.
    if (tp >= Height() || std::int64_t(tp) + hgt <= 0)
        return;

    const std::int32_t compositionStart = CompositionStart();
    const bool cursorShown = !FComposition.Active() || FComposition.CursorVisible();
    const std::string_view text = shown.FText;
    std::size_t at = UTF8CharToByteIndex(text, FirstDrawn);
    int x = lft;
    for (std::int32_t index = FirstDrawn; at < text.size(); ++index) {
        const std::string_view character = CharacterAt(text, at);
        const int width = canvas.TextWidth(character);
        // Only whole characters, ending left of the right edge.
        if (x >= Width() - width)
            break;
        // The composed characters are underlined, in the colours the input
        // method may give them.
        const std::int32_t inComposition = index - compositionStart;
        const TComposition::TSegment* segment = nullptr;
        // Composition characters count from CompositionStart; where segments overlap, the last
        // listed wins.
        if (FComposition.Active() && inComposition >= 0 && inComposition < FComposition.Length())
            for (const TComposition::TSegment& s : FComposition.Segments())
                if (inComposition >= s.Start && inComposition < s.Start + s.Length)
                    segment = &s;
        if (FComposition.Active()) {
            // Only while composing is the font changed per character; otherwise the canvas keeps
            // the font PlaceText assigned.
            canvas.Font().SetStyle(segment ? FTextFont->Style() | fsUnderline : FTextFont->Style());
            canvas.Font().SetColor(segment && segment->Fore ? *segment->Fore : FTextFont->Color());
        }
        // Brush priority: the visible cursor in editor mode, a segment's own background, the plain
        // background outside editor mode, the selection outside segments, then the editor colour.
        if (FEditorMode && cursorShown && index == shown.CursorX)
            canvas.Brush.Color = FCursorColor;
        else if (segment && segment->Back)
            canvas.Brush.Color = *segment->Back;
        else if (!FEditorMode)
            canvas.Brush.Color = background;
        else if (!segment && shown.FSelection && index >= shown.SelStart && index <= shown.SelEnd)
            canvas.Brush.Color = FSelectionColor;
        else
            canvas.Brush.Color = FEditorColor;
        canvas.TextOut(x, tp, character);
        x += width;
        at += character.size();
    }
}

std::int32_t TVEdit::CompositionStart() const
{
    // Typed into a blank text, a character starts the text anew.
    if (FEditText.IsBlank())
        return 1;
    // The upper bound lets a composition start just after the last character.
    return std::clamp(FEditText.CursorX, 1, FEditText.Length() + 1);
}

const TVEditText& TVEdit::Shown(std::optional<TVEditText>& composed) const
{
    if (!FComposition.Active())
        return FEditText;
    TVEditText& shown = composed.emplace(FEditText);
    const std::int32_t start = CompositionStart();
    const std::int32_t length = FComposition.Length();
    // Into a blank text the composition goes before one space, as Type builds typed text followed
    // by the cursor space.
    if (FEditText.IsBlank())
        shown.FText = " ";
    UTF8Insert(FComposition.Characters(0, length), shown.FText, start);
    // "abc" with the cursor on 2 and composition "xy" with cursor index 2 shows "axybc" with the
    // cursor on 4.
    shown.CursorX = start + FComposition.CursorIndex();
    // The selected characters after the composition move along with it.
    if (shown.SelStart >= start)
        shown.SelStart += length;
    if (shown.SelEnd >= start)
        shown.SelEnd += length;
    return shown;
}

// The cursor's cell for the input method, found by summing character widths from the first visible
// character as Paint does.
QRect TVEdit::CursorCell()
{
    std::optional<TVEditText> composed;
    const TVEditText& shown = Shown(composed);
    int lft = 0, tp = 0, wdt = 0, hgt = 0;
    PlaceText(shown.FText, lft, tp, wdt, hgt, WidthPlacedLikeAnyWider());
    const std::int32_t first = FirstVisibleCharacter(shown, wdt);
    const std::string_view text = shown.FText;
    std::size_t at = UTF8CharToByteIndex(text, first);
    // Character by character, as painted; past the right edge nothing shows.
    std::int64_t x = lft;
    for (std::int32_t index = first; index < shown.CursorX && at < text.size() && x < Width(); ++index) {
        const std::string_view character = CharacterAt(text, at);
        x += Canvas().TextWidth(character);
        at += character.size();
    }
    // Past the text the cell is one space wide, and its left edge is held at the control's right
    // edge.
    const std::string_view character = at < text.size() ? CharacterAt(text, at) : std::string_view(" ");
    return QRect(ClampToInt(std::min<std::int64_t>(x, Width())), tp, Canvas().TextWidth(character), hgt);
}

TVEdit::THit TVEdit::HitTest(int x)
{
    int lft = 0, tp = 0, wdt = 0, hgt = 0;
    GetOutParam(lft, tp, wdt, hgt, WidthPlacedLikeAnyWider());
    const std::string_view text = FEditText.FText;
    const std::int32_t length = UTF8Length(text);
    // Walk the characters where the last paint put them: from the first one
    // it drew, at the text's origin.
    const std::int32_t first = FirstDrawn <= length ? FirstDrawn : 1;
    std::size_t at = UTF8CharToByteIndex(text, first);

    // Positions from the origin, which may lie as far off as the numbers go.
    const std::int64_t origin = lft;
    THit hit;
    // Only as much is measured as decides whether x lies past the text; there the hit is the last
    // character, normally the cursor space, with OnCharacter left as THit starts.
    if (x > origin + TextWidthUpTo(text.substr(at), ClampToInt(std::max<std::int64_t>(x - origin, 0))))
        hit.Index = length;
    std::int64_t left = origin;
    for (std::int32_t index = first; at < text.size() && left <= x; ++index) {
        const std::string_view character = CharacterAt(text, at);
        const int width = Canvas().TextWidth(character);
        // Both ends belong to the span, so on a boundary the right-hand
        // character wins.
        if (x >= left && x <= left + width)
            hit = {index, true};
        left += width;
        at += character.size();
    }
    return hit;
}

std::int32_t TVEdit::FirstShown()
{
    std::optional<TVEditText> composed;
    const TVEditText& shown = Shown(composed);
    // As Paint decides it, without drawing: a blank text starts at 1.
    if (shown.IsBlank())
        return 1;
    int lft = 0, tp = 0, wdt = 0, hgt = 0;
    PlaceText(shown.FText, lft, tp, wdt, hgt, WidthPlacedLikeAnyWider());
    return FirstVisibleCharacter(shown, wdt);
}

bool TVEdit::EndComposition()
{
    const bool composing = FComposition.Active();
    // When FinishComposition refuses, the calling event is dropped.
    if (!FinishComposition(FComposition))
        return false;
    // The text shown loses the composition, so HitTest needs the scroll that now applies.
    if (composing)
        FirstDrawn = FirstShown();
    return true;
}

void TVEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    const TAccessibleChangeNotice<TVEditAccessible> notice(*this);
    if (!EndComposition())
        return;
    // A click enters editor mode, which turns on the cursor, selection colours and scrolling.
    FEditorMode = true;
    SetFocus();
    if (button == mbLeft)
        LeftMouseDown = true;
    const THit hit = HitTest(x);
    FEditText.Press(hit.Index, hit.OnCharacter);
    Invalidate();
    // updateMicroFocus lets the input method query the cursor rectangle and positions again.
    updateMicroFocus();
    TVShapedPanel::MouseDown(button, shift, x, y);
}

void TVEdit::MouseMove(TShiftState shift, int x, int y)
{
    // Only a drag: the move event reaches its handlers only then.
    if (!LeftMouseDown)
        return;
    const TAccessibleChangeNotice<TVEditAccessible> notice(*this);
    FEditText.DragTo(HitTest(x).Index);
    Invalidate();
    updateMicroFocus();
    TVShapedPanel::MouseMove(shift, x, y);
}

void TVEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    // Ends a drag; MouseMove ignores moves from here on.
    LeftMouseDown = false;
    Invalidate();
    TVShapedPanel::MouseUp(button, shift, x, y);
}

void TVEdit::MouseEnter()
{
    // The hover colour is set only with highlighting on; leaving always clears it.
    if (FHighlight)
        FEnter = true;
    Invalidate();
    // MouseEnterProc may free the control; the base handler then does not run.
    const TDestroyGuard guard(this);
    MouseEnterProc(this);
    if (!guard.Destroyed())
        TVShapedPanel::MouseEnter();
}

void TVEdit::MouseLeave()
{
    FEnter = false;
    Invalidate();
    const TDestroyGuard guard(this);
    MouseLeaveProc(this);
    if (!guard.Destroyed())
        TVShapedPanel::MouseLeave();
}

void TVEdit::DoExit()
{
    // The input method has had what it composed committed or dropped.
    const bool composing = FComposition.Active();
    // Leaving editor mode also makes the next paint start from the first character, unscrolled.
    FComposition.Clear();
    FEditorMode = false;
    if (composing)
        FirstDrawn = FirstShown();
    Invalidate();
    TVShapedPanel::DoExit();
}

void TVEdit::CopySelection()
{
    Clipboard().SetAsText(FEditText.SelectedText());
}

void TVEdit::EndEditing()
{
    FEditorMode = false;
    TextChangeProc(this);
}

void TVEdit::KeyDown(std::uint16_t& key, TShiftState shift)
{
    const TAccessibleChangeNotice<TVEditAccessible> notice(*this);
    if (!EndComposition())
        return;
    // An empty text (set so from outside) takes no keys at all until a
    // character is typed.
    if (FEditText.FText.empty())
        return;
    const bool ctrl = shift.testFlag(ssCtrl);
    const bool shifted = shift.testFlag(ssShift);
    const TDestroyGuard guard(this);
    bool consumed = true;
    switch (key) {
    case VK_BACK:
        FEditText.Backspace();
        break;
    case VK_RETURN:
    case VK_ESCAPE:
        EndEditing();
        break;
    case VK_PRIOR:
    case VK_NEXT:
    // Page and vertical keys are consumed without effect.
    case VK_UP:
    case VK_DOWN:
        break;
    case VK_END:
        FEditText.End();
        break;
    case VK_HOME:
        FEditText.Home();
        break;
    case VK_LEFT:
        if (shifted)
            FEditText.SelectLeft();
        else
            FEditText.Left();
        break;
    case VK_RIGHT:
        // Shift+Right is left unconsumed.
        consumed = !shifted;
        if (shifted)
            FEditText.SelectRight();
        else
            FEditText.Right();
        break;
    case VK_INSERT:
        // Shift+Insert pastes, Ctrl+Insert copies only with a selection, and any other Insert,
        // Ctrl without a selection included, toggles insert and overwrite.
        if (shifted)
            FEditText.Paste(Clipboard().AsText());
        else if (ctrl && FEditText.FSelection)
            CopySelection();
        else
            FEditText.Mode_Insert = !FEditText.Mode_Insert;
        break;
    case VK_DELETE:
        FEditText.Delete();
        break;
    case VK_A:
        consumed = ctrl;
        if (ctrl)
            FEditText.SelectAll();
        break;
    case VK_C:
        // Without a selection Ctrl+C and Ctrl+X stay unconsumed and change nothing.
        consumed = ctrl && FEditText.FSelection;
        if (consumed)
            CopySelection();
        break;
    case VK_V:
        consumed = ctrl;
        if (ctrl)
            FEditText.Paste(Clipboard().AsText());
        break;
    case VK_X:
        consumed = ctrl && FEditText.FSelection;
        if (consumed) {
            CopySelection();
            FEditText.DeleteSelection();
        }
        break;
    default:
        consumed = false;
        break;
    }
    if (consumed)
        key = 0;
    // Enter and Escape report the text, and the report may free the edit.
    if (guard.Destroyed())
        return;
    Invalidate();
    updateMicroFocus();
    TVShapedPanel::KeyDown(key, shift);
}

void TVEdit::KeyUp(std::uint16_t& key, TShiftState shift)
{
    const TDestroyGuard guard(this);
    // Runs after every key release, whatever the key did.
    CurrTextChangeProc(this);
    if (!guard.Destroyed())
        TVShapedPanel::KeyUp(key, shift);
}

void TVEdit::UTF8KeyPress(TUTF8Char& utf8Key)
{
    const TAccessibleChangeNotice<TVEditAccessible> notice(*this);
    // Nothing changed, as for a control character or a space into a blank text: no repaint and no
    // base handler.
    if (!FEditText.Type(utf8Key))
        return;
    Invalidate();
    updateMicroFocus();
    TVShapedPanel::UTF8KeyPress(utf8Key);
}

void TVEdit::inputMethodEvent(QInputMethodEvent* event)
{
    event->accept();
    // The replacement range is relative to the cursor; zero start and length mean none.
    if (event->replacementStart() != 0 || event->replacementLength() > 0)
        ReplaceAroundCursor(event->replacementStart(), event->replacementLength());
    // When TypeText fails, the new preedit is not taken.
    if (!TypeText(event->commitString()))
        return;
    const bool composing = FComposition.Active();
    FComposition.Take(*event);
    if (composing && !FComposition.Active())
        FirstDrawn = FirstShown();
    Invalidate();
    updateMicroFocus();
}

TVEdit::TInputPositions TVEdit::InputPositions() const
{
    const std::int32_t length = FEditText.Length();
    TInputPositions at;
    // Input-method positions lie between characters from 0: the cursor on character 3 is position
    // 2.
    at.Cursor = std::clamp(FEditText.CursorX - 1, 0, length);
    at.Anchor = at.Cursor;
    if (FEditText.FSelection) {
        const std::int32_t first = std::clamp(FEditText.SelStart - 1, 0, length);
        const std::int32_t end = std::clamp(FEditText.SelEnd, 0, length);
        // Selection 3..5 with the cursor on 6 gives cursor 5 and anchor 2; with the cursor on 3,
        // cursor 2 and anchor 5.
        const bool atStart = FEditText.CursorX <= FEditText.SelStart;
        at.Cursor = atStart ? first : end;
        at.Anchor = atStart ? end : first;
    }
    return at;
}

void TVEdit::ReplaceAroundCursor(int start, int length)
{
    const QString text = QString::fromStdString(FEditText.FText);
    const qsizetype cursor = UnitsOfCharacters(text, InputPositions().Cursor);
    // The range is taken in the QString's units around the cursor, clamped into the text, then
    // turned back into 1-based characters.
    const qsizetype from = std::clamp<qsizetype>(cursor + start, 0, text.size());
    const qsizetype to = std::clamp<qsizetype>(from + qsizetype(std::max(length, 0)), from, text.size());
    const std::int32_t first = CharactersInUnits(text, from) + 1;
    const std::int32_t count = CharactersInUnits(text, to) + 1 - first;
    // An empty range at the cursor changes nothing; an empty range elsewhere still moves the
    // cursor there.
    if (count == 0 && start == 0)
        return;
    FEditText.FSelection = false;
    FEditText.CursorX = first;
    if (count > 0) {
        // The range becomes a selection so that DeleteSelection removes it and leaves the cursor
        // where it began.
        FEditText.SelStart = first;
        FEditText.SelEnd = first + count - 1;
        FEditText.FSelection = true;
        FEditText.DeleteSelection();
    }
}

QVariant TVEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImFont:
        return FTextFont->ToQFont();
    case Qt::ImCursorRectangle:
        // CursorCell measures on the canvas and is not const.
        return const_cast<TVEdit*>(this)->CursorCell();
    case Qt::ImSurroundingText:
        return QString::fromStdString(FEditText.FText);
    case Qt::ImCursorPosition:
        // Given in the QString's units, as the surrounding text is.
        return UnitsOfCharacters(QString::fromStdString(FEditText.FText), InputPositions().Cursor);
    case Qt::ImAnchorPosition:
        return UnitsOfCharacters(QString::fromStdString(FEditText.FText), InputPositions().Anchor);
    case Qt::ImCurrentSelection:
        return QString::fromStdString(FEditText.SelectedText());
    default:
        return TVShapedPanel::inputMethodQuery(query);
    }
}
