#include "vmemotextunit.h"

#include "StoreIfChanged.h"

TVMemoText::TVMemoText(TComponent* owner) : TVShapedPanel(owner, NegativeRadii::Accept)
{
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
    if (c.X >= c.WX + FGrid.ClWidth)
        c.WX = c.X - FGrid.ClWidth + 1;
    if (c.Y < c.WY)
        c.WY = c.Y;
    if (c.Y >= c.WY + FGrid.ClHeight)
        c.WY = c.Y - FGrid.ClHeight + 1;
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
    if (!ContextExists())
        return;
    const TVMemoLook look = Look();
    FGrid = TVMemoPainter(Canvas(), look, Width(), Height()).Paint(*FText, FLinesContext);
}
