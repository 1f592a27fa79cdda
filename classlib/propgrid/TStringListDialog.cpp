#include "TStringListDialog.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TStringListDialog::TStringListDialog(QWidget* parent) : QDialog(parent), FEditor(new QPlainTextEdit(this))
{
    FEditor->setLineWrapMode(QPlainTextEdit::NoWrap);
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
