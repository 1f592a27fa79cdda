#include "TTIPropertyGrid.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>
#include <algorithm>

#include "TPropertyDelegate.h"
#include "TPropertyDialogs.h"
#include "TPropertyFindLine.h"
#include "TPropertyGridModel.h"
#include "TPropertyTreeView.h"

namespace {

// Events after which a component's values may read differently.
bool MayChangeValues(QEvent::Type type)
{
    switch (type) {
    case QEvent::Paint:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
        return true;
    default:
        return false;
    }
}

} // namespace

TTIPropertyGrid::TTIPropertyGrid(TComponent* owner)
    : TWinControl(owner),
      FNameFont(new TFont(this)),
      FValueFont(new TFont(this)),
      FDefaultValueFont(new TFont(this)),
      FView(new TPropertyTreeView(this)),
      FModel(new TPropertyGridModel(this)),
      FDelegate(new TPropertyDelegate(*FModel, [this](const QPersistentModelIndex& index) { FDialogs->Open(index); }, this)),
      FDialogs(new TPropertyDialogs(*FModel, *this)),
      FMessage(new QLabel(this)),
      FFindLine(new TPropertyFindLine(*FView, *FModel, this)),
      FResetAction(new QAction(this))
{
    SetBounds(0, 0, 240, 320);
    FValueFont->SetColor(clMaroon);
    for (TFont* font : {FNameFont, FValueFont, FDefaultValueFont})
        connect(font, &TFont::Changed, this, &TTIPropertyGrid::LookChanged);
    LookChanged();

    FView->setModel(FModel);
    FView->setItemDelegate(FDelegate);
    FView->setIndentation(16);

    FMessage->setWordWrap(true);
    FMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette palette = FMessage->palette();
    palette.setColor(QPalette::WindowText, Qt::darkRed);
    FMessage->setPalette(palette);
    FMessage->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(FFindLine);
    layout->addWidget(FView, 1);
    layout->addWidget(FMessage);

    connect(FModel, &TPropertyGridModel::Refused, this, &TTIPropertyGrid::ShowMessage);
    // A message is about the last value given: it goes once the person
    // turns to another row or begins the next edit.
    connect(FModel, &TPropertyGridModel::Written, this, [this] { ShowMessage(QString()); });
    connect(FView->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ShowMessage(QString()); });
    connect(FDelegate, &TPropertyDelegate::EditStarted, this, [this] { ShowMessage(QString()); });

    auto* find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QAction::triggered, FFindLine, [this] {
        FFindLine->setFocus(Qt::ShortcutFocusReason);
        FFindLine->selectAll();
    });
    addAction(find);
    // Delete belongs to an open editor's text: the key resets only while the
    // rows themselves have the focus.
    FResetAction->setShortcut(Qt::Key_Delete);
    FResetAction->setShortcutContext(Qt::WidgetShortcut);
    connect(FResetAction, &QAction::triggered, this, &TTIPropertyGrid::ResetCurrent);
    FView->addAction(FResetAction);
    FView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FView, &QWidget::customContextMenuRequested, this, &TTIPropertyGrid::ShowRowMenu);
    RetranslateTexts();

    FRefreshTimer.setSingleShot(true);
    FRefreshTimer.setInterval(RefreshDelayMs);
    connect(&FRefreshTimer, &QTimer::timeout, this, &TTIPropertyGrid::RefreshValues);
}

// An editor still open writes nothing: the rows go before the view does.
TTIPropertyGrid::~TTIPropertyGrid()
{
    if (FTIObject)
        FTIObject->removeEventFilter(this);
    FDialogs->Close();
    FModel->Bind(nullptr, FFilter);
}

void TTIPropertyGrid::SetTIObject(TComponent* value)
{
    if (value == FTIObject)
        return;
    if (FTIObject) {
        FTIObject->removeEventFilter(this);
        disconnect(FTIObject, &QObject::destroyed, this, nullptr);
    }
    FTIObject = value;
    if (FTIObject) {
        FTIObject->installEventFilter(this);
        connect(FTIObject, &QObject::destroyed, this, &TTIPropertyGrid::ComponentDestroyed);
    }
    Rebind();
}

void TTIPropertyGrid::SetFilter(TPropertyKinds value)
{
    if (value == FFilter)
        return;
    FFilter = value;
    Rebind();
}

