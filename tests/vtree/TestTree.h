#pragma once

#include "vtree.h"

// The tree with the handlers the class library calls opened up, so that
// tests can drive them exactly as the library does.
class TTestTree : public TVTree {
public:
    using TVTree::TVTree;
    using TVTree::DoMouseWheel;
    using TVTree::KeyDown;
    using TVTree::MouseDown;
    using TVTree::MouseLeave;
    using TVTree::MouseMove;
    using TVTree::MouseUp;
};
