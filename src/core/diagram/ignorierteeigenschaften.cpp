/*
 * Answers, for each kind of object a reader meets, whether a property name is one it accepts and
 * drops. Each function looks the name up in its own set and, where the kind shares them, in the
 * sets of windowed controls, of font and constraint sub-properties, or of scroll bar members. The
 * sets are function-local statics: they are built on the first call and only read after that.
 * Lookups are exact, so a name that differs only in case is not matched.
 */
#include "core/diagram/ignorierteeigenschaften.h"

#include <QSet>

namespace IgnorierteEigenschaften {

namespace {

// Sub-properties of the font and the size constraints, which every control
// publishes.
bool fontOrConstraints(const QString &name)
{
    // Sub-properties are matched by their whole dotted name, as "Font.Size"; a bare "Font" is not
    // on this list.
    static const QSet<QString> names{
        "Font.Charset",          "Font.Color",            "Font.Height",          "Font.Name",
        "Font.Pitch",            "Font.Size",             "Font.Style",           "Constraints.MaxHeight",
        "Constraints.MaxWidth",  "Constraints.MinHeight", "Constraints.MinWidth",
    };
    return names.contains(name);
}

// Published by every windowed control of the toolkit.
bool control(const QString &name)
{
    static const QSet<QString> names{
        "Anchors",  "BiDiMode",    "Ctl3D",      "Cursor",         "DragCursor",   "DragKind",
        "DragMode", "Enabled",     "HelpContext", "HelpKeyword",   "HelpType",     "Hint",
        "ParentBiDiMode", "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu",
        "ShowHint", "TabStop",     "Color",      "ImeMode",        "ImeName",      "DockSite",
        "UseDockManager",
    };
    // The memo, the page control and a page all go through here, so a name listed here is ignored
    // for each of them.
    return names.contains(name) || fontOrConstraints(name);
}

bool scrollBar(const QString &name)
{
    static const QSet<QString> members{"ButtonSize", "Color",    "Increment", "Margin", "ParentColor",
                                       "Range",      "Smooth",   "Size",      "Style",  "ThumbSize",
                                       "Visible"};
    // The first prefix that matches decides. "HorzScrollBar.Range" leaves "Range", which is found,
    // so true; "HorzScrollBar.Foo" leaves "Foo" and gives false without trying the other prefix.
    for (const char *prefix : {"HorzScrollBar.", "VertScrollBar."}) {
        const QLatin1String start(prefix);
        if (name.startsWith(start))
            return members.contains(name.mid(start.size()));
    }
    return false;
}

} // namespace

bool fenster(const QString &name)
{
    static const QSet<QString> names{
        "Action",        "Align",           "AlphaBlend",      "AlphaBlendValue", "Anchors",
        "AutoScroll",    "AutoSize",        "BiDiMode",        "BorderIcons",     "BorderStyle",
        "BorderWidth",   "ClientHeight",    "ClientWidth",     "Ctl3D",           "Cursor",
        "DefaultMonitor", "DockSite",       "DragKind",        "DragMode",        "Enabled",
        "HelpKeyword",   "HelpType",        "Icon.Data",       "KeyPreview",      "Menu",
        "ObjectMenuItem", "ParentBiDiMode", "PopupMenu",       "PrintScale",      "Scaled",
        "TransparentColor", "TransparentColorValue", "UseDockManager", "WindowMenu",
    };
    // The window adds the font, constraint and scroll bar names to its own list, but not
    // control(): "Hint", absent from this list, is not ignored for the window.
    return names.contains(name) || fontOrConstraints(name) || scrollBar(name);
}

bool memo(const QString &name)
{
    static const QSet<QString> names{"Alignment", "BorderStyle", "HideSelection", "MaxLength", "OEMConvert",
                                     "ReadOnly",  "WantReturns", "WantTabs",      "WordWrap"};
    return names.contains(name) || control(name);
}

bool seitensteuerung(const QString &name)
{
    static const QSet<QString> names{"HotTrack",    "Images",         "MultiLine", "OwnerDraw", "RaggedRight",
                                     "ScrollOpposite", "Style",       "TabPosition", "TabWidth", "Visible"};
    return names.contains(name) || control(name);
}

bool seite(const QString &name)
{
    // A page also drops its position and size, which control() does not hold.
    static const QSet<QString> names{"BorderWidth", "Highlighted", "ImageIndex", "PageIndex", "TabVisible",
                                     "Visible",     "Left",        "Top",        "Width",     "Height"};
    return names.contains(name) || control(name);
}

bool komponente(const QString &name)
{
    // Only these event names are dropped for a block; any other unmapped name stays unknown for
    // it.
    static const QSet<QString> events{"OnDragDrop",  "OnDragOver",  "OnEndDrag",  "OnStartDrag",
                                      "OnMouseDown", "OnMouseMove", "OnMouseUp",  "OnDblClick",
                                      "OnClick",     "OnContextPopup"};
    return events.contains(name);
}

} // namespace IgnorierteEigenschaften
