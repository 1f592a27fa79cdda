/*
 * Keeps a panel's corner settings and a flag saying whether its window shape is current. Setters
 * and Resize clear the flag and invalidate; SetVShape rebuilds the region and sets the flag again.
 */
#include "TVShapedPanel.h"

#include "ShapeRegion.h"
#include "StoreIfChanged.h"

TVShapedPanel::TVShapedPanel(TComponent* owner, NegativeRadii negativeRadii)
    : TCustomPanel(owner), FNegativeRadii(negativeRadii)
{
}

void TVShapedPanel::SetVShape()
{
    // Should applying the shape throw, the flag stays false and the next
    // paint tries again.
    SetShape(ShapeRegion(Width(), Height(), FCorners));
    FSetShape = true;
}

void TVShapedPanel::SetAngleRoundX(int value)
{
    SetRadius(FCorners.AngleRoundX, value);
}

void TVShapedPanel::SetAngleRoundY(int value)
{
    SetRadius(FCorners.AngleRoundY, value);
}

void TVShapedPanel::SetRadius(int& field, int value)
{
    // With Accept a negative radius is stored; ShapeRegion then clamps it to zero.
    if (value < 0 && FNegativeRadii == NegativeRadii::Ignore)
        return;
    if (StoreIfChanged(field, value))
        ShapeChanged();
}

void TVShapedPanel::SetCorner(bool& field, bool value)
{
    if (StoreIfChanged(field, value))
        ShapeChanged();
}

void TVShapedPanel::ShapeChanged()
{
    FSetShape = false;
    Invalidate();
}

void TVShapedPanel::Resize()
{
    ShapeChanged();
}
