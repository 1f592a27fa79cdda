#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TVTreeNode.h"

// The nodes of a tree and what is shown of them: the roots, the visible-node
// list (every root and every node whose ancestors are all expanded, in
// pre-order, as of the last Refresh), the node in the top row and the
// selected node. It owns every node it makes; nodes are never moved or
// removed, so they live exactly as long as the model.
//
// Painting and every input step need the positions of the top and selected
// nodes in the visible-node list. Searching a list of a million nodes at
// each of them is too slow, so the model keeps both positions up to date
// wherever either node or the list changes; they equal what a search from
// the front finds.
class TVTreeModel {
public:
    using TNodeList = std::vector<TVTreeNode*>;

    TVTreeModel() = default;
    TVTreeModel(const TVTreeModel&) = delete;
    TVTreeModel& operator=(const TVTreeModel&) = delete;

    // Makes a node under `upNode` (none for a root; otherwise a node of this
    // model) and appends it to its parent's children or to the roots. The
    // visible-node list changes only at the next Refresh.
    TVTreeNode* AddNode(TVTreeNode* upNode, std::string text);

    // Rebuilds the visible-node list. The top node stays when it is still
    // visible; otherwise the first visible node (or none) takes its place.
    void Refresh();

    const TNodeList& TreeArr() const { return FTreeArr; }
    const TNodeList& PaintArr() const { return FPaintArr; }
    int Count() const { return int(FPaintArr.size()); }
    TVTreeNode* At(int position) const { return FPaintArr[std::size_t(position)]; }

    TVTreeNode* FirstVisibleNode() const { return FFirstVisibleNode; }
    TVTreeNode* SelectedNode() const { return FSelectedNode; }
    // Positions in the visible-node list; none when the node is none or not
    // in the list.
    std::optional<int> TopPosition() const { return FTopPosition; }
    std::optional<int> SelectedPosition() const { return FSelectedPosition; }

    // The node at `position` goes to the top row; none when it is outside
    // the list.
    void SetFirstVisiblePosition(int position);
    // The node at `position` becomes the selected node; none when it is
    // outside the list. Returns whether the selection changed.
    bool SelectPosition(int position);
    // Selects any node of the model, visible or not, or none. Returns whether
    // the selection changed.
    bool SetSelectedNode(TVTreeNode* node);

private:
    std::optional<int> PositionOf(const TVTreeNode* node) const;
    std::optional<int> ValidPosition(int position) const;

    std::vector<std::unique_ptr<TVTreeNode>> FNodes;  // every node, in creation order
    TNodeList FTreeArr;
    TNodeList FPaintArr;
    TVTreeNode* FFirstVisibleNode = nullptr;
    TVTreeNode* FSelectedNode = nullptr;
    std::optional<int> FTopPosition;
    std::optional<int> FSelectedPosition;
};
