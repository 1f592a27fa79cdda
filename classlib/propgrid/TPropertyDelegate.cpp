/*
 * Picks, fills and reads the cell editor for each row of a TPropertyGridModel by the row's
 * property kind. createEditor builds the widget and wires its signals to commitData and
 * closeEditor, and setEditorData loads the row's text once per editor. setModelData writes line,
 * choice and colour editors back through the model's EditRole. Dialog editors write nothing here:
 * the openDialog callback given at construction gets the row's persistent index, and clearing
 * writes directly. The event filter turns Enter on a dialog editor into a dialog request.
 */
#include "TPropertyDelegate.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>

#include "TChoiceBox.h"
#include "TColorEditor.h"
#include "TDialogEditor.h"
#include "TIntegerEditor.h"
#include "TPropertyGridModel.h"

namespace {

// Kinds that EditorKindOf does not list, such as strings and sets, fall back to Line.
enum class TEditorKind { Line, Integer, DropDown, Colour, Dialog, ClearableDialog };

TEditorKind EditorKindOf(const TPropertyRow& row)
{
    switch (row.Kind()) {
    case TPropertyKind::Integer:
        return TEditorKind::Integer;
    case TPropertyKind::Boolean:
    case TPropertyKind::Enumeration:
    case TPropertyKind::Component:
    case TPropertyKind::Event:
        return TEditorKind::DropDown;
    case TPropertyKind::Colour:
        return TEditorKind::Colour;
    case TPropertyKind::Font:
    case TPropertyKind::StringList:
        return TEditorKind::Dialog;
    case TPropertyKind::Picture:
    case TPropertyKind::Image:
        return TEditorKind::ClearableDialog;
    default:
        return TEditorKind::Line;
    }
}

// The view calls setEditorData again whenever the row's value changes; what
// the user has typed or picked meanwhile must stay.
const char* const kLoaded = "quillEditorLoaded";

// Both the main Return key and the keypad's Enter count.
bool IsEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TPropertyDelegate::TPropertyDelegate(TPropertyGridModel& model, TOpenDialog openDialog, QObject* parent)
    : QStyledItemDelegate(parent), FModel(model), FOpenDialog(std::move(openDialog))
{
}

QWidget* TPropertyDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // Row gives null for an invalid index, and then no editor opens.
    const TPropertyRow* row = FModel.Row(index);
    if (!row)
        return nullptr;
    // The editors' signals reach the view through the delegate's own, which
    // createEditor, being const, cannot emit.
    auto* self = const_cast<TPropertyDelegate*>(this);
    emit self->EditStarted();
    // Used where a single pick ends the edit: the value is written first, then the editor closes.
    const auto commitAndClose = [self](QWidget* editor) {
        emit self->commitData(editor);
        emit self->closeEditor(editor);
    };
    // The editor goes before the dialog comes, so that the focus moving to
    // the dialog commits nothing.
    const auto openDialog = [self, index = QPersistentModelIndex(index)](QWidget* editor) {
        emit self->closeEditor(editor);
        self->FOpenDialog(index);
    };

    switch (EditorKindOf(*row)) {
    case TEditorKind::Line: {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        return line;
    }
    case TEditorKind::Integer: {
        // Accepted gives the row's stated range, or else its type's, and each step stays inside
        // it.
        auto* number = new TIntegerEditor(FModel.Accepted(index), parent);
        number->setFrame(false);
        // Each step is written at once, the editor staying open.
        connect(number, &TIntegerEditor::Stepped, number, [self, number] { emit self->commitData(number); });
        return number;
    }
    case TEditorKind::DropDown: {
        auto* choices = new TChoiceBox(parent);
        // An empty choice, which the model offers to clear a component or event, shows as
        // "(none)". Its data stays the empty string, and setModelData writes that data.
        for (const QString& choice : FModel.Choices(index))
            choices->addItem(choice.isEmpty() ? QCoreApplication::translate("TTIPropertyGrid", "(none)") : choice, choice);
        connect(choices, &TChoiceBox::ListClosed, choices, [choices, commitAndClose] { commitAndClose(choices); });
        return choices;
    }
    case TEditorKind::Colour: {
        auto* colour = new TColorEditor(parent);
        connect(colour, &TColorEditor::Chosen, colour, [colour, commitAndClose] { commitAndClose(colour); });
        // Escape closes with RevertModelCache and commits nothing.
        connect(colour, &TColorEditor::Cancelled, colour,
            [self, colour] { emit self->closeEditor(colour, QAbstractItemDelegate::RevertModelCache); });
        connect(colour, &TColorEditor::DialogRequested, colour, [colour, openDialog] { openDialog(colour); });
        return colour;
    }
    case TEditorKind::Dialog:
    case TEditorKind::ClearableDialog: {
        // ClearableDialog differs from Dialog only by the extra clear button.
        auto* dialog = new TDialogEditor(EditorKindOf(*row) == TEditorKind::ClearableDialog, parent);
        connect(dialog, &TDialogEditor::DialogRequested, dialog, [dialog, openDialog] { openDialog(dialog); });
        // Clearing closes the editor without committing, then writes a null QImage through
        // ValueRole; the model passes it on to the picture's image property.
        connect(dialog, &TDialogEditor::ClearRequested, dialog, [self, dialog, index = QPersistentModelIndex(index)] {
            emit self->closeEditor(dialog);
            self->FModel.setData(index, QImage(), TPropertyGridModel::ValueRole);
        });
        return dialog;
    }
    }
    return nullptr;
}

void TPropertyDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The flag lives on the editor widget itself, so each new editor loads afresh.
    if (editor->property(kLoaded).toBool())
        return;
    editor->setProperty(kLoaded, true);
    const QString text = index.data(Qt::EditRole).toString();
    // TIntegerEditor is a QLineEdit and is filled here too.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(text);
        line->selectAll();
    } else if (auto* choices = qobject_cast<QComboBox*>(editor)) {
        // Matched by data, not by shown text, so "(none)" is found for the empty string; an
        // unknown value gives -1 and no selection.
        choices->setCurrentIndex(choices->findData(text));
    } else if (auto* colour = qobject_cast<TColorEditor*>(editor)) {
        colour->SetText(text);
    } else if (auto* dialog = qobject_cast<TDialogEditor*>(editor)) {
        // A dialog editor shows the display text, such as a font's summary or a quoted list,
        // rather than the edit text.
        dialog->SetText(index.data(Qt::DisplayRole).toString());
    }
}

void TPropertyDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // Order matters: TIntegerEditor is caught by the QLineEdit branch. A combo box with nothing
    // picked writes nothing, and a dialog editor matches no branch.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        model->setData(index, line->text(), Qt::EditRole);
    else if (auto* choices = qobject_cast<QComboBox*>(editor); choices && choices->currentIndex() >= 0)
        model->setData(index, choices->currentData(), Qt::EditRole);
    else if (auto* colour = qobject_cast<TColorEditor*>(editor))
        model->setData(index, colour->Text(), Qt::EditRole);
}

void TPropertyDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

bool TPropertyDelegate::eventFilter(QObject* object, QEvent* event)
{
    // Enter on a dialog editor opens the dialog, instead of the base filter's commit and close.
    if (auto* dialog = qobject_cast<TDialogEditor*>(object); dialog && IsEnter(event)) {
        dialog->RequestDialog();
        return true;
    }
    // The window losing activation, to another window or because it closes
    // or is freed, leaves the editor as it is: a window that goes writes
    // nothing typed but not confirmed, and one that comes back edits on.
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
        return false;
    return QStyledItemDelegate::eventFilter(object, event);
}
