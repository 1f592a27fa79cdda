#pragma once

#include <QAccessibleWidget>

class TLabel;

// A label as assistive technology sees it: static text named by its caption.
class TLabelAccessible : public QAccessibleWidget {
public:
    explicit TLabelAccessible(TLabel* label);

    QString text(QAccessible::Text t) const override;

private:
    TLabel* Label() const;
};
