/*
 * Reads and writes the application's system clipboard as text, converting between UTF-8
 * std::string and QString. Clipboard() returns one shared instance made on first use.
 */
#include "TClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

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

void TClipboard::SetAsUTF8(const QByteArray& text)
{
    // The clipboard takes ownership of the mime data.
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/plain"), text);
    QGuiApplication::clipboard()->setMimeData(data);
}

TClipboard& Clipboard()
{
    static TClipboard clipboard;
    return clipboard;
}
