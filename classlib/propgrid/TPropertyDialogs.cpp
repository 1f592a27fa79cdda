#include "TPropertyDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QImageReader>

#include "TFont.h"
#include "TGraphicsColor.h"
#include "TPropertyGridModel.h"
#include "TStringListDialog.h"

namespace {

TGraphicsColor FromQColor(const QColor& color)
{
    return std::int32_t(color.red() | color.green() << 8 | color.blue() << 16);
}

QString ImageFileFilter()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    return QCoreApplication::translate("TTIPropertyGrid", "Images (%1)").arg(patterns.join(u' '));
}

} // namespace

TPropertyDialogs::TPropertyDialogs(TPropertyGridModel& model, QWidget& parent) : QObject(&parent), FModel(model), FParent(parent) {}

void TPropertyDialogs::Open(const QPersistentModelIndex& index)
{
    const TPropertyRow* row = FModel.Row(index);
    if (!row || !row->Object)
        return;
    Close();
    switch (row->Kind()) {
    case TPropertyKind::Colour:
        FDialog = ColourDialog(index);
        break;
    case TPropertyKind::Font:
        FDialog = FontDialog(index);
        break;
    case TPropertyKind::StringList:
        FDialog = StringListDialog(index);
        break;
    case TPropertyKind::Picture:
    case TPropertyKind::Image:
        FDialog = ImageFileDialog(index);
        break;
    default:
        return;
    }
    const QObject* component = FModel.Component();
    FDialog->setWindowTitle(QStringLiteral("%1.%2").arg(component ? component->objectName() : QString(), row->Path));
    FDialog->setAttribute(Qt::WA_DeleteOnClose);
    FDialog->setWindowModality(Qt::WindowModal);
    FDialog->open();
}

void TPropertyDialogs::Close()
{
    if (!FDialog)
        return;
    FDialog->hide();
    FDialog->deleteLater();
    FDialog = nullptr;
}

QDialog* TPropertyDialogs::ColourDialog(const QPersistentModelIndex& index)
{
    auto* dialog = new QColorDialog(ToQColor(index.data(TPropertyGridModel::ValueRole).value<TGraphicsColor>()), &FParent);
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    connect(dialog, &QColorDialog::colorSelected, this, [this, index](const QColor& color) {
        FModel.setData(index, QVariant::fromValue(FromQColor(color)), TPropertyGridModel::ValueRole);
    });
    return dialog;
}

QDialog* TPropertyDialogs::FontDialog(const QPersistentModelIndex& index)
{
    const auto* font = qobject_cast<const TFont*>(index.data(TPropertyGridModel::ValueRole).value<QObject*>());
    auto* dialog = new QFontDialog(font ? font->ToQFont() : QFont(), &FParent);
    dialog->setOption(QFontDialog::DontUseNativeDialog);
    connect(dialog, &QFontDialog::fontSelected, this,
        [this, index](const QFont& chosen) { FModel.setData(index, chosen, TPropertyGridModel::ValueRole); });
    return dialog;
}

QDialog* TPropertyDialogs::StringListDialog(const QPersistentModelIndex& index)
{
    auto* dialog = new TStringListDialog(&FParent);
    dialog->SetText(index.data(Qt::EditRole).toString());
    connect(dialog, &QDialog::accepted, this, [this, dialog, index] { FModel.setData(index, dialog->Text(), Qt::EditRole); });
    return dialog;
}

QDialog* TPropertyDialogs::ImageFileDialog(const QPersistentModelIndex& index)
{
    auto* dialog = new QFileDialog(&FParent, QString(), QString(), ImageFileFilter());
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    connect(dialog, &QFileDialog::fileSelected, this, [this, index](const QString& path) { FModel.setData(index, path, Qt::EditRole); });
    return dialog;
}
