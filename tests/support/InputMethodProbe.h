#pragma once

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QVariant>
#include <QWidget>

// Input method events as a platform's input method sends them.

// Composing `text`, not yet committed.
inline void Compose(QWidget& target, const QString& text, const QList<QInputMethodEvent::Attribute>& attributes = {})
{
    QInputMethodEvent event(text, attributes);
    QCoreApplication::sendEvent(&target, &event);
}

// Committing `text`, which ends the composition.
inline void Commit(QWidget& target, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(&target, &event);
}

// Committing `text` in place of `length` UTF-16 units from `start` units
// after the cursor (before it when negative).
inline void CommitReplacing(QWidget& target, const QString& text, int start, int length)
{
    QInputMethodEvent event;
    event.setCommitString(text, start, length);
    QCoreApplication::sendEvent(&target, &event);
}

// Escape in the input method: the composition goes, nothing is committed.
inline void CancelComposition(QWidget& target)
{
    QInputMethodEvent event;
    QCoreApplication::sendEvent(&target, &event);
}

// The composition's cursor before `index` UTF-16 units of it, shown or not.
inline QInputMethodEvent::Attribute CompositionCursor(int index, bool shown = true)
{
    return {QInputMethodEvent::Cursor, index, shown ? 1 : 0, QVariant()};
}

// Part of the composition drawn on `background`.
inline QInputMethodEvent::Attribute CompositionBackground(int start, int length, const QColor& background)
{
    QTextCharFormat format;
    format.setBackground(background);
    return {QInputMethodEvent::TextFormat, start, length, format};
}

// What the widget answers the input method, asked as Qt asks it.
inline QVariant AskInputMethodQuery(QWidget& target, Qt::InputMethodQuery query)
{
    QInputMethodQueryEvent event(query);
    QCoreApplication::sendEvent(&target, &event);
    return event.value(query);
}
