#pragma once

#include <QDialog>
#include <QPersistentModelIndex>
#include <QPointer>

class TPropertyGridModel;

// Opens the dialog a row's value is chosen in (colours, fonts, string lists,
// image files) without blocking, window-modal on the grid, and writes the
// choice through the model when the dialog is accepted; a cancelled dialog
// writes nothing. The row is found again when the answer comes, so an answer
// for a row that is gone meanwhile (another component bound, the component
// destroyed) is dropped. One dialog at a time.
class TPropertyDialogs : public QObject {
    Q_OBJECT

public:
    TPropertyDialogs(TPropertyGridModel& model, QWidget& parent);

    void Open(const QPersistentModelIndex& index);
    // Closes the open dialog unanswered.
    void Close();
    QDialog* Current() const { return FDialog; }

private:
    QDialog* ColourDialog(const QPersistentModelIndex& index);
    QDialog* FontDialog(const QPersistentModelIndex& index);
    QDialog* StringListDialog(const QPersistentModelIndex& index);
    QDialog* ImageFileDialog(const QPersistentModelIndex& index);

    TPropertyGridModel& FModel;
    QWidget& FParent;
    QPointer<QDialog> FDialog;
};
