/*
 * Fits the label to its caption's font metrics while AutoSize is on and the label is unaligned.
 * The fit is redone after caption, AutoSize and font changes. The caption is painted at the
 * top-left with no background fill.
 */
#include "TLabel.h"

#include <QFontMetrics>

#include "AccessibleFactory.h"
#include "TLabelAccessible.h"

TLabel::TLabel(TComponent* owner) : TWinControl(owner)
{
    InstallAccessibleFactory<TLabel, TLabelAccessible>();
    // The parent shows through wherever there is no text.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    SetBounds(0, 0, 65, 17);
    if (auto* parent = qobject_cast<QWidget*>(owner))
        SetParent(parent);
    // A font change resizes the label through this signal.
    connect(Font(), &TFont::Changed, this, &TLabel::AdjustSize);
}

void TLabel::SetAutoSize(bool value)
{
    FAutoSize = value;
    // Turning AutoSize off leaves the current size as it is.
    AdjustSize();
}

void TLabel::SetCaption(const QString& value)
{
    TWinControl::SetCaption(value);
    AdjustSize();
}

void TLabel::AdjustSize()
{
    // An aligned label takes the size its parent gives it.
    if (!FAutoSize || Align() != alNone)
        return;
    const QFontMetrics metrics(Font()->ToQFont());
    // The width is the caption's horizontal advance and the height is the font's line height; the
    // position is kept.
    SetBounds(Left(), Top(), metrics.horizontalAdvance(Caption()), metrics.height());
}

void TLabel::Paint()
{
    Canvas().Brush.Style = bsClear;
    Canvas().TextOut(0, 0, Caption());
}
