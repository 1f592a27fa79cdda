#include "vmemotextunit.h"

#include <QInputMethodEvent>

#include <algorithm>

#include "AccessibleFactory.h"
#include "ClampedMath.h"
#include "StoreIfChanged.h"
#include "TDestroyGuard.h"
#include "TVMemoAccessible.h"
#include "TVMemoChangeNotice.h"
#include "VMemoClipboard.h"
#include "VMemoInputMethod.h"
#include "VMemoKeyMap.h"
#include "VMemoPreeditPainter.h"
#include "VMemoRepaintRows.h"
#include "VMemoSelectionRules.h"

TVMemoText::TVMemoText(TComponent* owner) : TVShapedPanel(owner, NegativeRadii::Accept)
{
    InstallAccessibleFactory<TVMemoText, TVMemoAccessible>();
    SetBounds(Left(), Top(), 250, 250);
    SetBevelInner(bvNone);
    SetBevelOuter(bvNone);
    SetBorderWidth(0);
    SetBorderStyle(bsNone);

    // The fonts keep the default size until FontSize is assigned.
    for (int type = 0; type < TokenTypes; ++type) {
        TFont* font = new TFont(this);
        font->SetName(QStringLiteral("Courier new"));
        font->SetStyle(fsBold);
        font->SetColor(ColArr[std::size_t(type)]);
        FStyleFont[std::size_t(type)] = font;
    }
    SetColor(clBlack);
    setAttribute(Qt::WA_InputMethodEnabled);

    NewText();
    // The store has just loaded its default parser; the still empty name
    // unloads it again, so a memo has no parser until ParserDll is set.
    FText->LoadParserDLL(FParserDll.toStdString());
}

TVMemoText::~TVMemoText() = default;

void TVMemoText::NewText()
{
    FText = std::make_unique<TVText>();
    FLinesContext = 0;
}

void TVMemoText::SetLinesContext(int value)
{
    if (StoreIfChanged(FLinesContext, value))
        Invalidate();
}

void TVMemoText::SetShowCursor(bool value)
{
    if (StoreIfChanged(FShowCursor, value))
        Invalidate();
}

void TVMemoText::SetCursorIColor(TGraphicsColor value)
{
    if (StoreIfChanged(FCursorIColor, value))
        Invalidate();
}

void TVMemoText::SetCursorRColor(TGraphicsColor value)
{
    if (StoreIfChanged(FCursorRColor, value))
        Invalidate();
}

void TVMemoText::SetCursorFColor(TGraphicsColor value)
{
    if (StoreIfChanged(FCursorFColor, value))
        Invalidate();
}

void TVMemoText::SetSelBColor(TGraphicsColor value)
{
    if (StoreIfChanged(FSelBColor, value))
        Invalidate();
}

void TVMemoText::SetSelFColor(TGraphicsColor value)
{
    if (StoreIfChanged(FSelFColor, value))
        Invalidate();
}

void TVMemoText::SetFontSize(int value)
{
    FFontSize = value;
    for (TFont* font : FStyleFont)
        font->SetSize(value);
    Invalidate();
}

void TVMemoText::SetParserDll(const QString& value)
{
    if (StoreIfChanged(FParserDll, value))
        FText->LoadParserDLL(FParserDll.toStdString());
}

void TVMemoText::SetInsMode(bool value)
{
    if (StoreIfChanged(FInsMode, value))
        Invalidate();
}

bool TVMemoText::ContextExists() const
{
    return FLinesContext >= 0 && FLinesContext < FText->ContextCount();
}

void TVMemoText::WinPos()
{
    TVCursor& c = FText->VCursor;
    if (c.X < c.WX)
        c.WX = c.X;
    if (c.X >= std::int64_t(c.WX) + FGrid.ClWidth)
        c.WX = ClampToInt(std::int64_t(c.X) - FGrid.ClWidth + 1);
    if (c.Y < c.WY)
        c.WY = c.Y;
    if (c.Y >= std::int64_t(c.WY) + FGrid.ClHeight)
        c.WY = ClampToInt(std::int64_t(c.Y) - FGrid.ClHeight + 1);
}

