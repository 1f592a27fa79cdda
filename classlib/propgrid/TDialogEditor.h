#pragma once

#include <QWidget>

class QLabel;

// Edits a value that a dialog sets (a font, a string list, a picture): the
// value's text, a button that asks for the dialog and, where the value can
// be emptied, one that asks for that.
class TDialogEditor : public QWidget {
    Q_OBJECT

public:
    TDialogEditor(bool clearable, QWidget* parent = nullptr);

    void SetText(const QString& text);
    // What Enter does in the grid.
    void RequestDialog() { emit DialogRequested(); }

signals:
    void DialogRequested();
    void ClearRequested();

private:
    QLabel* FText;
};
