#include "TClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

std::string TClipboard::AsText() const
{
    return QGuiApplication::clipboard()->text().toStdString();
}

void TClipboard::SetAsText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void TClipboard::SetAsQString(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

TClipboard& Clipboard()
{
    static TClipboard clipboard;
    return clipboard;
}