TVMemoLook TVMemoText::Look() const
{
    TVMemoLook look;
    for (std::size_t type = 0; type < FStyleFont.size(); ++type)
        look.Fonts[type] = FStyleFont[type];
    look.Background = Color();
    look.SelBack = FSelBColor;
    look.SelFore = FSelFColor;
    look.CursorBack = FInsMode ? FCursorIColor : FCursorRColor;
    look.CursorFore = FCursorFColor;
    look.ShowCursor = FShowCursor;
    return look;
}

void TVMemoText::Paint()
{
    BuildShapeIfStale();
    const TVMemoLook look = Look();
    TVMemoPainter painter(Canvas(), look, Width(), Height());
    // Without its context the memo shows no text, so the screen must not keep
    // the text it showed before; the cell grid keeps its last measure.
    if (!ContextExists()) {
        painter.PaintBackground();
        return;
    }
    if (!FComposition.Active()) {
        FGrid = painter.Paint(*FText, FLinesContext);
        return;
    }
    // The composition places the cursor, and its cells are kept free on the
    // cursor's line, so that every glyph after it, however far its ink
    // reaches, shows where the committed text will put it.
    TVMemoLook composing = look;
    composing.ShowCursor = false;
    composing.CompositionCells = FComposition.Length();
    FGrid = TVMemoPainter(Canvas(), composing, Width(), Height()).Paint(*FText, FLinesContext);
    TVMemoPreeditPainter(Canvas(), look, FGrid).Paint(*FText, FLinesContext, FComposition);
}

void TVMemoText::Selection_Delete()
{
    const TVMemoChangeNotice notice(*this);
    if (ContextExists())
        Editor().DeleteSelection();
}

void TVMemoText::GetTextSelection()
{
    if (ContextExists())
        CopySelection(Editor());
}

void TVMemoText::PasteTextSelection()
{
    const TVMemoChangeNotice notice(*this);
    if (!ContextExists())
        return;
    TVMemoEditor editor = Editor();
    PasteClipboard(editor);
}

void TVMemoText::Key_Enter()
{
    const TVMemoChangeNotice notice(*this);
    if (ContextExists())
        Editor().Enter();
}

void TVMemoText::Key_Delete()
{
    const TVMemoChangeNotice notice(*this);
    if (ContextExists())
        Editor().Delete();
}

void TVMemoText::Key_Backspace()
{
    const TVMemoChangeNotice notice(*this);
    if (ContextExists())
        Editor().Backspace();
}

void TVMemoText::KeyDown(std::uint16_t& key, TShiftState shift)
{
    const TVMemoChangeNotice notice(*this);
    if (!ContextExists() || !FinishComposition(FComposition))
        return;
    TVMemoEditor editor = Editor();
    const TVCursor before = FText->VCursor;
    const std::uint16_t pressed = key;
    if (!TVMemoKeyMap(editor, FGrid.ClHeight, FInsMode).Apply(key, shift))
        return;
    WinPos();
    // A key left to the character handler or the focus changes no text;
    // when it moved nothing either, the cursor's row is all to repaint, and
    // when it moved the view alone, as the cursor passing the right edge
    // does, what the view showed moves with it.
    TVCursor viewMoved = before;
    viewMoved.WX = FText->VCursor.WX;
    if (pressed != 0 && key == pressed && FText->VCursor == before)
        InvalidateCursorRow({});
    else if (pressed != 0 && key == pressed && FText->VCursor == viewMoved)
        RepaintMovedSideways(before.WX);
    else
        Invalidate();
    updateMicroFocus();
    TVShapedPanel::KeyDown(key, shift);
}

void TVMemoText::UTF8KeyPress(TUTF8Char& utf8Key)
{
    const TVMemoChangeNotice notice(*this);
    if (!ContextExists())
        return;
    // Without a selection to delete, typing changes the cursor's line alone
    // (the lines it may add below are empty) and does not scroll.
    const bool selected = FText->VCursor.SelPres;
    // Where the glyphs replaced reached, a repaint must clear.
    const TVInkReach before = selected ? TVInkReach{} : CursorRowReach();
    Editor().Type(utf8Key, FInsMode);
    if (selected)
        Invalidate();
    else
        InvalidateCursorRow(before);
    updateMicroFocus();
    TVShapedPanel::UTF8KeyPress(utf8Key);
}

bool TVMemoText::CursorRowShown() const
{
    const std::int64_t row = std::int64_t(FText->VCursor.Y) - FText->VCursor.WY;
    return row >= 0 && row < FGrid.ClHeight;
}

