#pragma once

#include <QTreeView>

// The rows of a property grid. Besides a tree view's keys (arrows move
// between rows, Right and Left open and close a row's members), Enter and F2
// edit the current row's value, wherever in the row the current cell is;
// Enter opens or closes a row that has no editor.
class TPropertyTreeView : public QTreeView {
    Q_OBJECT

public:
    explicit TPropertyTreeView(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
};
