#pragma once

#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "TVTreeNode.h"

// Adds the nodes of an outline to a tree (anything with AddNode): one node a
// line, two spaces of indent per level, the text, and '+' after it for an
// expanded node. Returns the nodes by text.
template <typename Tree>
std::map<std::string, TVTreeNode*> AddOutline(Tree& tree, std::string_view outline)
{
    std::map<std::string, TVTreeNode*> nodes;
    std::vector<TVTreeNode*> parents;  // the last node added at each level
    std::istringstream lines{std::string(outline)};
    for (std::string line; std::getline(lines, line);) {
        const std::size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos)
            continue;
        const std::size_t level = indent / 2;
        std::string text = line.substr(indent);
        const bool expanded = text.back() == '+';
        if (expanded)
            text.pop_back();
        TVTreeNode* node = tree.AddNode(level == 0 ? nullptr : parents[level - 1], text);
        node->Expanded = expanded;
        parents.resize(level);
        parents.push_back(node);
        nodes[text] = node;
    }
    return nodes;
}

// The texts of a list of nodes, separated by spaces.
inline std::string Texts(const std::vector<TVTreeNode*>& nodes)
{
    std::string texts;
    for (const TVTreeNode* node : nodes)
        texts += (texts.empty() ? "" : " ") + node->NodeText;
    return texts;
}

// A node's text, or "-" for none.
inline std::string TextOf(const TVTreeNode* node)
{
    return node ? node->NodeText : "-";
}
