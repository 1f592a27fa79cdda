#include "TVTreeNode.h"

TVTreeNode::TVTreeNode(TVTreeNode* upNode, std::string text)
    : NodeText(std::move(text)), LevelNum(upNode ? upNode->LevelNum + 1 : 0), UpItem(upNode)
{
}

// What a reference to a node reads as where it is shown as text (a property
// grid's row): the node's text.
static const bool NodeSpelledByItsText = QMetaType::registerConverter<TVTreeNode*, QString>(
    [](TVTreeNode* node) { return node ? QString::fromStdString(node->NodeText) : QString(); });
