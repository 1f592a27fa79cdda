/*
 * Steps a typed integer by keys and wheel within a TAcceptedRange, writing the new text and
 * emitting Stepped. Other keys edit the text as in a plain line.
 */
#include "TIntegerEditor.h"

#include <QKeyEvent>
#include <QWheelEvent>
#include <algorithm>

TIntegerEditor::TIntegerEditor(TAcceptedRange range, QWidget* parent) : QLineEdit(parent), FRange(range) {}

void TIntegerEditor::Step(qint64 delta)
{
    bool isNumber = false;
    // Base 0 reads 0x10 as a description writes it.
    const qint64 value = text().trimmed().toLongLong(&isNumber, 0);
    if (!isNumber)
        return;
    // The range lies within 64 bits, and so does every step from inside it.
    const qint64 from = std::clamp(value, FRange.Min, FRange.Max);
    // The room left is compared with the step before adding, so the sum never overflows: 95 in
    // 0..100 stepped by 10 gives 100, not 105.
    const qint64 stepped = delta > 0 ? (FRange.Max - from < delta ? FRange.Max : from + delta)
                                     : (from - FRange.Min < -delta ? FRange.Min : from + delta);
    setText(QString::number(stepped));
    selectAll();
    emit Stepped();
}

void TIntegerEditor::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        return Step(1);
    case Qt::Key_Down:
        return Step(-1);
    case Qt::Key_PageUp:
        return Step(10);
    case Qt::Key_PageDown:
        return Step(-10);
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void TIntegerEditor::wheelEvent(QWheelEvent* event)
{
    // One notch is DefaultDeltasPerStep units; a smaller delta from a fine-grained wheel gives 0
    // notches and steps nothing.
    const int notches = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0)
        Step(notches);
    // Accepted even without a step, so the wheel never scrolls the grid behind the editor.
    event->accept();
}