TVInkReach TVMemoText::CursorRowReach()
{
    if (!CellsMeasured() || !CursorRowShown())
        return {};
    const TVMemoLook look = Look();
    TVMemoPainter painter(Canvas(), look, Width(), Height());
    return painter.LineReach(*FText, FLinesContext, FText->VCursor.Y, FGrid, FInk);
}

void TVMemoText::InvalidateCursorRow(TVInkReach before)
{
    if (!CellsMeasured()) {
        Invalidate();
        return;
    }
    // A row off the view shows nothing of its glyphs, nor the cursor.
    if (!CursorRowShown())
        return;
    const TVMemoLook look = Look();
    TVMemoPainter painter(Canvas(), look, Width(), Height());
    const std::vector<TVInkReach> reach = painter.RowReach(*FText, FLinesContext, FGrid, FInk);
    const std::int32_t row = FText->VCursor.Y - FText->VCursor.WY;
    before.Include(reach[std::size_t(row)]);
    const TVPixelBand band = BandToRepaint(reach, row, before, FGrid.YStep, Height());
    InvalidateRect(Rect(0, band.Top, Width(), band.Bottom));
}

void TVMemoText::RepaintMovedSideways(std::int32_t fromColumn)
{
    const TVCursor& c = FText->VCursor;
    const std::int64_t shift = (std::int64_t(fromColumn) - c.WX) * FGrid.XStep;
    if (!CellsMeasured() || !ShapeBuilt() || FComposition.Active() || std::abs(shift) >= Width()) {
        Invalidate();
        return;
    }
    // Every glyph drawn with the view's first column at either place, and
    // those of the cells partly shown at both edges.
    const std::int64_t first = std::min(fromColumn, c.WX) - 1;
    const std::int64_t last = std::int64_t(std::max(fromColumn, c.WX)) + FGrid.ClWidth + 1;
    const TVColumnRange columns{ClampToInt(first), ClampToInt(last)};
    const TVMemoLook look = Look();
    TVMemoPainter painter(Canvas(), look, Width(), Height());
    const std::vector<TVRowInk> rows = painter.RowInk(*FText, FLinesContext, FGrid, FInk, columns);
    const TVSidewaysPlan plan = PlanSideways(std::int32_t(shift), WithinShape(), rows, FGrid.YStep, size());
    for (const QRect& band : plan.Moved)
        scroll(std::int32_t(shift), 0, band);
    update(plan.Repaint);
}

QRect TVMemoText::WithinShape() const
{
    const QRegion shape = mask();
    if (shape.isEmpty())
        return rect();
    // The shape's rectangle across the middle row, then the rectangles of
    // the rows above and below joined on while that makes the part larger:
    // a rounded corner takes a column or two from most rows it spans.
    const int middle = Height() / 2;
    QRect within;
    for (const QRect& part : shape)
        if (part.top() <= middle && part.bottom() >= middle && part.width() > within.width())
            within = part;
    const auto area = [](const QRect& r) { return std::int64_t(r.width()) * r.height(); };
    for (bool grown = !within.isEmpty(); grown;) {
        grown = false;
        QRect larger = within;
        for (const QRect& part : shape) {
            if (part.bottom() + 1 != within.top() && part.top() != within.bottom() + 1)
                continue;
            const int left = std::max(within.left(), part.left());
            const int right = std::min(within.right(), part.right());
            const QRect joined(QPoint(left, std::min(within.top(), part.top())),
                QPoint(right, std::max(within.bottom(), part.bottom())));
            if (right >= left && area(joined) > area(larger))
                larger = joined;
        }
        if (larger != within) {
            within = larger;
            grown = true;
        }
    }
    return within;
}

TPoint TVMemoText::TextCell(int x, int y) const
{
    const TVCursor& c = FText->VCursor;
    return {std::max(ClampToInt(std::int64_t(c.WX) + x / FGrid.XStep), 1),
        std::max(ClampToInt(std::int64_t(c.WY) + y / FGrid.YStep), 1)};
}

