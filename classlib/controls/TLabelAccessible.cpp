/*
 * Reports a TLabel as static text whose Name is its caption; other text kinds come from
 * QAccessibleWidget.
 */
#include "TLabelAccessible.h"

#include "TLabel.h"

TLabelAccessible::TLabelAccessible(TLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

TLabel* TLabelAccessible::Label() const
{
    return static_cast<TLabel*>(widget());
}

QString TLabelAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return Label()->Caption();
    return QAccessibleWidget::text(t);
}