void TTIPropertyGrid::Rebind()
{
    FRefreshTimer.stop();
    FDialogs->Close();
    ShowMessage(QString());
    FModel->Bind(FTIObject, FFilter);
    FView->resizeColumnToContents(0);
    NameView();
}

// A screen reader tells the grids of a window apart by what they show.
void TTIPropertyGrid::NameView()
{
    const QString component = FTIObject ? FTIObject->objectName() : QString();
    FView->setAccessibleName(component.isEmpty()
            ? QString()
            : QCoreApplication::translate("TTIPropertyGrid", "Properties of %1").arg(component));
}

// Called while the component is destroyed: nothing of it is read any more.
void TTIPropertyGrid::ComponentDestroyed()
{
    FTIObject = nullptr;
    Rebind();
}

bool TTIPropertyGrid::CheckboxForBoolean() const
{
    return FModel->CheckboxForBoolean();
}

void TTIPropertyGrid::SetCheckboxForBoolean(bool value)
{
    FModel->SetCheckboxForBoolean(value);
}

int TTIPropertyGrid::Indent() const
{
    return FView->indentation();
}

void TTIPropertyGrid::SetIndent(int value)
{
    FView->setIndentation(value);
}

void TTIPropertyGrid::SetNameFont(TFont* value)
{
    if (value)
        FNameFont->Assign(*value);
}

void TTIPropertyGrid::SetValueFont(TFont* value)
{
    if (value)
        FValueFont->Assign(*value);
}

void TTIPropertyGrid::SetDefaultValueFont(TFont* value)
{
    if (value)
        FDefaultValueFont->Assign(*value);
}

void TTIPropertyGrid::LookChanged()
{
    FModel->SetLook({
        FNameFont->ToQFont(),
        ToQColor(FNameFont->Color()),
        FValueFont->ToQFont(),
        ToQColor(FValueFont->Color()),
        FDefaultValueFont->ToQFont(),
        ToQColor(FDefaultValueFont->Color()),
    });
}

// Reading takes as long as the values are big (a list of a million items
// is copied): the next reading waits ten times as long as this one took, so
// the grid never takes more than a tenth of the time of a control in use.
void TTIPropertyGrid::RefreshValues()
{
    FRefreshTimer.stop();
    QElapsedTimer reading;
    reading.start();
    FModel->Refresh();
    FRefreshTimer.setInterval(std::max<qint64>(RefreshDelayMs, 10 * reading.elapsed()));
}

QString TTIPropertyGrid::Message() const
{
    return FMessage->text();
}

QTreeView* TTIPropertyGrid::View() const
{
    return FView;
}

void TTIPropertyGrid::ShowMessage(const QString& message)
{
    FMessage->setText(message);
    FMessage->setVisible(!message.isEmpty());
}

void TTIPropertyGrid::ResetCurrent()
{
    FModel->Reset(FView->currentIndex().siblingAtColumn(1));
}

void TTIPropertyGrid::ShowRowMenu(const QPoint& at)
{
    const QModelIndex row = FView->indexAt(at);
    if (!row.isValid())
        return;
    FView->setCurrentIndex(row);
    // Shown without a loop of its own, so nothing runs inside this handler
    // while the grid may go away; the menu resets the row it opened on.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QPersistentModelIndex value(row.siblingAtColumn(1));
    QAction* reset = menu->addAction(FResetAction->text(), this, [this, value] {
        if (value.isValid())
            FModel->Reset(value);
    });
    reset->setShortcut(FResetAction->shortcut());
    reset->setEnabled(FModel->CanReset(value));
    menu->popup(FView->viewport()->mapToGlobal(at));
}

void TTIPropertyGrid::RetranslateTexts()
{
    FResetAction->setText(QCoreApplication::translate("TTIPropertyGrid", "Reset to default"));
    FFindLine->Retranslate();
    NameView();
}

void TTIPropertyGrid::ScheduleRefresh()
{
    if (!FRefreshTimer.isActive())
        FRefreshTimer.start();
}

bool TTIPropertyGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FTIObject && MayChangeValues(event->type()))
        ScheduleRefresh();
    return TWinControl::eventFilter(watched, event);
}

void TTIPropertyGrid::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        FModel->Retranslate();
        RetranslateTexts();
    }
    TWinControl::changeEvent(event);
}

// Whoever points at the grid sees current values.
void TTIPropertyGrid::MouseEnter()
{
    ScheduleRefresh();
    TWinControl::MouseEnter();
}
