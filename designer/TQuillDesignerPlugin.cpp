/*
 * Lists Quill's controls for Qt Designer: the constructor makes one TQuillDesignerWidget per
 * control class, with the header a form includes, its tooltip and the size it is first drawn at,
 * and FWidgets owns them; customWidgets hands Designer plain pointers to them.
 */
#include "TQuillDesignerPlugin.h"

#include "TQuillDesignerWidget.h"
#include "vbutton.h"
#include "vcombobox.h"
#include "vedit.h"
#include "vlistbox.h"
#include "vmemoscrollbarunit.h"
#include "vmemotextunit.h"
#include "vtree.h"

TQuillDesignerPlugin::TQuillDesignerPlugin(QObject* parent) : QObject(parent)
{
    // No argument names the control class, so each call gives it explicitly through
    // operator()<...>.
    const auto add = [this]<typename TControl>(const char* includeFile, const char* toolTip, QSize size) {
        FWidgets.push_back(std::make_unique<TQuillDesignerWidget<TControl>>(
            QString::fromLatin1(includeFile), QString::fromUtf8(toolTip), size));
    };
    add.operator()<TVButton>("quill/vbutton/vbutton.h", "Push button", {120, 40});
    add.operator()<TVEdit>("quill/vedit/vedit.h", "Single-line edit", {200, 32});
    add.operator()<TVMemoText>("quill/vmemo/vmemotextunit.h", "Multi-line memo with parser plug-ins", {360, 240});
    add.operator()<TVMemoScrollBar>("quill/vmemoscrollbar/vmemoscrollbarunit.h", "Scroll strip of a memo", {24, 240});
    add.operator()<TVListBox>("quill/vlistbox/vlistbox.h", "List box", {200, 160});
    add.operator()<TVComboBox>("quill/vcombo/vcombobox.h", "Combo box", {200, 32});
    add.operator()<TVTree>("quill/vtree/vtree.h", "Tree", {240, 240});
}

TQuillDesignerPlugin::~TQuillDesignerPlugin() = default;

QList<QDesignerCustomWidgetInterface*> TQuillDesignerPlugin::customWidgets() const
{
    QList<QDesignerCustomWidgetInterface*> widgets;
    // Ownership stays with FWidgets, so these pointers last as long as the plugin does.
    for (const auto& widget : FWidgets)
        widgets.append(widget.get());
    return widgets;
}
