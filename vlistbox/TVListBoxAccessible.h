#pragma once

#include <QAccessibleWidget>
#include <QHash>

class TVListBox;

// A list box as assistive technology sees it: a list whose children are its
// items (TVListBoxItemAccessible), the selected one selected. A list of a
// million items makes an interface only for each item asked for, and keeps
// it for the next time it is asked for.
class TVListBoxAccessible : public QAccessibleWidget {
public:
    using Control = TVListBox;
    // What the events compare: the selected item.
    using State = int;

    explicit TVListBoxAccessible(TVListBox* list);
    ~TVListBoxAccessible() override;

    // A list owned by a control other than the window showing it (a combo
    // box's drop-down list) belongs to that control.
    QAccessibleInterface* parent() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // For TAccessibleChangeNotice: a new selected item is announced as the
    // list's selection, and as the focus while the list has it.
    static State TakeState(const TVListBox& list);
    static void SendChanges(TVListBox& list, State before, State after);

private:
    TVListBox* List() const;

    mutable QHash<int, QAccessible::Id> FItems;
};
