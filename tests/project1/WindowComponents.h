/*
 * A table of the test window's components in creation order, giving each one's object name, class
 * name, parent's object name, designed geometry, anchors and alignment, plus the geometry it
 * should take once the window has grown by kGrowth. Tests walk the rows, look each control up by
 * name and compare its real geometry against Expected for the designed or the grown rectangle. A
 * zero-size rectangle in the table stands for a control sized by its caption, which Expected
 * measures.
 */
#pragma once

#include <QFontMetrics>
#include <QRect>

#include "unit1.h"

// The window's components in the order of creation, where each sits at the
// designed size and once the window has grown by 50 x 80 pixels.
struct ComponentRow {
    // Object name, used with FindComponent to look the control up.
    const char* name;
    const char* className;
    // Object name of the control's parent, compared with Parent()->objectName().
    const char* parent;
    QRect designed;
    TAnchors anchors;
    TAlign align;
    // Geometry after growth. Controls anchored at the bottom only move down by 80, e.g.
    // TIPropertyGrid1 goes from top 327 to 407. Those anchored top and bottom stretch by 80
    // instead, e.g. vtree1 goes from height 313 to 393. vcombobox1 is anchored right, but its
    // parent Panel1 does not grow, so it stays put.
    QRect grown;
};

// Width grows by 50 and height by 80.
inline const QSize kGrowth(50, 80);

// The row order is checked against the window's component list, with ImageList1 appended.
inline const ComponentRow kComponents[] = {
    {"vtree1", "TVTree", "Form1", {984, 8, 312, 313}, akTop | akLeft | akBottom, alNone, {984, 8, 312, 393}},
    {"TIPropertyGrid1", "TTIPropertyGrid", "Form1", {984, 327, 307, 401}, akLeft | akBottom, alNone,
        {984, 407, 307, 401}},
    {"TIPropertyGrid2", "TTIPropertyGrid", "Form1", {1304, 56, 312, 681}, akTop | akLeft | akBottom, alNone,
        {1304, 56, 312, 761}},
    {"Panel1", "TPanel", "Form1", {1296, 0, 312, 48}, akTop | akLeft, alNone, {1296, 0, 312, 48}},
    {"vcombobox1", "TVComboBox", "Panel1", {10, 8, 288, 30}, akTop | akRight, alNone, {10, 8, 288, 30}},
    {"VButton2", "TVButton", "Form1", {768, 16, 204, 56}, akTop | akLeft, alNone, {768, 16, 204, 56}},
    {"Panel2", "TPanel", "Form1", {13, 32, 387, 320}, akTop | akLeft, alNone, {13, 32, 387, 320}},
    {"VMemoText1", "TVMemoText", "Panel2", {0, 0, 363, 296}, akTop | akLeft, alClient, {0, 0, 363, 296}},
    {"VMemoScrollBar1", "TVMemoScrollBar", "Panel2", {363, 0, 24, 296}, akTop | akLeft, alRight,
        {363, 0, 24, 296}},
    {"VMemoScrollBar2", "TVMemoScrollBar", "Panel2", {0, 296, 387, 24}, akTop | akLeft, alBottom,
        {0, 296, 387, 24}},
    {"VEdit1", "TVEdit", "Form1", {768, 96, 204, 30}, akTop | akLeft, alNone, {768, 96, 204, 30}},
    {"vlistbox1", "TVListBox", "Form1", {408, 16, 344, 264}, akTop | akLeft, alNone, {408, 16, 344, 264}},
    {"TIPropertyGrid3", "TTIPropertyGrid", "Form1", {16, 376, 387, 353}, akLeft | akBottom, alNone,
        {16, 456, 387, 353}},
    {"TIPropertyGrid4", "TTIPropertyGrid", "Form1", {416, 288, 328, 440}, akLeft | akBottom, alNone,
        {416, 368, 328, 440}},
    // The label takes the size of its caption in its font.
    {"Label1", "TLabel", "Form1", {44, 5, 0, 0}, akTop | akLeft, alNone, {44, 5, 0, 0}},
};

// A non-empty table rectangle is returned as it stands. An empty one keeps its top-left and takes
// the caption's horizontal advance and the font height as its size: Label1's {44, 5, 0, 0} becomes
// a rectangle at 44, 5 the size of "VMemo" in the label's own font.
inline QRect Expected(const QRect& table, const TWinControl& control)
{
    if (!table.isEmpty())
        return table;
    const QFontMetrics metrics(control.Font()->ToQFont());
    return QRect(table.topLeft(), QSize(metrics.horizontalAdvance(control.Caption()), metrics.height()));
}

