#pragma once

#include <QLineEdit>

#include "TPublishedProperties.h"

// Edits a whole number as typed text that the arrow keys (Page Up and Page
// Down by ten) and the wheel also step, within the values the property
// takes; each step is reported, so the value can be written while the person
// watches what it does.
class TIntegerEditor : public QLineEdit {
    Q_OBJECT

public:
    TIntegerEditor(TAcceptedRange range, QWidget* parent = nullptr);

    // Adds `delta` to the number typed; text that is no number stays.
    void Step(qint64 delta);

signals:
    void Stepped();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    TAcceptedRange FRange;
};
