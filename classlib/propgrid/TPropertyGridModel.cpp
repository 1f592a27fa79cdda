/*
 * Shows a component's published properties as a two-column tree of names and values for a view.
 * Bind rebuilds a tree of TPropertyRow objects, each owned by its parent through unique_ptr and
 * used as its index's internal pointer. Fonts and pictures get rows for their held object's
 * properties, and sets get one row per member bit. Read caches each row's value, text and default
 * state, and Refresh re-reads every row but signals only cells whose shown state changed. Every
 * write goes through Write, which catches errors, refreshes, and emits Written or Refused.
 */
#include "TPropertyGridModel.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "EFormError.h"
#include "EPropertyError.h"
#include "TCustomForm.h"
#include "TFormReader.h"
#include "TFont.h"
#include "TGraphicsColor.h"
#include "TPropertyMessages.h"
#include "TStringListMeta.h"

namespace {

// The texts of a set member's two states, used both as what a member row shows and as the only
// text it accepts.
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");

// The form whose components and handlers the component's references name:
// the first form among its owners, or the component itself.
TCustomForm* FormOf(QObject* component)
{
    for (QObject* object = component; object;) {
        if (auto* form = qobject_cast<TCustomForm*>(object))
            return form;
        const auto* control = qobject_cast<TWinControl*>(object);
        // A control follows its Owner, anything else its QObject parent; with no form on the way
        // the result is null.
        object = control ? control->Owner() : object->parent();
    }
    return nullptr;
}

// The list a value holds, without copying it; nullptr for any other value.
const TStringList* ListOf(const QVariant& value)
{
    // constData points into the variant, so the pointer holds only while that QVariant lives
    // unchanged.
    return value.metaType() == QMetaType::fromType<TStringList>() ? static_cast<const TStringList*>(value.constData()) : nullptr;
}

// A string list as a description writes it, ("one", "two"), as far as a row
// shows it.
QString QuotedLines(const TStringList& lines)
{
    constexpr qsizetype kShown = 200;
    QString quoted;
    for (const std::string& line : lines) {
        // Checked before each line, so the text can pass 200 characters by one line before the
        // ellipsis ends it.
        if (quoted.size() > kShown) {
            quoted += QStringLiteral(", …");
            break;
        }
        QString text = QString::fromStdString(line);
        // Backslashes are doubled first, so those added before quotes are not doubled again: a"b
        // becomes "a\"b".
        text.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
        quoted += (quoted.isEmpty() ? QString() : QStringLiteral(", ")) + u'"' + text + u'"';
    }
    return u'(' + quoted + u')';
}

// "Verdana, 12, bold": what a font row shows.
QString FontSummary(const TFont& font)
{
    QStringList parts{font.Name()};
    // A size of 0 is left out, giving "Verdana, bold".
    if (font.Size() != 0)
        parts.append(QString::number(font.Size()));
    const std::pair<TFontStyle, const char*> styles[] = {
        {fsBold, QT_TRANSLATE_NOOP("TTIPropertyGrid", "bold")},
        {fsItalic, QT_TRANSLATE_NOOP("TTIPropertyGrid", "italic")},
        {fsUnderline, QT_TRANSLATE_NOOP("TTIPropertyGrid", "underline")},
        {fsStrikeOut, QT_TRANSLATE_NOOP("TTIPropertyGrid", "strikeout")},
    };
    for (const auto& [style, word] : styles)
        if (font.Style().testFlag(style))
            parts.append(QCoreApplication::translate("TTIPropertyGrid", word));
    return parts.join(QStringLiteral(", "));
}

// A value's text as a row shows it: a font by its summary, an object that
// can be spelled (a tree's node, by its text) by that, anything else as the
// codec spells it.
QString ShownText(const TPublishedProperty& property, const QVariant& value)
{
    if (property.Kind == TPropertyKind::Font)
        if (const auto* font = qobject_cast<const TFont*>(value.value<QObject*>()))
            return FontSummary(*font);
    // The variant's data is read as the object pointer, so a null object falls through to the
    // codec.
    if (property.Kind == TPropertyKind::Object && *static_cast<const void* const*>(value.constData())
        && QMetaType::canConvert(value.metaType(), QMetaType::fromType<QString>()))
        return value.toString();
    return TPropertyCodec::Text(property, value);
}

int PixelsOf(const QFont& font)
{
    // pixelSize is -1 for a font sized in points, which are then converted: were PixelsPerInch 96,
    // 12 points would give 16 pixels.
    return font.pixelSize() > 0 ? font.pixelSize() : int(std::lround(font.pointSizeF() * TFont::PixelsPerInch / 72.0));
}

} // namespace

