#pragma once

#include <QComboBox>

// A drop-down whose choice counts once its list closes: the arrow keys on the
// closed box only move through the choices, as a combo box's do.
class TChoiceBox : public QComboBox {
    Q_OBJECT

public:
    using QComboBox::QComboBox;

    void hidePopup() override;

signals:
    // The open list closed, with a choice clicked or Enter pressed in it,
    // or without one.
    void ListClosed();
};
