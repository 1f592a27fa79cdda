#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class TVTree;
class TVTreeNode;

// One row of a tree as assistive technology sees it: the visible node at a
// position of the visible-node list, as a tree item named by the node's
// text, expandable when it has children, expanded or collapsed, and
// selected when it is the tree's selected node. It reads the tree each
// time; once its position lies past the visible nodes it is no longer valid.
//
// The node's depth is Level(); Qt's bridge to the platform of this Qt
// version carries no object attributes that would take it further.
class TVTreeItemAccessible : public QAccessibleInterface {
public:
    TVTreeItemAccessible(TVTree* tree, int position);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::TreeItem; }
    QAccessible::State state() const override;

    int Position() const { return FPosition; }
    // The node's depth: 0 for a root.
    int Level() const;

private:
    const TVTreeNode* Node() const;

    QPointer<TVTree> FTree;
    int FPosition;
};
