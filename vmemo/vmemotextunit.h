#pragma once

#include <QString>
#include <array>
#include <memory>

#include "TFont.h"
#include "TVShapedPanel.h"
#include "VMemoPainter.h"
#include "vtext.h"

// The multi-line editor: shows one context of its own line store in a grid
// of character cells, every line token by token in the colour of its token
// type (the parser plug-in decides the colouring), with the selection in its
// own colours and a block cursor whose colour tells insert from overwrite
// mode. The view scrolls by the store's window origin (VCursor.WX, WY), which
// the scroll strips change too.
//
// Every operation on the text first checks that LinesContext names an
// existing context; otherwise it does nothing and a paint draws nothing. The
// memo never creates contexts itself.
//
// The background is the control's Color, black for a new memo.
class TVMemoText : public TVShapedPanel {
    Q_OBJECT
    Q_PROPERTY(int LinesContext READ LinesContext WRITE SetLinesContext)
    Q_PROPERTY(bool ShowCursor READ ShowCursor WRITE SetShowCursor)
    Q_PROPERTY(TGraphicsColor CursorIColor READ CursorIColor WRITE SetCursorIColor)
    Q_PROPERTY(TGraphicsColor CursorRColor READ CursorRColor WRITE SetCursorRColor)
    Q_PROPERTY(TGraphicsColor CursorFColor READ CursorFColor WRITE SetCursorFColor)
    Q_PROPERTY(TGraphicsColor SelBColor READ SelBColor WRITE SetSelBColor)
    Q_PROPERTY(TGraphicsColor SelFColor READ SelFColor WRITE SetSelFColor)
    Q_PROPERTY(int FontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(int MouseWheelStep MEMBER FMouseWheelStep)
    Q_PROPERTY(QString ParserDll READ ParserDll WRITE SetParserDll)

public:
    static constexpr int TokenTypes = 9;
    // The colour of each token type's font.
    static constexpr std::array<TGraphicsColor, TokenTypes> ColArr = {
        clWhite, clWhite, clTeal, clOlive, clGreen, clBlue, clRed, clYellow, clLime};

    // Leaves the memo without a parser until ParserDll is set.
    explicit TVMemoText(TComponent* owner);
    ~TVMemoText() override;

    int LinesContext() const { return FLinesContext; }
    // No range check: a context that does not exist makes the memo inert.
    void SetLinesContext(int value);
    bool ShowCursor() const { return FShowCursor; }
    void SetShowCursor(bool value);
    TGraphicsColor CursorIColor() const { return FCursorIColor; }
    void SetCursorIColor(TGraphicsColor value);
    TGraphicsColor CursorRColor() const { return FCursorRColor; }
    void SetCursorRColor(TGraphicsColor value);
    TGraphicsColor CursorFColor() const { return FCursorFColor; }
    void SetCursorFColor(TGraphicsColor value);
    TGraphicsColor SelBColor() const { return FSelBColor; }
    void SetSelBColor(TGraphicsColor value);
    TGraphicsColor SelFColor() const { return FSelFColor; }
    void SetSelFColor(TGraphicsColor value);
    int FontSize() const { return FFontSize; }
    // Sizes all nine text fonts, even to the size they have.
    void SetFontSize(int value);
    int MouseWheelStep() const { return FMouseWheelStep; }
    QString ParserDll() const { return FParserDll; }
    // Makes the named library the process's parser; lines already stored
    // keep their tokens. No repaint.
    void SetParserDll(const QString& value);

    // Typing inserts (true) or overwrites (false); the cursor cell shows it.
    bool InsMode() const { return FInsMode; }
    void SetInsMode(bool value);

    // The text font of a token type, 0 to 8.
    const TFont& StyleFont(int tokenType) const { return *FStyleFont[std::size_t(tokenType)]; }

    // The cell grid of the last paint that found its context; 0 before.
    int XStep() const { return FGrid.XStep; }
    int YStep() const { return FGrid.YStep; }
    int ClWidth() const { return FGrid.ClWidth; }
    int ClHeight() const { return FGrid.ClHeight; }

    // Whether LinesContext names an existing context of the store.
    bool ContextExists() const;

    // Scrolls the window of whole cells so that it holds the cursor cell.
    // Does not repaint.
    void WinPos();

    // The line store, whose VCursor holds the cursor, the selection and the
    // window origin. The owner fills it; the scroll strips scroll it.
    std::unique_ptr<TVText> FText;

protected:
    void Paint() override;

private:
    void NewText();
    TVMemoLook Look() const;

    TGraphicsColor FCursorFColor = clBlack;
    TGraphicsColor FCursorIColor = clAqua;
    TGraphicsColor FCursorRColor = clFuchsia;
    int FFontSize = 18;
    int FLinesContext = 0;
    QString FParserDll;
    TGraphicsColor FSelBColor = clYellow;
    TGraphicsColor FSelFColor = clBlack;
    int FMouseWheelStep = 2;
    bool FShowCursor = true;
    bool FInsMode = true;
    TVMemoGrid FGrid;
    std::array<TFont*, TokenTypes> FStyleFont{};
};
