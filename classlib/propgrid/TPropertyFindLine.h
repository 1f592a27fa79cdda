#pragma once

#include <QLineEdit>

class QTreeView;
class TPropertyGridModel;

// Finds a property of a grid by its name as the person types: the first row
// whose name begins with the text, or else holds it, becomes the current row,
// its parents opened. Enter and Down go on to the rows; Escape clears.
class TPropertyFindLine : public QLineEdit {
    Q_OBJECT

public:
    TPropertyFindLine(QTreeView& view, TPropertyGridModel& model, QWidget* parent = nullptr);

    void Retranslate();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Find(const QString& text);

    QTreeView& FView;
    TPropertyGridModel& FModel;
};
