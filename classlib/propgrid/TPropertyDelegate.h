#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <functional>

class TPropertyGridModel;

// The editor of each kind of value in a property grid's value column:
//   integer                       a line to type in, stepped by the arrow
//                                 keys and the wheel, each step written
//   string, set                   a line to type in
//   Boolean, enumeration, set     a drop-down of the choices; picking one
//   member, component, event      writes it at once
//   colour                        a name or hex value, typed or picked, and
//                                 the colour dialog
//   font, string list             the dialog
//   picture, image                an image file's dialog, or clearing it
// Enter commits, Escape cancels; an editor left as it was writes nothing.
class TPropertyDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using TOpenDialog = std::function<void(const QPersistentModelIndex&)>;

    TPropertyDelegate(TPropertyGridModel& model, TOpenDialog openDialog, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // The editor covers the whole cell, a colour's swatch too: it has its own.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

signals:
    // An editor opened on a row.
    void EditStarted();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    TPropertyGridModel& FModel;
    TOpenDialog FOpenDialog;
};
