#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <functional>

#include "TPropertyCodec.h"
#include "TPropertyKinds.h"
#include "TPropertyRow.h"

class TCustomForm;

// The published properties of one component as a tree of rows, in published
// order: a font's or a picture's properties below its row, a set's members
// below the set's. Column 0 names the property, column 1 shows its value.
//
// Every write goes through the published property, with the value checked and
// converted by the codec, so the setter runs as for a write from code. A
// refused value writes nothing and is reported by Refused; after every write,
// taken or refused, all rows are read again, since a setter may change more
// than its own property.
//
// The model never reads a property on its own: Refresh reads them, and
// dataChanged reports the rows whose text changed.
class TPropertyGridModel : public QAbstractItemModel {
    Q_OBJECT

public:
    // Writes that are no text (setData): a value of the property's type, a
    // QFont for a font row that sets the attributes it resolves (those set on
    // it), a QImage for a picture row. A picture row's text
    // is the path of an image file.
    static constexpr int ValueRole = Qt::UserRole;

    struct TLook {
        QFont NameFont;
        QColor NameColor;
        QFont ValueFont;
        QColor ValueColor;
        // For values equal to their property's default.
        QFont DefaultFont;
        QColor DefaultColor;
    };

    explicit TPropertyGridModel(QObject* parent = nullptr);
    ~TPropertyGridModel() override;

    // Lists the properties of `component` (none for nullptr) whose kinds
    // `filter` admits. Component references and handlers are looked up in
    // the form that owns the component.
    void Bind(QObject* component, TPropertyKinds filter);
    QObject* Component() const { return FComponent; }

    void SetLook(const TLook& look);
    // Booleans as check boxes rather than False and True.
    void SetCheckboxForBoolean(bool value);
    bool CheckboxForBoolean() const { return FCheckboxForBoolean; }

    // Reads every row again.
    void Refresh();

    const TPropertyRow* Row(const QModelIndex& index) const;
    // What a drop-down offers for the row; an empty text stands for none.
    QStringList Choices(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // EditRole: text typed or chosen; CheckStateRole: a check box clicked;
    // ValueRole: see there. Returns whether the value was taken.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Whether the row's value differs from a default its class states and
    // can be set back to it; Reset does that.
    bool CanReset(const QModelIndex& index) const;
    bool Reset(const QModelIndex& index);
    // The values an integer row takes.
    TAcceptedRange Accepted(const QModelIndex& index) const;

    // Re-announces the header and the texts of values after a change of
    // language.
    void Retranslate();

signals:
    void Refused(const QString& message);
    void Written();

private:
    TPropertyRow* RowOf(const QModelIndex& index) const;
    void AddRows(TPropertyRow& parent, QObject* object, const QString& pathPrefix);
    void AddMembers(TPropertyRow& setRow);
    bool Read(TPropertyRow& row) const;
    QString Text(const TPropertyRow& row) const;
    void RefreshRows(const TPropertyRow& parent);
    bool IsEditable(const TPropertyRow& row) const;
    QString DisplayText(const TPropertyRow& row) const;
    QString ToolTip(const TPropertyRow& row) const;
    QStringList Choices(const TPropertyRow& row) const;
    bool SetText(TPropertyRow& row, const QString& text);
    QVariant FromText(const TPropertyRow& row, const QString& text) const;
    bool InRange(const TPropertyRow& row, const QString& text) const;
    static void WriteThrough(QObject* object, const TPublishedProperty& property, const QVariant& value, const QString& path);
    bool SetValue(TPropertyRow& row, const QVariant& value);
    bool Write(const std::function<void()>& write);
    bool WritePicture(const TPropertyRow& row, const QVariant& pathOrImage);
    void WriteMember(const TPropertyRow& row, const QString& text) const;
    void WriteFont(const TPropertyRow& row, const QFont& changes) const;
    TPropertyPath PathOf(const TPropertyRow& row) const;

    QPointer<QObject> FComponent;
    QPointer<TCustomForm> FForm;
    TPropertyKinds FFilter = AllPropertyKinds;
    TPropertyRow FRoot;
    TLook FLook;
    bool FCheckboxForBoolean = false;
};
