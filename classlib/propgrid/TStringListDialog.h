#pragma once

#include <QDialog>

class QPlainTextEdit;

// Edits a string list as text, one item a line.
class TStringListDialog : public QDialog {
    Q_OBJECT

public:
    explicit TStringListDialog(QWidget* parent = nullptr);

    QString Text() const;
    void SetText(const QString& text);
    QPlainTextEdit* Editor() const { return FEditor; }

private:
    QPlainTextEdit* FEditor;
};
