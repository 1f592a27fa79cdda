#pragma once

#include <QString>
#include <array>
#include <memory>

#include "TComposition.h"
#include "TFont.h"
#include "TVShapedPanel.h"
#include "VMemoEditor.h"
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
// existing context; otherwise it does nothing and a paint shows the
// background alone. The memo never creates contexts itself.
//
// The background is the control's Color, black for a new memo.
class TVMemoText : public TVShapedPanel {
    Q_OBJECT
    Q_PROPERTY(int LinesContext READ LinesContext WRITE SetLinesContext)
    Q_PROPERTY(ClassLib::TAlign Align READ Align WRITE SetAlign)
    Q_CLASSINFO("Default Align", "alNone")
    Q_PROPERTY(TGraphicsColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool ShowCursor READ ShowCursor WRITE SetShowCursor)
    Q_PROPERTY(TGraphicsColor CursorIColor READ CursorIColor WRITE SetCursorIColor)
    Q_PROPERTY(TGraphicsColor CursorRColor READ CursorRColor WRITE SetCursorRColor)
    Q_PROPERTY(TGraphicsColor CursorFColor READ CursorFColor WRITE SetCursorFColor)
    Q_PROPERTY(TGraphicsColor SelBColor READ SelBColor WRITE SetSelBColor)
    Q_PROPERTY(TGraphicsColor SelFColor READ SelFColor WRITE SetSelFColor)
    Q_PROPERTY(int FontSize READ FontSize WRITE SetFontSize)
    Q_CLASSINFO("Range FontSize", "-6144..6144")
    Q_PROPERTY(int MouseWheelStep MEMBER FMouseWheelStep)
    Q_PROPERTY(QString ParserDll READ ParserDll WRITE SetParserDll)
    Q_PROPERTY(int AngleRoundX READ AngleRoundX WRITE SetAngleRoundX)
    Q_PROPERTY(int AngleRoundY READ AngleRoundY WRITE SetAngleRoundY)
    Q_PROPERTY(bool AngleRoundLeftTop READ AngleRoundLeftTop WRITE SetAngleRoundLeftTop)
    Q_PROPERTY(bool AngleRoundLeftBottom READ AngleRoundLeftBottom WRITE SetAngleRoundLeftBottom)
    Q_PROPERTY(bool AngleRoundRightTop READ AngleRoundRightTop WRITE SetAngleRoundRightTop)
    Q_PROPERTY(bool AngleRoundRightBottom READ AngleRoundRightBottom WRITE SetAngleRoundRightBottom)
    Q_PROPERTY(TUTF8KeyPressEvent OnUTF8KeyPress READ OnUTF8KeyPress WRITE SetOnUTF8KeyPress)
    Q_PROPERTY(TKeyEvent OnKeyDown READ OnKeyDown WRITE SetOnKeyDown)
    Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
    Q_PROPERTY(TMouseEvent OnMouseDown READ OnMouseDown WRITE SetOnMouseDown)
    Q_PROPERTY(TMouseEvent OnMouseUp READ OnMouseUp WRITE SetOnMouseUp)
    Q_PROPERTY(TMouseMoveEvent OnMouseMove READ OnMouseMove WRITE SetOnMouseMove)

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
    // Sizes all nine text fonts, even to the size they have; a size beyond
    // what a font takes (TFont::MaxHeight) gives them the largest there is.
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

    // The edits the keys and the clipboard shortcuts make, at the cursor of
    // the context shown (see TVMemoEditor). None of them repaints or scrolls.
    //
    // Deletes the selected text, if any; the cursor goes to its start.
    void Selection_Delete();
    // Copies the selection to the clipboard, each line followed by CR LF.
    void GetTextSelection();
    // Deletes the selection, then inserts the clipboard's text at the cursor.
    void PasteTextSelection();
    // Splits the line at the cursor.
    void Key_Enter();
    // Deletes the character under the cursor, or joins the next line.
    void Key_Delete();
    // Deletes the character before the cursor, or joins the line above.
    void Key_Backspace();

    // The line store, whose VCursor holds the cursor, the selection and the
    // window origin. The owner fills it; the scroll strips scroll it.
    std::unique_ptr<TVText> FText;

signals:
    // One of the memo's own handlers moved the view's origin (VCursor.WX or
    // WY) while assistive technology listens; the scroll strips bound to the
    // memo announce their new value.
    void ViewScrolled(Qt::Orientations moved);

protected:
    void Paint() override;
    // Keys: see TVMemoKeyMap. After every key but the two that do nothing
    // at all, the view scrolls to the cursor and the memo repaints.
    void KeyDown(std::uint16_t& key, TShiftState shift) override;
    // Types the character at the cursor. The view catches up with the cursor
    // at the next key.
    void UTF8KeyPress(TUTF8Char& utf8Key) override;
    // A press places the cursor and focuses the memo; with Shift it selects
    // from the cursor. A drag selects from the pressed cell to the pointer,
    // scrolling when the pointer leaves the memo; a release on the pressed
    // cell clears the selection. The mouse does nothing before the first
    // paint has measured the cells.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    // Scrolls the view MouseWheelStep lines, never above line 1 and, from
    // within the text, no further down than the last line at the top; the
    // cursor stays.
    bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
    // Leaving the memo drops what an input method was composing; the input
    // method has had it committed or dropped by then.
    void DoExit() override;

    // Text from an input method: what it commits is typed, character by
    // character, as keys type it; what it composes shows at the cursor until
    // then (see TVMemoPreeditPainter), and the view follows the cursor.
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    void NewText();
    TVMemoLook Look() const;
    TVMemoEditor Editor() { return TVMemoEditor(*FText, FLinesContext); }
    bool CellsMeasured() const { return FGrid.XStep > 0 && FGrid.YStep > 0; }
    // Whether the cursor's line lies on a whole row of the view, the only
    // rows that show text.
    bool CursorRowShown() const;
    // How far the glyphs on the cursor's row, its cell's included, reach
    // beyond the row; nothing for a row that does not show.
    TVInkReach CursorRowReach();
    // Repaints the row of cells that holds the cursor, where its glyphs and
    // those reaching `before` reach, and the rows whose glyphs reach into
    // them; everything before the first paint has measured the cells.
    void InvalidateCursorRow(TVInkReach before);
    // Repaints the view after it moved sideways from column `fromColumn`,
    // nothing else having changed: where the glyphs keep to their cells, the
    // pixels shown move with the view, and only what they cannot show is
    // painted, so that typing at the right edge does not repaint the view
    // at every key.
    void RepaintMovedSideways(std::int32_t fromColumn);
    // The largest rectangle about the view's middle row that lies wholly
    // within the window's shape, between its rounded corners.
    QRect WithinShape() const;
    // Deletes what an input method replaces around the cursor, and puts the
    // cursor where its text goes; a selection is dropped, since the input
    // method names what it replaces.
    void ReplaceAroundCursor(int start, int length);
    // The text cell under the pixel (x, y), never left of column 1 or above
    // line 1.
    TPoint TextCell(int x, int y) const;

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
    TVMemoInk FInk;
    TComposition FComposition;
    std::array<TFont*, TokenTypes> FStyleFont{};
};
