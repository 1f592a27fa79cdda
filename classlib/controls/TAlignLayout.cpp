/*
 * Lays out a parent's windowed children in two passes. FollowAnchors moves or stretches each
 * unaligned child by how much the parent has grown since the child's anchor base was recorded.
 * PlaceAligned then hands aligned, visible children slices of a shrinking free rectangle.
 */
#include "TAlignLayout.h"

#include <algorithm>

#include "TWinControl.h"

void TAlignLayout::FollowAnchors()
{
    for (QObject* object : FParent.children()) {
        auto* child = qobject_cast<TWinControl*>(object);
        // A child whose recorded parent size is invalid had no parent when its base was taken, so
        // it has nothing to follow.
        if (!child || child->Align() != alNone || !child->AnchorBaseParentSize().isValid())
            continue;
        // Measured from the bounds the child was given, so a size clamped at
        // zero on the way costs nothing once the parent is large again.
        QRect bounds = child->AnchorBaseBounds();
        // For example, a base parent width of 200 and a current width of 260 give dw 60. A child
        // anchored right only moves 60 to the right, and one anchored both left and right grows 60
        // wider.
        const int dw = FParent.width() - child->AnchorBaseParentSize().width();
        const int dh = FParent.height() - child->AnchorBaseParentSize().height();
        const TAnchors anchors = child->Anchors();
        if (anchors.testFlag(akRight)) {
            if (anchors.testFlag(akLeft))
                bounds.setWidth(std::max(bounds.width() + dw, 0));
            else
                bounds.moveLeft(bounds.left() + dw);
        }
        if (anchors.testFlag(akBottom)) {
            if (anchors.testFlag(akTop))
                bounds.setHeight(std::max(bounds.height() + dh, 0));
            else
                bounds.moveTop(bounds.top() + dh);
        }
        child->setGeometry(bounds);
    }
}

void TAlignLayout::PlaceAligned()
{
    QRect free = FParent.rect();
    // Every top-aligned child is placed before any bottom-aligned one, and so on. Within a pass,
    // children go in the order of children().
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (QObject* object : FParent.children()) {
            auto* child = qobject_cast<TWinControl*>(object);
            if (!child || child->Align() != pass || !child->Visible())
                continue;
            QRect bounds;
            switch (pass) {
            case alTop:
                bounds = QRect(free.left(), free.top(), free.width(), child->height());
                free.setTop(free.top() + child->height());
                break;
            case alBottom:
                // QRect::bottom() is top + height - 1, hence the + 1. With free rows 0..99 and a
                // child 20 high, the child starts at row 80 and free ends at row 79.
                bounds = QRect(free.left(), free.bottom() + 1 - child->height(), free.width(), child->height());
                free.setBottom(free.bottom() - child->height());
                break;
            case alLeft:
                bounds = QRect(free.left(), free.top(), child->width(), free.height());
                free.setLeft(free.left() + child->width());
                break;
            case alRight:
                bounds = QRect(free.right() + 1 - child->width(), free.top(), child->width(), free.height());
                free.setRight(free.right() - child->width());
                break;
            // Each client-aligned child gets the same remaining rectangle.
            default:
                bounds = free;
                break;
            }
            child->setGeometry(bounds);
        }
    }
}
