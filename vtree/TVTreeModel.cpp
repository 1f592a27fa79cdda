/*
 * Owns a tree's nodes and keeps the flat pre-order list of the visible ones. Refresh rebuilds the
 * list and finds the top and selected positions in the same pass. The top and selection setters
 * keep each node and its position in step.
 */
#include "TVTreeModel.h"

#include <algorithm>
#include <utility>

TVTreeNode* TVTreeModel::AddNode(TVTreeNode* upNode, std::string text)
{
    TVTreeNode* node = FNodes.emplace_back(std::make_unique<TVTreeNode>(upNode, std::move(text))).get();
    (upNode ? upNode->SubItem : FTreeArr).push_back(node);
    return node;
}

void TVTreeModel::Refresh()
{
    FPaintArr.clear();
    FTopPosition.reset();
    FSelectedPosition.reset();
    // Count() before the push is the index the node is about to get.
    const auto append = [this](TVTreeNode* node) {
        if (node == FFirstVisibleNode)
            FTopPosition = Count();
        if (node == FSelectedNode)
            FSelectedPosition = Count();
        FPaintArr.push_back(node);
    };

    // Depth first without recursion, so that no depth of nesting can exhaust
    // the stack: each entry is a node whose children are being listed and
    // the index of the next child.
    std::vector<std::pair<const TVTreeNode*, std::size_t>> open;
    for (TVTreeNode* root : FTreeArr) {
        append(root);
        if (root->Expanded)
            open.emplace_back(root, 0);
        while (!open.empty()) {
            // parent and next refer into open and are bound again on each pass. next is advanced
            // before a child is pushed, because the push may reallocate open.
            auto& [parent, next] = open.back();
            if (next == parent->SubItem.size()) {
                open.pop_back();
                continue;
            }
            TVTreeNode* child = parent->SubItem[next++];
            append(child);
            if (child->Expanded)
                open.emplace_back(child, 0);
        }
    }

    // Collapsing the top node's parent, for example, drops the top node from the list, so the top
    // falls to position 0.
    if (!FTopPosition)
        SetFirstVisiblePosition(0);
}

void TVTreeModel::SetFirstVisiblePosition(int position)
{
    FTopPosition = ValidPosition(position);
    FFirstVisibleNode = FTopPosition ? At(*FTopPosition) : nullptr;
}

bool TVTreeModel::SelectPosition(int position)
{
    const std::optional<int> valid = ValidPosition(position);
    TVTreeNode* node = valid ? At(*valid) : nullptr;
    // Also false when the position is invalid and nothing was selected before.
    if (node == FSelectedNode)
        return false;
    FSelectedNode = node;
    FSelectedPosition = valid;
    return true;
}

bool TVTreeModel::SetSelectedNode(TVTreeNode* node)
{
    if (node == FSelectedNode)
        return false;
    FSelectedNode = node;
    // A node outside the visible list stays selected but has no position. The search takes time in
    // proportion to the list's length.
    FSelectedPosition = PositionOf(node);
    return true;
}

std::optional<int> TVTreeModel::PositionOf(const TVTreeNode* node) const
{
    if (!node)
        return std::nullopt;
    const auto found = std::find(FPaintArr.begin(), FPaintArr.end(), node);
    if (found == FPaintArr.end())
        return std::nullopt;
    return int(found - FPaintArr.begin());
}

std::optional<int> TVTreeModel::ValidPosition(int position) const
{
    if (position < 0 || position >= Count())
        return std::nullopt;
    return position;
}
