#pragma once

#include "TVCorners.h"
#include "TCustomPanel.h"

// A custom panel clipped to a rectangle whose corners are rounded or square
// one by one. The shape is built lazily: a size change or a changed shape
// property only marks it stale, and the next paint rebuilds it, because
// building a window region costs far more than an ordinary repaint.
//
// Every control derives from this; each one's Paint starts with
// BuildShapeIfStale(). Each publishes the six shape properties itself, in
// the place its list of properties gives them.
class TVShapedPanel : public TCustomPanel {
    Q_OBJECT

public:
    int AngleRoundX() const { return FCorners.AngleRoundX; }
    void SetAngleRoundX(int value);
    int AngleRoundY() const { return FCorners.AngleRoundY; }
    void SetAngleRoundY(int value);
    bool AngleRoundLeftTop() const { return FCorners.AngleRoundLeftTop; }
    void SetAngleRoundLeftTop(bool value) { SetCorner(FCorners.AngleRoundLeftTop, value); }
    bool AngleRoundLeftBottom() const { return FCorners.AngleRoundLeftBottom; }
    void SetAngleRoundLeftBottom(bool value) { SetCorner(FCorners.AngleRoundLeftBottom, value); }
    bool AngleRoundRightTop() const { return FCorners.AngleRoundRightTop; }
    void SetAngleRoundRightTop(bool value) { SetCorner(FCorners.AngleRoundRightTop, value); }
    bool AngleRoundRightBottom() const { return FCorners.AngleRoundRightBottom; }
    void SetAngleRoundRightBottom(bool value) { SetCorner(FCorners.AngleRoundRightBottom, value); }

    // Whether the window's shape matches the current size and properties.
    bool ShapeBuilt() const { return FSetShape; }

    // Builds the shape from the current size and properties and applies it.
    void SetVShape();

protected:
    enum class NegativeRadii { Accept, Ignore };

    TVShapedPanel(TComponent* owner, NegativeRadii negativeRadii);

    void BuildShapeIfStale()
    {
        if (!FSetShape)
            SetVShape();
    }

    // Marks the shape stale and repaints; the inherited handler is not called.
    void Resize() override;

private:
    void SetRadius(int& field, int value);
    void SetCorner(bool& field, bool value);
    void ShapeChanged();

    TVCorners FCorners;
    bool FSetShape = false;
    NegativeRadii FNegativeRadii;
};
