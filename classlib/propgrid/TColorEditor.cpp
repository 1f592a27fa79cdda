/*
 * Builds a colour cell editor from an editable TChoiceBox and a "…" button. The box lists the
 * names ColorIdents gives, each with a swatch. The box's ListClosed signal, Enter and Escape
 * become Chosen and Cancelled, and the button becomes DialogRequested. Text reads back whatever
 * the box holds, picked or typed.
 */
#include "TColorEditor.h"

#include <QCoreApplication>
#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>

#include "TChoiceBox.h"
#include "TGraphicsColor.h"

TColorEditor::TColorEditor(QWidget* parent) : QWidget(parent), FNames(new TChoiceBox(this))
{
    FNames->setEditable(true);
    // Enter commits the typed text; it is never added to the list.
    FNames->setInsertPolicy(QComboBox::NoInsert);
    FNames->setFrame(false);
    // The swatch is square and a little smaller than a text line, so it fits the row: a 16-pixel
    // line gives 14-pixel swatches.
    const int side = fontMetrics().height() - 4;
    for (const QString& name : ColorIdents()) {
        TGraphicsColor color;
        IdentToColor(name.toLatin1().constData(), color);
        QPixmap swatch(side, side);
        swatch.fill(ToQColor(color));
        FNames->addItem(swatch, name);
    }
    auto* more = new QToolButton(this);
    more->setText(QStringLiteral("…"));
    more->setToolTip(QCoreApplication::translate("TTIPropertyGrid", "Choose a colour"));
    more->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FNames, 1);
    layout->addWidget(more);
    // Focus given to the editor goes on to the box, so typing starts there at once.
    setFocusProxy(FNames);
    // The box keeps Enter and Escape from the grid; they are passed on here.
    FNames->lineEdit()->installEventFilter(this);
    connect(FNames, &TChoiceBox::ListClosed, this, &TColorEditor::Chosen);
    connect(more, &QToolButton::clicked, this, &TColorEditor::DialogRequested);
}

QString TColorEditor::Text() const
{
    return FNames->currentText().trimmed();
}

void TColorEditor::SetText(const QString& text)
{
    // findText gives -1 for a name not in the list, such as a typed hex value, and that clears the
    // selection; setEditText then shows the text either way.
    FNames->setCurrentIndex(FNames->findText(text));
    FNames->setEditText(text);
    // Selected so that the first key typed replaces the whole value.
    FNames->lineEdit()->selectAll();
}

bool TColorEditor::eventFilter(QObject* watched, QEvent* event)
{
    // While the list is open, its popup handles Enter and Escape itself, so only keys on the
    // closed box are taken here; returning true keeps them from the box.
    if (event->type() == QEvent::KeyPress && !FNames->view()->isVisible()) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit Chosen();
            return true;
        case Qt::Key_Escape:
            emit Cancelled();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
