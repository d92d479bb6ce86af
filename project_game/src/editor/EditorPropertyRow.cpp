#include "editor/EditorPropertyRow.h"

#include "appdata/Global.h"
#include "core/Event.h"
#include "core/Property.h"
#include "media/FontQuad.h"
#include "media/TextPlacementLog.h"
#include "scene/FocusManager.h"

namespace {

constexpr UColor kTextColour = 0xFFFFFFFF;
constexpr int32_t kNameAlignment = 0x12;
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
    setPosition(V3(cursor.x, cursor.y - static_cast<float>(rowHeight / 2), cursor.z));
    cursor.y -= static_cast<float>(rowHeight);
}

V3 EditorPropertyRow::lineBelowLabel(int32_t k, int32_t itemWidth) const
{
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
    font.drawText(anchor + V3(2 - half, 0, 0), kTextColour, kNameAlignment, prefix + property.name);
    font.drawText(anchor + V3(half - 2, 0, 0), kTextColour, kValueAlignment, valueText());
}