TPropertyGridModel::TPropertyGridModel(QObject* parent) : QAbstractItemModel(parent) {}

TPropertyGridModel::~TPropertyGridModel() = default;

void TPropertyGridModel::Bind(QObject* component, TPropertyKinds filter)
{
    // The reset tells views to drop every index, since clearing the children frees every row the
    // old indexes point to; persistent indexes become invalid too.
    beginResetModel();
    FComponent = component;
    FForm = FormOf(component);
    FFilter = filter;
    FRoot.Children.clear();
    // With a null component the tree stays empty.
    if (component)
        AddRows(FRoot, component, QString());
    endResetModel();
}

void TPropertyGridModel::AddRows(TPropertyRow& parent, QObject* object, const QString& pathPrefix)
{
    for (const TPublishedProperty& property : TPublishedProperties::Of(*object->metaObject()).List()) {
        // A row filtered out drops its sub-rows with it.
        if (!Admits(FFilter, property.Kind))
            continue;
        auto row = std::make_unique<TPropertyRow>();
        row->Object = object;
        row->Property = &property;
        row->Name = property.Name();
        row->Path = pathPrefix + row->Name;
        row->Parent = &parent;
        // The row's place among its siblings, taken before it is appended, serves createIndex and
        // parent().
        row->Position = int(parent.Children.size());
        Read(*row);
        if (property.Kind == TPropertyKind::Set)
            AddMembers(*row);
        // The held object's rows take a dotted path: the Name row under a Font row has the path
        // Font.Name.
        if (property.Kind == TPropertyKind::Font || property.Kind == TPropertyKind::Picture)
            if (QObject* held = row->Value.value<QObject*>())
                AddRows(*row, held, row->Path + u'.');
        parent.Children.push_back(std::move(row));
    }
}

void TPropertyGridModel::AddMembers(TPropertyRow& setRow)
{
    const TPublishedProperty& property = *setRow.Property;
    std::optional<int> defaultBits;
    // The default's bits are parsed from its text once; without a default MemberDefault stays
    // empty, and such members cannot be reset.
    if (property.Default)
        defaultBits = TPropertyCodec().FromText(property, *property.Default, PathOf(setRow)).toInt();
    const QMetaEnum members = property.Meta.enumerator();
    for (int index = 0; index < members.keyCount(); ++index) {
        const int bit = members.value(index);
        // A zero value would always read as on, since (bits & 0) == 0, so it gets no row.
        if (bit == 0)
            continue;
        auto row = std::make_unique<TPropertyRow>();
        row->Object = setRow.Object;
        row->Property = &property;
        row->Member = bit;
        if (defaultBits)
            row->MemberDefault = (*defaultBits & bit) == bit;
        row->Name = QString::fromLatin1(members.key(index));
        // A member row shares its set's path and property; Member tells it apart.
        row->Path = setRow.Path;
        row->Parent = &setRow;
        row->Position = int(setRow.Children.size());
        Read(*row);
        setRow.Children.push_back(std::move(row));
    }
}

// Returns whether the text, the default state or, for a string list, the value changed, so that
// RefreshRows signals only those cells.
bool TPropertyGridModel::Read(TPropertyRow& row) const
{
    QVariant value;
    QString text;
    bool isDefault = false;
    bool listChanged = false;
    if (row.Object) {
        value = row.Property->Read(row.Object);
        if (row.IsMember()) {
            // A member of several bits is on only when all its bits are set.
            const bool on = (value.toInt() & row.Member) == row.Member;
            value = on;
            text = on ? kTrue : kFalse;
            isDefault = row.MemberDefault == on;
        } else if (row.Property->Kind == TPropertyKind::StringList) {
            // A string list keeps no text; its value is compared instead, and its default is
            // matched against the codec's text for it.
            listChanged = value != row.Value;
            isDefault = row.Property->Default && *row.Property->Default == TPropertyCodec::Text(*row.Property, value);
        } else {
            text = ShownText(*row.Property, value);
            // A property with no default never counts as default, since an empty optional equals
            // no text.
            isDefault = row.Property->Default == text;
        }
    }
    // With no object, value and text end up empty and the row is not default.
    const bool changed = text != row.Text || isDefault != row.IsDefault || listChanged;
    row.Value = value;
    row.Text = text;
    row.IsDefault = isDefault;
    return changed;
}

