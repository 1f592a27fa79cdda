#include "TPropertyFindLine.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QToolButton>
#include <QTreeView>
#include <functional>

#include "TPropertyGridModel.h"

TPropertyFindLine::TPropertyFindLine(QTreeView& view, TPropertyGridModel& model, QWidget* parent)
    : QLineEdit(parent), FView(view), FModel(model)
{
    setClearButtonEnabled(true);
    Retranslate();
    connect(this, &QLineEdit::textEdited, this, &TPropertyFindLine::Find);
}

void TPropertyFindLine::Retranslate()
{
    const QString find = QCoreApplication::translate("TTIPropertyGrid", "Find a property");
    setPlaceholderText(find);
    // A screen reader names a line by its name, not by the hint it shows
    // while empty; the clear button, shown once there is text, has only an
    // icon.
    setAccessibleName(find);
    for (QToolButton* clear : findChildren<QToolButton*>())
        clear->setAccessibleName(QCoreApplication::translate("TTIPropertyGrid", "Clear"));
}

void TPropertyFindLine::Find(const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    const QString wanted = text.trimmed();
    // The first row in the order they are listed, a name that begins with
    // the text before one that holds it, a property before a member.
    QModelIndex found;
    int foundRank = 4;
    const std::function<void(const QModelIndex&, int)> search = [&](const QModelIndex& parent, int depth) {
        for (int row = 0; row < FModel.rowCount(parent); ++row) {
            const QModelIndex name = FModel.index(row, 0, parent);
            const QString shown = name.data().toString();
            const int rank = (shown.startsWith(wanted, Qt::CaseInsensitive) ? 0 : shown.contains(wanted, Qt::CaseInsensitive) ? 2 : 4)
                + (depth > 0 ? 1 : 0);
            if (rank < foundRank) {
                found = name;
                foundRank = rank;
            }
            search(name, depth + 1);
        }
    };
    search({}, 0);
    if (!found.isValid())
        return;
    for (QModelIndex parent = found.parent(); parent.isValid(); parent = parent.parent())
        FView.expand(parent);
    FView.setCurrentIndex(found);
    FView.scrollTo(found);
}

void TPropertyFindLine::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        FView.setFocus(Qt::OtherFocusReason);
        return;
    case Qt::Key_Escape:
        clear();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}
