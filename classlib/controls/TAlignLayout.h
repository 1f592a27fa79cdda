#pragma once

class QWidget;

// Places the windowed children of a control by their Align and Anchors.
class TAlignLayout {
public:
    explicit TAlignLayout(QWidget& parent) : FParent(parent) {}

    // Children that are not aligned keep the distances they were given to
    // the edges they are anchored to, and stretch when anchored to two
    // opposite edges.
    void FollowAnchors();

    // Aligned children share out the client area: top and bottom first, then
    // left and right, and the client-aligned ones take what is left. Hidden
    // children take no room.
    void PlaceAligned();

private:
    QWidget& FParent;
};