void TPropertyGridModel::Refresh()
{
    RefreshRows(FRoot);
}

void TPropertyGridModel::RefreshRows(const TPropertyRow& parent)
{
    for (const auto& row : parent.Children) {
        if (Read(*row)) {
            // Only the value column changes; names are fixed once bound.
            const QModelIndex value = createIndex(row->Position, 1, row.get());
            emit dataChanged(value, value);
        }
        // Sub-rows are read whether or not their parent changed.
        RefreshRows(*row);
    }
}

void TPropertyGridModel::SetLook(const TLook& look)
{
    // A layout change makes views redraw every row with the new fonts and colours.
    emit layoutAboutToBeChanged();
    FLook = look;
    emit layoutChanged();
}

void TPropertyGridModel::SetCheckboxForBoolean(bool value)
{
    // Skipped when unchanged, since the layout change redraws every row.
    if (value == FCheckboxForBoolean)
        return;
    emit layoutAboutToBeChanged();
    FCheckboxForBoolean = value;
    emit layoutChanged();
}

void TPropertyGridModel::Retranslate()
{
    // Column titles and translated texts, such as font style words, are read again.
    emit headerDataChanged(Qt::Horizontal, 0, 1);
    Refresh();
}

TPropertyRow* TPropertyGridModel::RowOf(const QModelIndex& index) const
{
    // An invalid index stands for the hidden root, whose children are the top rows; index and
    // rowCount rely on that.
    return index.isValid() ? static_cast<TPropertyRow*>(index.internalPointer()) : const_cast<TPropertyRow*>(&FRoot);
}

const TPropertyRow* TPropertyGridModel::Row(const QModelIndex& index) const
{
    // Unlike RowOf, this never yields the root, so callers get null for an invalid index.
    return index.isValid() ? RowOf(index) : nullptr;
}

QModelIndex TPropertyGridModel::index(int row, int column, const QModelIndex& parent) const
{
    const TPropertyRow* parentRow = RowOf(parent);
    // Only column 0 cells have children; column 1 parents and out-of-range rows give an invalid
    // index.
    if (row < 0 || row >= int(parentRow->Children.size()) || column < 0 || column > 1 || parent.column() > 0)
        return {};
    return createIndex(row, column, parentRow->Children[std::size_t(row)].get());
}

QModelIndex TPropertyGridModel::parent(const QModelIndex& index) const
{
    const TPropertyRow* row = Row(index);
    // The parent of a top row is the root, which views see as the invalid index.
    if (!row || row->Parent == &FRoot)
        return {};
    // A parent is always given in column 0, matching the column that index() builds children
    // under.
    return createIndex(row->Parent->Position, 0, row->Parent);
}

int TPropertyGridModel::rowCount(const QModelIndex& parent) const
{
    // Column 1 cells report no children, so the tree hangs from the names only.
    return parent.column() > 0 ? 0 : int(RowOf(parent)->Children.size());
}

int TPropertyGridModel::columnCount(const QModelIndex&) const
{
    return 2;
}

QString TPropertyGridModel::Text(const TPropertyRow& row) const
{
    // EditRole gives a list's full text for editing, while DisplayText gives the quoted, shortened
    // form.
    if (const TStringList* lines = ListOf(row.Value))
        return QString::fromStdString(lines->Text());
    return row.Text;
}

QString TPropertyGridModel::DisplayText(const TPropertyRow& row) const
{
    if (const TStringList* lines = ListOf(row.Value))
        return QuotedLines(*lines);
    return row.Text;
}

// A string or a list in full, as far as a tooltip can show it, wrapped to
// the screen.
QString TPropertyGridModel::ToolTip(const TPropertyRow& row) const
{
    constexpr qsizetype kShownLines = 100;
    QString text;
    if (const TStringList* lines = ListOf(row.Value)) {
        QStringList shown;
        for (const std::string& line : *lines) {
            if (shown.size() == kShownLines) {
                // A list of 130 lines shows 100 of them and "… and 30 more".
                shown.append(QCoreApplication::translate("TTIPropertyGrid", "… and %1 more").arg(lines->Count() - kShownLines));
                break;
            }
            shown.append(QString::fromStdString(line));
        }
        text = shown.join(u'\n');
    } else if (row.Kind() == TPropertyKind::String) {
        text = row.Text;
    } else {
        return DisplayText(row);
    }
    // pre-wrap keeps line breaks and wraps long lines; the text is escaped so it is shown, not
    // read as markup.
    return QStringLiteral("<p style='white-space:pre-wrap'>%1</p>").arg(text.toHtmlEscaped());
}

