#include "TVTreeNode.h"

TVTreeNode::TVTreeNode(TVTreeNode* upNode, std::string text)
    : NodeText(std::move(text)), LevelNum(upNode ? upNode->LevelNum + 1 : 0), UpItem(upNode)
{
}
