#pragma once

class QObject;

// Tells assistive technology, when it listens, that the items of a list or
// the rows of a tree were replaced, so that it reads them again: the model
// reset that Qt's own item views send. Not a reordering of the children,
// which Qt's bridge to AT-SPI answers by making an interface for every item
// and announcing each one, a million signals for a million items.
void SendItemsReplaced(QObject* control);
