#pragma once

#include "TWinControl.h"

// A caption drawn in the label's font over its parent's background. With
// AutoSize (on by default) the label takes the size of its caption whenever
// the caption or the font changes.
class TLabel : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(ClassLib::TAlign Align READ Align WRITE SetAlign)
    Q_CLASSINFO("Default Align", "alNone")
    Q_PROPERTY(ClassLib::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_CLASSINFO("Default Anchors", "[akTop, akLeft]")
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_CLASSINFO("Default AutoSize", "True")
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_CLASSINFO("Default Caption", "")
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_CLASSINFO("Default ParentFont", "True")
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_CLASSINFO("Default Hint", "")
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_CLASSINFO("Default ShowHint", "False")
    Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
    Q_PROPERTY(TNotifyEvent OnDblClick READ OnDblClick WRITE SetOnDblClick)

public:
    explicit TLabel(TComponent* owner);

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    void SetCaption(const QString& value) override;

protected:
    void Paint() override;

private:
    void AdjustSize();

    bool FAutoSize = true;
};
