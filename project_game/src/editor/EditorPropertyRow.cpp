/*
 * Draws a property as one line of text and stacks rows downwards through a cursor that the caller
 * passes from row to row. layout() must run before render(), because the width it sets decides
 * where the two texts start and how much room the name gets. Gaining the focus calls open(), which
 * does nothing in this class and is there for derived rows to override.
 */
#include "editor/EditorPropertyRow.h"

#include "appdata/Global.h"
#include "core/Event.h"
#include "core/Property.h"
#include "media/FontQuad.h"
#include "media/TextLayout.h"
#include "media/TextPlacementLog.h"
#include "scene/FocusManager.h"

namespace {

constexpr UColor kTextColour = 0xFFFFFFFF;
constexpr int32_t kNameAlignment = 0x12;
// The least room between a name and the value after it.
constexpr float kNameGap = 6;
constexpr int32_t kValueAlignment = 0x18;
}  // namespace

EditorPropertyRow::EditorPropertyRow(Property& property_, GUItheme& theme_)
    : GUIitem(theme_, kRowStyle), property(property_)
{}

bool EditorPropertyRow::handleEvent(Event& event)
{
    if (event.code == FocusManager::FOCUS_GAINED && event.target == this) {
        open();
    }
    return GUIitem::handleEvent(event);
}

bool EditorPropertyRow::isReadOnly() const { return (property.flags & kReadOnly) != 0; }

void EditorPropertyRow::layout(V3& cursor, int32_t rowWidth)
{
    setSize(rowWidth, rowHeight);
    // A row's position is its middle. With rowHeight 10 and the cursor at y 100, the row sits at
    // 95 and the cursor moves on to 90, the top of the next row.
    setPosition(V3(cursor.x, cursor.y - static_cast<float>(rowHeight / 2), cursor.z));
    cursor.y -= static_cast<float>(rowHeight);
}

V3 EditorPropertyRow::lineBelowLabel(int32_t k, int32_t itemWidth) const
{
    // With width 200, rowHeight 30 and an item 100 wide, x is 50, so the item ends at the row's
    // right edge. Line k = 0 lies at y 10, level with the label, and k = 1 at y 0.
    return V3(static_cast<float>((width - itemWidth) / 2),
              static_cast<float>(rowHeight / 2 - kLineHeight / 2 - kLineHeight * k), 0);
}

std::u16string EditorPropertyRow::valueText() const { return property.toString(); }

void EditorPropertyRow::render()
{
    GUIitem::render();
    if (bHidden || !global || !global->fontTiny) {
        return;
    }
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(rowHeight);
    TextPlacementLog::noteCover(*this, V3(-w / 2, h / 2, 0), w, h);
    const V3 anchor = xform.transformCoord(V3(0, static_cast<float>(rowHeight / 2 - kLineHeight / 2), 0));
    const auto half = static_cast<float>(width / 2);
    FontQuad& font = *global->fontTiny;
    const std::u16string value = valueText();
    // A name too long for the room the value leaves is cut short with dots rather than run into the value.
    const float valueWidth = font.getTextSize(false, nullptr, 0, value).width;
    Renderable name;
    placeTextFrame(name, anchor + V3(2 - half, 0, 0), kTextColour);
    // The 4 is the margin of 2 at both ends. In a row 200 wide with a value 50 wide, the name gets
    // 200 - 4 - 50 - 6 = 140.
    font.drawTextEllipsized(&name, kNameAlignment, static_cast<int32_t>(2 * half - 4 - valueWidth - kNameGap),
                            prefix + property.name);
    font.drawText(anchor + V3(half - 2, 0, 0), kTextColour, kValueAlignment, value);
}
