#pragma once

#include <QAccessibleWidget>
#include <QHash>

class TVTree;
class TVTreeNode;

// A tree as assistive technology sees it: a tree whose children are its
// visible nodes in order (TVTreeItemAccessible). A tree of a million nodes
// makes an interface only for each row asked for, and keeps it for the next
// time it is asked for.
class TVTreeAccessible : public QAccessibleWidget {
public:
    using Control = TVTree;
    // What the events compare: the selected node, and whether it is
    // expanded.
    struct State {
        const TVTreeNode* Selected = nullptr;
        bool Expanded = false;
    };

    explicit TVTreeAccessible(TVTree* tree);
    ~TVTreeAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // For TAccessibleChangeNotice: a newly selected node is announced as the
    // tree's selection and, while the tree has the focus, as the focus; the
    // selected node expanded or collapsed as its row's change of state (the
    // rows that came or went are announced by the tree's Refresh).
    static State TakeState(const TVTree& tree);
    static void SendChanges(TVTree& tree, const State& before, const State& after);

private:
    TVTree* Tree() const;

    mutable QHash<int, QAccessible::Id> FItems;
};
