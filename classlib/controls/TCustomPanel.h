#pragma once

#include "TWinControl.h"

// A panel: a windowed control with bevels, a border and a caption. The
// custom controls derive from it and paint their whole area themselves; they
// are tab stops unless they turn it off (a control that never takes keys).
// It publishes nothing beyond what every control publishes, so a control
// built on it lists only what it uses: its bevels, border and caption are
// never drawn once the control paints itself.
class TCustomPanel : public TWinControl {
    Q_OBJECT

public:
    explicit TCustomPanel(TComponent* owner);

    ClassLib::TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(ClassLib::TBevelCut value);
    ClassLib::TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(ClassLib::TBevelCut value);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);
    ClassLib::TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(ClassLib::TBorderStyle value);

protected:
    // Background, bevels and the centred caption.
    void Paint() override;

private:
    void DrawBevel(TRect& rect, ClassLib::TBevelCut cut);

    ClassLib::TBevelCut FBevelInner = bvNone;
    ClassLib::TBevelCut FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    ClassLib::TBorderStyle FBorderStyle = bsNone;
};

// A plain container: no tab stop. It shows its bevels, border and caption,
// and publishes them.
class TPanel : public TCustomPanel {
    Q_OBJECT
    Q_PROPERTY(ClassLib::TAlign Align READ Align WRITE SetAlign)
    Q_CLASSINFO("Default Align", "alNone")
    Q_PROPERTY(ClassLib::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_CLASSINFO("Default Anchors", "[akTop, akLeft]")
    Q_PROPERTY(ClassLib::TBevelCut BevelInner READ BevelInner WRITE SetBevelInner)
    Q_CLASSINFO("Default BevelInner", "bvNone")
    Q_PROPERTY(ClassLib::TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_CLASSINFO("Default BevelOuter", "bvRaised")
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
    Q_CLASSINFO("Default BevelWidth", "1")
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_CLASSINFO("Default BorderWidth", "0")
    Q_PROPERTY(ClassLib::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_CLASSINFO("Default BorderStyle", "bsNone")
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_CLASSINFO("Default Caption", "")
    Q_PROPERTY(TGraphicsColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("Default Color", "clDefault")
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("Default ParentFont", "True")
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_CLASSINFO("Default Hint", "")
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_CLASSINFO("Default ShowHint", "False")
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
    Q_PROPERTY(TNotifyEvent OnDblClick READ OnDblClick WRITE SetOnDblClick)
    Q_PROPERTY(TMouseEvent OnMouseDown READ OnMouseDown WRITE SetOnMouseDown)
    Q_PROPERTY(TMouseEvent OnMouseUp READ OnMouseUp WRITE SetOnMouseUp)
    Q_PROPERTY(TMouseMoveEvent OnMouseMove READ OnMouseMove WRITE SetOnMouseMove)
    Q_PROPERTY(TNotifyEvent OnMouseEnter READ OnMouseEnter WRITE SetOnMouseEnter)
    Q_PROPERTY(TNotifyEvent OnMouseLeave READ OnMouseLeave WRITE SetOnMouseLeave)
    Q_PROPERTY(TNotifyEvent OnResize READ OnResize WRITE SetOnResize)

public:
    explicit TPanel(TComponent* owner);
};
