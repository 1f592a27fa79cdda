#include "TStringListDialog.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QVBoxLayout>

TStringListDialog::TStringListDialog(QWidget* parent) : QDialog(parent), FEditor(new QPlainTextEdit(this))
{
    FEditor->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Enter starts a new item, so the keyboard answers with Ctrl+Enter; an
    // item holds no tabs, so Tab moves on to the buttons.
    FEditor->setTabChangesFocus(true);
    for (const QKeyCombination keys : {Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QDialog::accept);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FEditor);
    layout->addWidget(buttons);
    resize(360, 280);
}

QString TStringListDialog::Text() const
{
    return FEditor->toPlainText();
}

void TStringListDialog::SetText(const QString& text)
{
    FEditor->setPlainText(text);
}