QVariant TPropertyGridModel::data(const QModelIndex& index, int role) const
{
    const TPropertyRow* row = Row(index);
    if (!row)
        return {};
    if (index.column() == 0) {
        switch (role) {
        case Qt::DisplayRole:
            return row->Name;
        case Qt::ToolTipRole:
            // A member has no kind of its own to show, so its set's path comes with its name.
            return row->IsMember() ? QStringLiteral("%1: %2").arg(row->Path, row->Name)
                                   : QStringLiteral("%1 (%2)").arg(row->Path, QLatin1String(PropertyKindName(row->Kind())));
        case Qt::FontRole:
            return FLook.NameFont;
        case Qt::ForegroundRole:
            return FLook.NameColor;
        default:
            return {};
        }
    }
    // A Boolean shows a check box instead of text only when that option is on.
    const bool checkBox = FCheckboxForBoolean && row->Kind() == TPropertyKind::Boolean;
    switch (role) {
    case Qt::DisplayRole:
        return DisplayText(*row);
    case Qt::ToolTipRole:
        return ToolTip(*row);
    case Qt::EditRole:
        return Text(*row);
    case Qt::FontRole:
        // Rows at their default use the default look, so changed values stand out.
        return row->IsDefault ? FLook.DefaultFont : FLook.ValueFont;
    case Qt::ForegroundRole:
        return row->IsDefault ? FLook.DefaultColor : FLook.ValueColor;
    case Qt::DecorationRole:
        // The swatch needs an object; an unbound colour row shows none.
        if (row->Kind() == TPropertyKind::Colour && row->Object)
            return ToQColor(row->Value.value<TGraphicsColor>());
        return {};
    case Qt::CheckStateRole:
        if (checkBox)
            return row->Value.toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case ValueRole:
        // ValueRole gives the raw value, which the dialogs read and write.
        return row->Value;
    default:
        return {};
    }
}

QVariant TPropertyGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QCoreApplication::translate("TTIPropertyGrid", "Property")
                        : QCoreApplication::translate("TTIPropertyGrid", "Value");
}

bool TPropertyGridModel::IsEditable(const TPropertyRow& row) const
{
    // Rows with no object are read-only.
    if (!row.Object)
        return false;
    switch (row.Kind()) {
    case TPropertyKind::Font:
        // A font dialog sets the font's own properties.
        return !row.Children.empty();
    case TPropertyKind::Picture:
        // A picture is edited through its image, so it needs a writable Image sub-row.
        return std::any_of(row.Children.begin(), row.Children.end(),
            [](const auto& child) { return child->Property->Kind == TPropertyKind::Image && child->Property->Meta.isWritable(); });
    default:
        // A member writes the whole set, so the set's property must be writable.
        return row.IsMember() ? row.Property->Meta.isWritable() : TPropertyCodec::IsSettable(*row.Property);
    }
}

Qt::ItemFlags TPropertyGridModel::flags(const QModelIndex& index) const
{
    const TPropertyRow* row = Row(index);
    if (!row)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // With check boxes on, a Boolean is toggled by clicking, not through an editor.
    if (index.column() == 1 && IsEditable(*row))
        flags |= FCheckboxForBoolean && row->Kind() == TPropertyKind::Boolean ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return flags;
}

QStringList TPropertyGridModel::Choices(const QModelIndex& index) const
{
    const TPropertyRow* row = Row(index);
    return row ? Choices(*row) : QStringList();
}

QStringList TPropertyGridModel::Choices(const TPropertyRow& row) const
{
    // A member takes only False or True.
    if (row.IsMember())
        return {kFalse, kTrue};
    QStringList choices = TPropertyCodec(FForm).Choices(*row.Property);
    // An empty first choice lets a reference or a handler be cleared.
    if (row.Kind() == TPropertyKind::Component || row.Kind() == TPropertyKind::Event)
        choices.prepend(QString());
    return choices;
}

bool TPropertyGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TPropertyRow* row = index.isValid() ? RowOf(index) : nullptr;
    // Only the value column of a row bound to an object is written.
    if (!row || index.column() != 1 || !row->Object || !FComponent)
        return false;
    switch (role) {
    case Qt::EditRole:
        return SetText(*row, value.toString());
    case Qt::CheckStateRole:
        // A check is written as the text True or False, by the same path as typing.
        return SetText(*row, value.value<Qt::CheckState>() == Qt::Checked ? kTrue : kFalse);
    case ValueRole:
        return SetValue(*row, value);
    default:
        return false;
    }
}

