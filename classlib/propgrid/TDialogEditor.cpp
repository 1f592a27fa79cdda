/*
 * Shows a value's text in a label beside a "…" button that emits DialogRequested and, when
 * clearable, a "×" button that emits ClearRequested. The editor changes no value itself; both
 * requests go to whoever connects them.
 */
#include "TDialogEditor.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

TDialogEditor::TDialogEditor(bool clearable, QWidget* parent) : QWidget(parent), FText(new QLabel(this))
{
    // The editor takes focus itself, since its label and buttons never do.
    setFocusPolicy(Qt::StrongFocus);
    // The painted background hides the cell's own text underneath the editor.
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FText, 1);
    const auto addButton = [&](const QString& text, const QString& tip) {
        auto* button = new QToolButton(this);
        button->setText(text);
        button->setToolTip(tip);
        // Clicking a button leaves the focus on the editor.
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
        return button;
    };
    QToolButton* open = addButton(QStringLiteral("…"), QCoreApplication::translate("TTIPropertyGrid", "Open the editor"));
    connect(open, &QToolButton::clicked, this, &TDialogEditor::DialogRequested);
    if (clearable) {
        QToolButton* clear = addButton(QStringLiteral("×"), QCoreApplication::translate("TTIPropertyGrid", "Clear"));
        connect(clear, &QToolButton::clicked, this, &TDialogEditor::ClearRequested);
    }
}

void TDialogEditor::SetText(const QString& text)
{
    FText->setText(text);
}
