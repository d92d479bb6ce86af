/*
 * Shows one property as a row of the editor's panel, its name on the left and its value on the
 * right. The factory picks the row class from the property's runtime class, and a property without
 * a special row gets the plain one. The panel's rows are stacked by passing one cursor through
 * their layouts, each moving it down by its own height. Drawing asks the property for its text
 * each time, so a changed value shows without any notice to the row.
 */
#include "level/EditorPropertyRow.h"

#include "appdata/Global.h"
#include "core/Event.h"
#include "core/Property.h"
#include "core/PropertyBitflag.h"
#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyDWORD.h"
#include "core/PropertyDouble.h"
#include "core/PropertyEnumBase.h"
#include "core/PropertyFloat.h"
#include "core/PropertyInt.h"
#include "core/PropertyPointer.h"
#include "core/PropertyReferenceBase.h"
#include "core/PropertySubObject.h"
#include "core/PropertyUColor.h"
#include "core/PropertyUString.h"
#include "level/EditorBitflagRow.h"
#include "level/EditorBoolRow.h"
#include "level/EditorClassEntry.h"
#include "level/EditorClassRow.h"
#include "level/EditorContainerRow.h"
#include "level/EditorEnumRow.h"
#include "level/EditorPointerRow.h"
#include "level/EditorRpcRow.h"
#include "level/EditorSubObjectRow.h"
#include "level/EditorValueRow.h"
#include "media/FontQuad.h"
#include "media/TextLayout.h"
#include "media/TextPlacementLog.h"
#include "net/PropertyRPCBase.h"
#include "scene/FocusManager.h"

namespace {

constexpr UColor kTextColour = 0xFFFFFFFF;
constexpr int32_t kNameAlignment = 0x12;
// The least room between a name and the value after it.
constexpr float kNameGap = 6;
constexpr int32_t kValueAlignment = 0x18;

// Compares class records, so a subclass of P doesn't match. It then falls through to the later
// tests or to the plain row.
template <class P>
bool isExactly(const Property& property)
{
    return property.getClass() == &P::classRecord;
}

}  // namespace

EditorPropertyRow::EditorPropertyRow(Property& property_, GUItheme& theme_)
    : GUIitem(theme_, kRowStyle), property(property_)
{}

EditorPropertyRow* EditorPropertyRow::make(Property& property, GUItheme& theme)
{
    if (isExactly<PropertyContainer>(property)) {
        return new EditorContainerRow(static_cast<PropertyContainer&>(property), theme);
    }
    if (isExactly<PropertyRPCBase>(property)) {
        return new EditorRpcRow(static_cast<PropertyRPCBase&>(property), theme);
    }
    if (isExactly<EditorClassEntry>(property)) {
        return new EditorClassRow(static_cast<EditorClassEntry&>(property), theme);
    }
    if (isExactly<PropertyBool>(property)) {
        return new EditorBoolRow(static_cast<PropertyBool&>(property), theme);
    }
    if (isExactly<PropertySubObject>(property)) {
        return new EditorSubObjectRow(static_cast<PropertySubObject&>(property), theme);
    }
    // Both classes share one row, which reaches them through the PropertyPointer interface.
    if (isExactly<PropertyPointer>(property) || isExactly<PropertyReferenceBase>(property)) {
        return new EditorPointerRow(static_cast<PropertyPointer&>(property), theme);
    }
    // Unlike the exact tests around it, this cast also accepts every subclass of PropertyEnumBase.
    if (auto* enumeration = dynamic_cast<PropertyEnumBase*>(&property)) {
        return new EditorEnumRow(*enumeration, theme);
    }
    if (isExactly<PropertyBitflag>(property)) {
        return new EditorBitflagRow(static_cast<PropertyBitflag&>(property), theme);
    }
    // These kinds need no cast: their row works on the Property base.
    if (isExactly<PropertyInt>(property) || isExactly<PropertyFloat>(property) || isExactly<PropertyDouble>(property) ||
        isExactly<PropertyUString>(property) || isExactly<PropertyDWORD>(property) ||
        isExactly<PropertyUColor>(property)) {
        return new EditorValueRow(property, theme);
    }
    return new EditorPropertyRow(property, theme);
}

bool EditorPropertyRow::handleEvent(Event& event)
{
    // The target test keeps focus gained by another item from opening this row.
    if (event.code == FocusManager::FOCUS_GAINED && event.target == this) {
        open();
    }
    return GUIitem::handleEvent(event);
}

bool EditorPropertyRow::isReadOnly() const { return (property.flags & kReadOnly) != 0; }

// The cursor marks the row's top edge, while the position is its middle. With the cursor at y 100
// and a row height of 20, the row sits at 90 and leaves the cursor at 80 for the next one.
void EditorPropertyRow::layout(V3& cursor, int32_t rowWidth)
{
    setSize(rowWidth, rowHeight);
    setPosition(V3(cursor.x, cursor.y - static_cast<float>(rowHeight / 2), cursor.z));
    cursor.y -= static_cast<float>(rowHeight);
}

// Gives the middle of an item set flush with the row's right edge, k lines under the label's line;
// k of 0 is the label's own line. In a row 200 wide an item of 80 gets x 60, so it ends at 100,
// the row's edge.
V3 EditorPropertyRow::lineBelowLabel(int32_t k, int32_t itemWidth) const
{
    return V3(static_cast<float>((width - itemWidth) / 2),
              static_cast<float>(rowHeight / 2 - kLineHeight / 2 - kLineHeight * k), 0);
}

void EditorPropertyRow::render()
{
    GUIitem::render();
    if (bHidden || !global || !global->fontTiny) {
        return;
    }
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(rowHeight);
    TextPlacementLog::noteCover(*this, V3(-w / 2, h / 2, 0), w, h);
    // The label keeps to the top line, half a line under the upper edge, so a taller row has its
    // space below.
    const V3 anchor = xform.transformCoord(V3(0, static_cast<float>(rowHeight / 2 - kLineHeight / 2), 0));
    const auto half = static_cast<float>(width / 2);
    FontQuad& font = *global->fontTiny;
    const std::u16string value = property.toString();
    // A name too long for the room the value leaves is cut short with dots rather than run into the value.
    const float valueWidth = font.getTextSize(false, nullptr, 0, value).width;
    Renderable name;
    placeTextFrame(name, anchor + V3(2 - half, 0, 0), kTextColour);
    // Both margins of 2, the value and the gap come off the width: a row of 200 with a value 50
    // wide leaves 200 - 4 - 50 - 6 = 140 for the name.
    font.drawTextEllipsized(&name, kNameAlignment, static_cast<int32_t>(2 * half - 4 - valueWidth - kNameGap),
                            prefix + property.name);
    font.drawText(anchor + V3(half - 2, 0, 0), kTextColour, kValueAlignment, value);
}
