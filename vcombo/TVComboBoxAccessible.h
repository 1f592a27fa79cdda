#pragma once

#include <QAccessibleWidget>

class TVComboBox;

// A combo box as assistive technology sees it: a combo box named by the
// text it shows, whose child is its drop-down list while the list is open.
class TVComboBoxAccessible : public QAccessibleWidget {
public:
    using Control = TVComboBox;
    // What the events compare: the text shown.
    using State = QString;

    explicit TVComboBoxAccessible(TVComboBox* combo);

    // For TAccessibleChangeNotice: a new text shown is announced as the
    // box's new value.
    static State TakeState(const TVComboBox& combo);
    static void SendChanges(TVComboBox& combo, const State& before, const State& after);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    TVComboBox* Combo() const;
    // The drop-down list's interface while the list is open; none otherwise.
    QAccessibleInterface* OpenList() const;
};