bool TPropertyGridModel::CanReset(const QModelIndex& index) const
{
    const TPropertyRow* row = Row(index);
    if (!row || row->IsDefault || !IsEditable(*row))
        return false;
    // Fonts and pictures are not reset as one value; their sub-rows are.
    return row->IsMember() ? row->MemberDefault.has_value()
                           : row->Property->Default.has_value() && row->Kind() != TPropertyKind::Font && row->Kind() != TPropertyKind::Picture;
}

bool TPropertyGridModel::Reset(const QModelIndex& index)
{
    if (!CanReset(index) || !FComponent)
        return false;
    TPropertyRow& row = *RowOf(index);
    if (row.IsMember())
        return SetText(row, *row.MemberDefault ? kTrue : kFalse);
    return SetText(row, *row.Property->Default);
}

TAcceptedRange TPropertyGridModel::Accepted(const QModelIndex& index) const
{
    const TPropertyRow* row = Row(index);
    // A non-integer row gets a default-constructed range.
    if (!row || row->Kind() != TPropertyKind::Integer)
        return {};
    // A stated range wins over the type's own.
    return row->Property->Range.value_or(TPropertyCodec::TypeRange(*row->Property));
}

TPropertyPath TPropertyGridModel::PathOf(const TPropertyRow& row) const
{
    return {FComponent, row.Path};
}

bool TPropertyGridModel::SetText(TPropertyRow& row, const QString& text)
{
    // Committing an editor left as it was writes nothing.
    if (text == Text(row))
        return true;
    // Members and pictures take their own paths; any other row is checked writable, parsed and
    // written.
    if (row.IsMember())
        return Write([&] { WriteMember(row, text); });
    if (row.Kind() == TPropertyKind::Picture)
        return WritePicture(row, text);
    return Write([&] {
        TPropertyCodec::CheckWritable(*row.Property, PathOf(row));
        // FromText throws on bad text, so Write reports it and nothing is written.
        WriteThrough(row.Object, *row.Property, FromText(row, text), row.Path);
    });
}

// The value of typed text; text the property does not take is refused with
// what it takes.
QVariant TPropertyGridModel::FromText(const TPropertyRow& row, const QString& text) const
{
    try {
        // Out-of-range text takes the same path as text the codec refuses, and ends in one message
        // naming what the property takes.
        if (!InRange(row, text))
            throw EPropertyError("out of range");
        return TPropertyCodec(FForm).FromText(*row.Property, text, PathOf(row));
    } catch (const EPropertyError&) {
        // Any codec error is replaced: an image gets the unreadable-file message, any other row
        // the list of what it accepts.
        const QString message = row.Kind() == TPropertyKind::Image ? TPropertyMessages::UnreadableImage(row.Path, text)
                                                                   : TPropertyMessages::Accepted(row, Choices(row));
        throw EPropertyError(message.toStdString());
    }
}

// Whether a number lies in the property's stated range, however far outside
// it is; what is no number is left to the codec.
bool TPropertyGridModel::InRange(const TPropertyRow& row, const QString& text) const
{
    const std::optional<TAcceptedRange>& range = row.Property->Range;
    if (!range)
        return true;
    try {
        // With a range of 0..255, "300" is out of range and refused here, while "abc" does not
        // parse, counts as in range and is left to the codec.
        const TFormValue value = ReadFormValue(text);
        return value.Type != TFormValue::TType::Integer || range->Contains(value.Integer);
    } catch (const EFormError&) {
        return true;
    }
}

// Writes through the property's setter; a setter that refuses the value
// gives its own reason.
void TPropertyGridModel::WriteThrough(QObject* object, const TPublishedProperty& property, const QVariant& value, const QString& path)
{
    bool written = false;
    try {
        // A setter that throws and one that returns false both become an EPropertyError naming the
        // path.
        written = property.Write(object, value);
    } catch (const std::exception& error) {
        throw EPropertyError(TPropertyMessages::Refused(path, QString::fromUtf8(error.what())).toStdString());
    }
    if (!written)
        throw EPropertyError(TPropertyMessages::Refused(path, TPropertyCodec::Text(property, value)).toStdString());
}

bool TPropertyGridModel::SetValue(TPropertyRow& row, const QVariant& value)
{
    switch (row.Kind()) {
    case TPropertyKind::Font:
        // A font arrives as the changes a dialog made, applied one attribute at a time.
        return Write([&] { WriteFont(row, value.value<QFont>()); });
    case TPropertyKind::Picture:
        return WritePicture(row, value);
    default:
        return Write([&] {
            TPropertyCodec::CheckWritable(*row.Property, PathOf(row));
            WriteThrough(row.Object, *row.Property, value, row.Path);
        });
    }
}

