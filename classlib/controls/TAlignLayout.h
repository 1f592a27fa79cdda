#pragma once

class QWidget;

// Places the windowed children of a control by their Align and Anchors.
class TAlignLayout {
public:
    explicit TAlignLayout(QWidget& parent) : FParent(parent) {}

    // After the parent's size changed by (dw, dh): children that are not
    // aligned keep their distance to the edges they are anchored to, and
    // stretch when anchored to two opposite edges.
    void FollowAnchors(int dw, int dh);

    // Aligned children share out the client area: top and bottom first, then
    // left and right, and the client-aligned ones take what is left. Hidden
    // children take no room.
    void PlaceAligned();

private:
    QWidget& FParent;
};