void TVMemoText::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    const TVMemoChangeNotice notice(*this);
    if (!ContextExists() || !CellsMeasured() || !FinishComposition(FComposition))
        return;
    SetFocus();
    const TPoint cell = TextCell(x, y);
    SelectionRules::PressAt(FText->VCursor, cell.X, cell.Y, shift.testFlag(ssShift));
    WinPos();
    Invalidate();
    updateMicroFocus();
    TVShapedPanel::MouseDown(button, shift, x, y);
}

void TVMemoText::MouseMove(TShiftState shift, int x, int y)
{
    const TVMemoChangeNotice notice(*this);
    const TDestroyGuard guard(this);
    TVShapedPanel::MouseMove(shift, x, y);
    if (guard.Destroyed() || !ContextExists() || !CellsMeasured())
        return;
    if (shift.testFlag(ssLeft)) {
        const TPoint cell = TextCell(x, y);
        SelectionRules::DragTo(FText->VCursor, cell.X, cell.Y);
        WinPos();
        updateMicroFocus();
    }
    Invalidate();
}

void TVMemoText::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    const TVMemoChangeNotice notice(*this);
    if (!ContextExists() || !CellsMeasured())
        return;
    const TPoint cell = TextCell(x, y);
    SelectionRules::ReleaseAt(FText->VCursor, cell.X, cell.Y);
    Invalidate();
    TVShapedPanel::MouseUp(button, shift, x, y);
}

bool TVMemoText::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos)
{
    const TVMemoChangeNotice notice(*this);
    if (!ContextExists())
        return false;
    // Whatever the step's sign and size, the view goes neither above line 1
    // nor further below the text than the last line at the top, unless the
    // cursor took it there: one notch of a huge step would otherwise leave
    // the next click billions of lines down, and typing there would create
    // them all.
    TVCursor& c = FText->VCursor;
    std::int64_t wy = c.WY;
    if (wheelDelta > 0) {
        if (c.WY > 1)
            wy -= FMouseWheelStep;
    } else {
        wy += FMouseWheelStep;
    }
    const std::int32_t lowest = std::max({c.WY, FText->Count(FLinesContext), 1});
    c.WY = std::int32_t(std::clamp<std::int64_t>(wy, 1, lowest));
    Invalidate();
    updateMicroFocus();
    return TVShapedPanel::DoMouseWheel(shift, wheelDelta, mousePos);
}

void TVMemoText::DoExit()
{
    if (FComposition.Active()) {
        FComposition.Clear();
        Invalidate();
    }
    TVShapedPanel::DoExit();
}

void TVMemoText::inputMethodEvent(QInputMethodEvent* event)
{
    event->accept();
    if (!ContextExists())
        return;
    if (event->replacementStart() != 0 || event->replacementLength() > 0)
        ReplaceAroundCursor(event->replacementStart(), event->replacementLength());
    if (!TypeText(event->commitString()))
        return;
    FComposition.Take(*event);
    WinPos();
    // The composition may have covered any part of the view.
    Invalidate();
    updateMicroFocus();
}

void TVMemoText::ReplaceAroundCursor(int start, int length)
{
    const TVColumnRange replaced = TVMemoInputMethod(*FText, FLinesContext, FGrid, FComposition).Replaced(start, length);
    // Nothing to delete at the cursor: it stays, beyond its line's end too.
    if (replaced.Empty() && start == 0)
        return;
    TVCursor& c = FText->VCursor;
    c.SelPres = false;
    c.X = replaced.First;
    TVMemoEditor editor = Editor();
    for (std::int32_t column = replaced.First; column <= replaced.Last; ++column)
        editor.Delete();
}

QVariant TVMemoText::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return ContextExists();
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    case Qt::ImFont:
        return FStyleFont[0]->ToQFont();
    case Qt::ImCursorRectangle:
    case Qt::ImSurroundingText:
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
    case Qt::ImCurrentSelection:
        break;
    default:
        return TVShapedPanel::inputMethodQuery(query);
    }
    if (!ContextExists())
        return {};
    const TVMemoInputMethod answers(*FText, FLinesContext, FGrid, FComposition);
    switch (query) {
    case Qt::ImCursorRectangle:
        return answers.CursorRectangle();
    case Qt::ImSurroundingText:
        return answers.SurroundingText();
    case Qt::ImCursorPosition:
        return answers.CursorPosition();
    case Qt::ImAnchorPosition:
        return answers.AnchorPosition();
    default:
        return answers.CurrentSelection();
    }
}