bool TPropertyGridModel::Write(const std::function<void()>& write)
{
    try {
        write();
    } catch (const std::exception& error) {
        // Refreshed on failure too, since a write may have partly succeeded before it threw, such
        // as a font's name set but not its size.
        Refresh();
        emit Refused(QString::fromUtf8(error.what()));
        // The reason reaches the view only through Refused.
        return false;
    }
    Refresh();
    emit Written();
    return true;
}

// A picture is set through its image: from a file's path, or to an image.
bool TPropertyGridModel::WritePicture(const TPropertyRow& row, const QVariant& pathOrImage)
{
    // The first Image sub-row takes the write.
    const auto found = std::find_if(row.Children.begin(), row.Children.end(),
        [](const auto& child) { return child->Property->Kind == TPropertyKind::Image; });
    // Without one the picture cannot be set, and nothing is refused or refreshed.
    if (found == row.Children.end())
        return false;
    const TPropertyRow& image = **found;
    return Write([&] {
        QVariant value = pathOrImage;
        // A string is a file path, loaded through the image property's codec; any other value,
        // such as the null QImage of clearing, is written as it is.
        if (pathOrImage.typeId() == QMetaType::QString) {
            const QString file = pathOrImage.toString();
            try {
                value = TPropertyCodec().FromText(*image.Property, file, PathOf(image));
            } catch (const EPropertyError&) {
                throw EPropertyError(TPropertyMessages::UnreadableImage(row.Path, file).toStdString());
            }
        }
        WriteThrough(image.Object, *image.Property, value, image.Path);
    });
}

void TPropertyGridModel::WriteMember(const TPropertyRow& row, const QString& text) const
{
    if (text != kTrue && text != kFalse)
        throw EPropertyError(TPropertyMessages::Accepted(row, {}).toStdString());
    // The current bits are read from the object, not from row.Value, which holds only this
    // member's on state.
    const int bits = row.Property->Read(row.Object).toInt();
    // Bits 0b0101 with member 0b0010 switched on give 0b0111; with member 0b0100 switched off they
    // give 0b0001.
    QVariant value(text == kTrue ? bits | row.Member : bits & ~row.Member);
    // Converted to the property's own type so that the setter takes it.
    value.convert(row.Property->Meta.metaType());
    // Writability is checked and reported under the set's path.
    TPropertyCodec::CheckWritable(*row.Property, PathOf(*row.Parent));
    WriteThrough(row.Object, *row.Property, value, row.Path);
}

// Sets what a font dialog changed (family, size, styles), the attributes
// `changes` resolves, through the font's own properties; the rest of the
// font stays as it is.
void TPropertyGridModel::WriteFont(const TPropertyRow& row, const QFont& changes) const
{
    auto* font = qobject_cast<TFont*>(row.Value.value<QObject*>());
    // Without a font object nothing is written.
    if (!font)
        return;
    const TPublishedProperties& properties = TPublishedProperties::Of(*font->metaObject());
    const auto set = [&](const char* name, const QVariant& value) {
        const TPublishedProperty& property = *properties.Find(name);
        // Only values that differ are written, so an unchanged family or size calls no setter.
        if (property.Read(font) != value)
            WriteThrough(font, property, value, row.Path + u'.' + property.Name());
    };
    const uint resolved = changes.resolveMask();
    if (resolved & (QFont::FamilyResolved | QFont::FamiliesResolved))
        set("Name", changes.family());
    // Height gets the negated pixel count: were PixelsPerInch 96, 12 points would give -16.
    if (resolved & QFont::SizeResolved)
        set("Height", -PixelsOf(changes));
    // Starting from the current styles, only the resolved attributes change, and all four go out
    // in one Style write.
    TFontStyles style = font->Style();
    const auto change = [&](QFont::ResolveProperties attribute, TFontStyle member, bool on) {
        if (resolved & attribute)
            style.setFlag(member, on);
    };
    change(QFont::WeightResolved, fsBold, changes.bold());
    change(QFont::StyleResolved, fsItalic, changes.italic());
    change(QFont::UnderlineResolved, fsUnderline, changes.underline());
    change(QFont::StrikeOutResolved, fsStrikeOut, changes.strikeOut());
    set("Style", QVariant::fromValue(style));
}
