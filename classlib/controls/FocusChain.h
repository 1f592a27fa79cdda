#pragma once

class TWinControl;

// Puts Qt's focus chain in the tab order of `root` and of every control
// inside it: each control is followed by its windowed children in their tab
// order, so Tab visits a container's children right after the container's
// place. Widgets of Qt's own keep the order they gave their descendants.
// Widgets that never take the focus are left where they are; they play no
// part in the chain.
void OrderFocusChain(TWinControl& root);
