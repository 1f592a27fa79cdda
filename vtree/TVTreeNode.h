#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QMetaType>

#include "TEvents.h"

// One node of a tree: its text, its images, the application's own data and
// its place in the hierarchy. A plain class with public fields, kept small
// because trees hold a million of them; the tree that made it owns it.
class TVTreeNode {
public:
    // A node under `upNode` (none for a root), in no list yet.
    TVTreeNode(TVTreeNode* upNode, std::string text);
    TVTreeNode(const TVTreeNode&) = delete;
    TVTreeNode& operator=(const TVTreeNode&) = delete;

    std::string NodeText;        // UTF-8, shown in the node's row
    std::string HintText;        // the application's; the tree does not use it
    std::int32_t ImgIndex = -1;  // image while collapsed; -1: none
    std::int32_t ImgExpandIndex = -1;  // image while expanded; -1: none
    std::int32_t EnterIndex = -1;  // the application's
    std::string IntText;         // the application's
    TObject* IntObj = nullptr;   // the application's, not owned
    std::int32_t IntInt = 0;     // the application's
    bool Expanded = false;       // the children are listed below the node
    std::int32_t LevelNum = 0;   // depth: 0 for a root
    TVTreeNode* UpItem = nullptr;  // parent; none for a root
    std::vector<TVTreeNode*> SubItem;  // children in insertion order, not owned here
};
// The tree publishes its selected node as a reference.
Q_DECLARE_METATYPE(TVTreeNode*)
