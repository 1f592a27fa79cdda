#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class TVListBox;

// One item of a list box as assistive technology sees it: a list item named
// by its text, selected when it is the list's selected item, and shown where
// its row is. It reads the list each time, so it follows the list's items;
// once its index lies past them it is no longer valid.
class TVListBoxItemAccessible : public QAccessibleInterface {
public:
    TVListBoxItemAccessible(TVListBox* list, int index);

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
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

    int Index() const { return FIndex; }

private:
    QPointer<TVListBox> FList;
    int FIndex;
};
