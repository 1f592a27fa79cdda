/*
 * Opens one non-native, window-modal dialog at a time for a row's colour, font, string list or
 * picture, chosen by the row's property kind. When the dialog reports a choice, the answer is
 * written through the model's setData. Each dialog keeps the row's persistent index; a model reset
 * makes it invalid, and setData then refuses the write. The dialog deletes itself on close, and
 * the QPointer FDialog turns null with it.
 */
#include "TPropertyDialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QImageReader>

#include "TFont.h"
#include "TGraphicsColor.h"
#include "TPropertyGridModel.h"
#include "TStringListDialog.h"

namespace {

TGraphicsColor FromQColor(const QColor& color)
{
    // Packs red into the low byte, then green, then blue: QColor(255, 128, 0) gives 0x0080FF.
    return std::int32_t(color.red() | color.green() << 8 | color.blue() << 16);
}

// The font as a font dialog can show it: the family that is drawn in its
// place, its size in points, its styles.
QFont DialogFont(const TFont& font)
{
    const QFont drawn = font.ToQFont();
    // QFontInfo reports the family and pixel size actually drawn, which may differ from those
    // asked for.
    const QFontInfo info(drawn);
    QFont shown(info.family());
    // Points from pixels: were PixelsPerInch 96, 16 pixels would show as 12 points.
    shown.setPointSizeF(info.pixelSize() * 72.0 / TFont::PixelsPerInch);
    const bool bold = font.Style().testFlag(fsBold);
    const bool italic = font.Style().testFlag(fsItalic);
    shown.setBold(bold);
    shown.setItalic(italic);
    // The dialog finds a style by its name, and a family may call its
    // slanted faces "Oblique" rather than "Italic".
    for (const QString& style : QFontDatabase::styles(info.family())) {
        // This size only serves to probe each face's weight and slant; the first style whose bold
        // and italic both match is used.
        const QFont face = QFontDatabase::font(info.family(), style, 12);
        if (face.bold() == bold && face.italic() == italic) {
            shown.setStyleName(style);
            break;
        }
    }
    shown.setUnderline(font.Style().testFlag(fsUnderline));
    shown.setStrikeOut(font.Style().testFlag(fsStrikeOut));
    return shown;
}

// A font that resolves only what differs between the two.
QFont ChangesOf(const QFont& before, const QFont& after)
{
    // A default QFont resolves nothing, and each setter below marks its own attribute, which
    // WriteFont reads from the resolve mask. If only bold changed, only the weight is resolved, so
    // name and size stay as the component has them.
    QFont changes;
    if (after.family() != before.family())
        changes.setFamily(after.family());
    if (after.pointSizeF() != before.pointSizeF())
        changes.setPointSizeF(after.pointSizeF());
    if (after.bold() != before.bold())
        changes.setBold(after.bold());
    if (after.italic() != before.italic())
        changes.setItalic(after.italic());
    if (after.underline() != before.underline())
        changes.setUnderline(after.underline());
    if (after.strikeOut() != before.strikeOut())
        changes.setStrikeOut(after.strikeOut());
    return changes;
}

QString ImageFileFilter()
{
    QStringList patterns;
    // Each format the image reader supports becomes a pattern: png and jpg would give "Images
    // (*.png *.jpg)".
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    return QCoreApplication::translate("TTIPropertyGrid", "Images (%1)").arg(patterns.join(u' '));
}

} // namespace

TPropertyDialogs::TPropertyDialogs(TPropertyGridModel& model, QWidget& parent) : QObject(&parent), FModel(model), FParent(parent) {}

void TPropertyDialogs::Open(const QPersistentModelIndex& index)
{
    const TPropertyRow* row = FModel.Row(index);
    // Rows without an object get no dialog.
    if (!row || !row->Object)
        return;
    // The previous dialog closes even when this row's kind has no dialog.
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
    // The title is the component's name, a dot and the row's path, such as "Button1.Font"; with no
    // component it begins with the dot.
    FDialog->setWindowTitle(QStringLiteral("%1.%2").arg(component ? component->objectName() : QString(), row->Path));
    FDialog->setAttribute(Qt::WA_DeleteOnClose);
    FDialog->setWindowModality(Qt::WindowModal);
    // open() returns at once, and the answer comes through the signals connected above.
    FDialog->open();
}

void TPropertyDialogs::Close()
{
    if (!FDialog)
        return;
    // Hiding does not accept the dialog, so none of the choice signals fire; deleteLater frees it
    // once control returns to the event loop.
    FDialog->hide();
    FDialog->deleteLater();
    FDialog = nullptr;
}

QDialog* TPropertyDialogs::ColourDialog(const QPersistentModelIndex& index)
{
    auto* dialog = new QColorDialog(ToQColor(index.data(TPropertyGridModel::ValueRole).value<TGraphicsColor>()), &FParent);
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    // colorSelected fires only when the dialog is accepted.
    connect(dialog, &QColorDialog::colorSelected, this, [this, index](const QColor& color) {
        FModel.setData(index, QVariant::fromValue(FromQColor(color)), TPropertyGridModel::ValueRole);
    });
    return dialog;
}

QDialog* TPropertyDialogs::FontDialog(const QPersistentModelIndex& index)
{
    // A font property holds its TFont as a QObject; when it holds none, the dialog starts from a
    // default font.
    const auto* font = qobject_cast<const TFont*>(index.data(TPropertyGridModel::ValueRole).value<QObject*>());
    auto* dialog = new QFontDialog(font ? DialogFont(*font) : QFont(), &FParent);
    dialog->setOption(QFontDialog::DontUseNativeDialog);
    // The dialog spells the font its own way (the family it finds, sizes in
    // points): what it shows at first is compared with what it gives back,
    // so that only what the person changed is written.
    const QFont shown = dialog->currentFont();
    connect(dialog, &QFontDialog::fontSelected, this, [this, index, shown](const QFont& chosen) {
        FModel.setData(index, ChangesOf(shown, chosen), TPropertyGridModel::ValueRole);
    });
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
    // Only an existing file can be picked. Its path is written as text, and the model loads it
    // through the picture's image property.
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    connect(dialog, &QFileDialog::fileSelected, this, [this, index](const QString& path) { FModel.setData(index, path, Qt::EditRole); });
    return dialog;
}
