#pragma once

#include <QAccessible>
#include <QAccessibleEvent>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

// Records the accessibility events sent while it lives, in place of a
// platform bridge, and turns accessibility on so that the controls send them.
// The headless platform has no bridge of its own that a tool could switch
// on, so its accessibility is switched on directly, as Qt's own tests do.
class AccessibleEvents {
public:
    struct TEvent {
        QAccessible::Event Type = QAccessible::InvalidEvent;
        QObject* Object = nullptr;
        int Child = -1;
        // The text events' position and texts, the caret's offset, the
        // selection's ends, the new value; -1 or empty where the event has
        // none.
        int Position = -1;
        QString Removed;
        QString Inserted;
        int SelectionStart = -1;
        int SelectionEnd = -1;
        QAccessible::State Changed;
        QVariant Value;
        // Of a change of a list's or tree's items.
        std::optional<QAccessibleTableModelChangeEvent::ModelChangeType> ModelChange;
    };

    AccessibleEvents()
    {
        Current() = this;
        FPreviousHandler = QAccessible::installUpdateHandler(&Record);
        Platform()->setActive(true);
    }
    AccessibleEvents(const AccessibleEvents&) = delete;
    AccessibleEvents& operator=(const AccessibleEvents&) = delete;
    ~AccessibleEvents()
    {
        Platform()->setActive(false);
        QAccessible::installUpdateHandler(FPreviousHandler);
        Current() = nullptr;
    }

    const std::vector<TEvent>& Events() const { return FEvents; }
    void Clear() { FEvents.clear(); }
    // The events of one type, in order.
    std::vector<TEvent> Of(QAccessible::Event type) const
    {
        std::vector<TEvent> found;
        for (const TEvent& event : FEvents)
            if (event.Type == type)
                found.push_back(event);
        return found;
    }

private:
    static QPlatformAccessibility* Platform()
    {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }

    static AccessibleEvents*& Current()
    {
        static AccessibleEvents* current = nullptr;
        return current;
    }

    static void Record(QAccessibleEvent* event)
    {
        TEvent recorded;
        recorded.Type = event->type();
        recorded.Object = event->object();
        recorded.Child = event->child();
        switch (event->type()) {
        case QAccessible::TextInserted: {
            auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
            recorded.Position = inserted->changePosition();
            recorded.Inserted = inserted->textInserted();
            break;
        }
        case QAccessible::TextRemoved: {
            auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
            recorded.Position = removed->changePosition();
            recorded.Removed = removed->textRemoved();
            break;
        }
        case QAccessible::TextUpdated: {
            auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
            recorded.Position = updated->changePosition();
            recorded.Removed = updated->textRemoved();
            recorded.Inserted = updated->textInserted();
            break;
        }
        case QAccessible::TextCaretMoved:
            recorded.Position = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
            break;
        case QAccessible::TextSelectionChanged: {
            auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
            recorded.SelectionStart = selection->selectionStart();
            recorded.SelectionEnd = selection->selectionEnd();
            break;
        }
        case QAccessible::StateChanged:
            recorded.Changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
            break;
        case QAccessible::ValueChanged:
            recorded.Value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
            break;
        case QAccessible::TableModelChanged:
            recorded.ModelChange = static_cast<QAccessibleTableModelChangeEvent*>(event)->modelChangeType();
            break;
        default:
            break;
        }
        Current()->FEvents.push_back(recorded);
    }

    QAccessible::UpdateHandler FPreviousHandler = nullptr;
    std::vector<TEvent> FEvents;
};
