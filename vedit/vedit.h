#pragma once

#include <QString>
#include <QRect>
#include <cstdint>
#include <optional>
#include <string_view>

#include "TComposition.h"
#include "TFont.h"
#include "TVEditText.h"
#include "TVShapedPanel.h"

namespace VEditTypes {
Q_NAMESPACE
// Where the text sits in the box, before the offsets are added.
enum TVLHAlign { vlHLeft, vlHCenter, vlHRight };
Q_ENUM_NS(TVLHAlign)
enum TVLVAlign { vlVTop, vlVCenter, vlVBottom };
Q_ENUM_NS(TVLVAlign)
} // namespace VEditTypes
using namespace VEditTypes;

// A single-line text field that paints itself character by character. At
// rest it shows its text on a background that follows the pointer; a press
// puts it into editor mode, where every character sits on an editor-coloured
// cell, the cursor's on a cursor-coloured one and the selected ones on
// selection-coloured ones, and a long text scrolls to keep the cursor in
// view. The keyboard edits the text in either mode; Enter and Escape end
// editor mode and report the text.
//
// The text itself, its cursor and selection live in a TVEditText; this class
// measures, paints and maps keys and the mouse onto it.
class TVEdit : public TVShapedPanel {
    Q_OBJECT
    Q_PROPERTY(ClassLib::TAlign Align READ Align WRITE SetAlign)
    Q_CLASSINFO("Default Align", "alNone")
    Q_PROPERTY(ClassLib::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_CLASSINFO("Default Anchors", "[akTop, akLeft]")
    Q_PROPERTY(TGraphicsColor ColorLeave READ ColorLeave WRITE SetColorLeave)
    Q_PROPERTY(TGraphicsColor ColorEnter READ ColorEnter WRITE SetColorEnter)
    Q_PROPERTY(TGraphicsColor ColorCursor READ ColorCursor WRITE SetColorCursor)
    Q_PROPERTY(TGraphicsColor ColorSelection READ ColorSelection WRITE SetColorSelection)
    Q_PROPERTY(TGraphicsColor ColorEditor READ ColorEditor WRITE SetColorEditor)
    Q_PROPERTY(bool ColorHL READ ColorHL WRITE SetColorHL)
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(QString Text READ GetText WRITE SetText)
    Q_PROPERTY(VEditTypes::TVLHAlign HAlign READ HAlign WRITE SetHAlign)
    Q_PROPERTY(VEditTypes::TVLVAlign VAlign READ VAlign WRITE SetVAlign)
    Q_PROPERTY(int OfsY READ OfsY WRITE SetOfsY)
    Q_PROPERTY(int OfsX READ OfsX WRITE SetOfsX)
    Q_PROPERTY(bool ModeInsert READ ModeInsert WRITE SetModeInsert)
    Q_PROPERTY(bool EditorMode READ EditorMode WRITE SetEditorMode)
    Q_PROPERTY(int AngleRoundX READ AngleRoundX WRITE SetAngleRoundX)
    Q_PROPERTY(int AngleRoundY READ AngleRoundY WRITE SetAngleRoundY)
    Q_PROPERTY(bool AngleRoundLeftTop READ AngleRoundLeftTop WRITE SetAngleRoundLeftTop)
    Q_PROPERTY(bool AngleRoundLeftBottom READ AngleRoundLeftBottom WRITE SetAngleRoundLeftBottom)
    Q_PROPERTY(bool AngleRoundRightTop READ AngleRoundRightTop WRITE SetAngleRoundRightTop)
    Q_PROPERTY(bool AngleRoundRightBottom READ AngleRoundRightBottom WRITE SetAngleRoundRightBottom)
    Q_PROPERTY(TNotifyEvent OnTextChangeProc READ OnTextChangeProc WRITE SetOnTextChangeProc)
    Q_PROPERTY(TNotifyEvent OnCurrTextChangeProc READ OnCurrTextChangeProc WRITE SetOnCurrTextChangeProc)
    Q_PROPERTY(TNotifyEvent OnMouseEnterProc READ OnMouseEnterProc WRITE SetOnMouseEnterProc)
    Q_PROPERTY(TNotifyEvent OnMouseLeaveProc READ OnMouseLeaveProc WRITE SetOnMouseLeaveProc)

public:
    explicit TVEdit(TComponent* owner);

    TGraphicsColor ColorLeave() const { return FLeaveColor; }
    void SetColorLeave(TGraphicsColor value);
    TGraphicsColor ColorEnter() const { return FEnterColor; }
    void SetColorEnter(TGraphicsColor value);
    TGraphicsColor ColorCursor() const { return FCursorColor; }
    void SetColorCursor(TGraphicsColor value);
    TGraphicsColor ColorSelection() const { return FSelectionColor; }
    void SetColorSelection(TGraphicsColor value);
    TGraphicsColor ColorEditor() const { return FEditorColor; }
    void SetColorEditor(TGraphicsColor value);
    // Whether the background follows the pointer.
    bool ColorHL() const { return FHighlight; }
    void SetColorHL(bool value);

    // The edit's own text font, apart from the control's inherited one;
    // setting it copies the given font's attributes.
    TFont* Font() const { return FTextFont; }
    void SetFont(TFont* value);

    // The text without the blanks and control characters at either end.
    QString GetText() const;
    // Stores the text as it is; the cursor and the selection stay, as far as
    // the new text reaches.
    void SetText(const QString& value);

    TVLHAlign HAlign() const { return FHAlign; }
    void SetHAlign(TVLHAlign value);
    TVLVAlign VAlign() const { return FVAlign; }
    void SetVAlign(TVLVAlign value);
    int OfsY() const { return FOfsY; }
    void SetOfsY(int value);
    int OfsX() const { return FOfsX; }
    void SetOfsX(int value);

    // Insert (true) or overwrite typing; takes effect with the next key.
    bool ModeInsert() const { return FEditText.Mode_Insert; }
    void SetModeInsert(bool value) { FEditText.Mode_Insert = value; }
    bool EditorMode() const { return FEditorMode; }
    void SetEditorMode(bool value);

    // Raised when Enter or Escape ends the editing.
    TNotifyEvent OnTextChangeProc() const { return TextChangeProc; }
    void SetOnTextChangeProc(const TNotifyEvent& value) { TextChangeProc = value; }
    // Raised at every key release.
    TNotifyEvent OnCurrTextChangeProc() const { return CurrTextChangeProc; }
    void SetOnCurrTextChangeProc(const TNotifyEvent& value) { CurrTextChangeProc = value; }
    TNotifyEvent OnMouseEnterProc() const { return MouseEnterProc; }
    void SetOnMouseEnterProc(const TNotifyEvent& value) { MouseEnterProc = value; }
    TNotifyEvent OnMouseLeaveProc() const { return MouseLeaveProc; }
    void SetOnMouseLeaveProc(const TNotifyEvent& value) { MouseLeaveProc = value; }

    // The stored text with its cursor and selection.
    const TVEditText& EditText() const { return FEditText; }

    // The origin of the whole stored text in the control and its size, in
    // pixels, in the text font.
    void GetOutParam(int& Lft, int& Tp, int& Wdt, int& Hgt);
    // The same, measuring the text only until it is wider than `enough`
    // pixels; Wdt is then above `enough` but short of the whole width. With
    // `enough` at least the control's width and twice the horizontal offset,
    // the origin comes out the same, and a long text costs no more to place
    // than a short one.
    void GetOutParam(int& Lft, int& Tp, int& Wdt, int& Hgt, int enough);

protected:
    void Paint() override;
    void MouseDown(ClassLib::TMouseButton button, ClassLib::TShiftState shift, int x, int y) override;
    void MouseMove(ClassLib::TShiftState shift, int x, int y) override;
    void MouseUp(ClassLib::TMouseButton button, ClassLib::TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void DoExit() override;
    void KeyDown(std::uint16_t& key, ClassLib::TShiftState shift) override;
    void KeyUp(std::uint16_t& key, ClassLib::TShiftState shift) override;
    void UTF8KeyPress(TUTF8Char& utf8Key) override;

    // Text from an input method: what it commits is typed, character by
    // character, as keys type it; what it composes shows in front of the
    // cursor, underlined, until then.
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    // Reads the text where the last paint put it, and moves the cursor and
    // the selection as the keys would.
    friend class TVEditAccessible;

    struct THit {
        std::int32_t Index = 1;
        bool OnCharacter = false;
    };

    // GetOutParam for `text` in place of the stored text.
    void PlaceText(std::string_view text, int& Lft, int& Tp, int& Wdt, int& Hgt, int enough);
    // The text as painted: the stored one, or while an input method
    // composes, a copy in `composed` with the composition in front of the
    // cursor and the cursor where the composition puts it.
    const TVEditText& Shown(std::optional<TVEditText>& composed) const;
    // Where the composition starts in the text as painted.
    std::int32_t CompositionStart() const;
    // The cell of the character the cursor shows on, in pixels, as painted;
    // a cursor beyond the right edge stands at the edge.
    QRect CursorCell();
    // Where an input method is told the cursor and the selection's other end
    // stand, in characters before them in the stored text (Qt counts them
    // in UTF-16 units): a selection as the characters typing replaces, the
    // cursor at whichever end it is on.
    struct TInputPositions {
        std::int32_t Cursor = 0;
        std::int32_t Anchor = 0;
    };
    TInputPositions InputPositions() const;
    // Deletes what an input method replaces around the cursor, and puts the
    // cursor where its text goes.
    void ReplaceAroundCursor(int start, int length);
    // The width of `text`, or a width above `enough` when it is wider.
    int TextWidthUpTo(std::string_view text, int enough);
    // How wide a text must be at least for its origin to be that of any
    // wider text.
    int WidthPlacedLikeAnyWider() const;
    // The character under pointer position x, in the text as drawn.
    THit HitTest(int x);
    // The first character a paint of the control as it is now draws.
    std::int32_t FirstShown();
    // FinishComposition, after which a composition that went no longer
    // places the characters the hit test walks.
    bool EndComposition();
    // The first character to draw: in editor mode, the first one that keeps
    // the cursor's character whole inside the control.
    std::int32_t FirstVisibleCharacter(const TVEditText& shown, int textWidth);
    void CopySelection();
    void EndEditing();

    TGraphicsColor FCursorColor = clYellow;
    bool FEnter = false;
    bool FEditorMode = false;
    TGraphicsColor FLeaveColor = clSkyBlue;
    TGraphicsColor FEnterColor = clHighlight;
    TGraphicsColor FEditorColor = clAqua;
    TGraphicsColor FSelectionColor = clBlue;
    TVEditText FEditText;
    TComposition FComposition;
    int FOfsX = 0;
    int FOfsY = 0;
    TVLHAlign FHAlign = vlHCenter;
    TVLVAlign FVAlign = vlVCenter;
    TFont* FTextFont;
    bool FHighlight = true;
    bool LeftMouseDown = false;
    // The first character the last paint drew; the hit test walks the text
    // as it was shown. When a composition goes, it is the first character
    // of the text alone: the one drawn with the composition indexes a text
    // that is gone.
    std::int32_t FirstDrawn = 1;
    TNotifyEvent TextChangeProc;
    TNotifyEvent CurrTextChangeProc;
    TNotifyEvent MouseEnterProc;
    TNotifyEvent MouseLeaveProc;
};
