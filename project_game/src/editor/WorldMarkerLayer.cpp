/*
 * Each tick moves the camera, takes a click, adds typed characters to the filter and then hides
 * the sprites that don't match; rendering adds the blinking marker and the hovered name. The
 * sprites are the layer's children and are cast to EditorIconSprite unchecked, so no other kind of
 * child may be added. They are rebuilt only when setTarget brings another class.
 */
#include "editor/WorldMarkerLayer.h"

#include <algorithm>
#include <vector>

#include "appdata/Global.h"
#include "core/ChildIterator.h"
#include "core/Event.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "editor/EditorIconSprite.h"
#include "level/EditorDrawing.h"
#include "level/EditorObject.h"
#include "media/Camera.h"
#include "media/FontQuad.h"
#include "media/Skin.h"
#include "media/VyrGraphics.h"
#include "media/VyrInput.h"

namespace {

constexpr UColor kPickerBackground = 0xFF400040;
constexpr UColor kNameColour = 0xFFFFFFFF;
constexpr float kMargin = 20;
constexpr int32_t kMiddleButton = 2;
constexpr char16_t kBackspace = 8;
// The current skin's marker blinks with this period in frames.
constexpr int64_t kBlinkFrames = 8;

float halfWidth() { return static_cast<float>(vyr->pVyrGraphics->virtualWidth / 2); }
float halfHeight() { return static_cast<float>(vyr->pVyrGraphics->virtualHeight / 2); }

}  // namespace

WorldMarkerLayer::WorldMarkerLayer() { clearColor = kPickerBackground; }

void WorldMarkerLayer::setTarget(VyrBase* target_, Field field_, const RuntimeClass* resourceClass_)
{
    filter.clear();
    target = target_;
    field = std::move(field_);
    // The same class keeps its sprites and the camera's x and y; only the filter and the depth
    // start afresh.
    if (resourceClass_ != resourceClass) {
        resourceClass = resourceClass_;
        rebuildItems();
        if (camera) {
            camera->position.x = camera->position.y = 0;
            camera->target.x = camera->target.y = 0;
        }
    }
    if (camera) {
        // At this depth a pan moves the view one to one with the pointer (see zoomAndPan).
        camera->position.z = -halfWidth();
    }
    applyFilter();
}

void WorldMarkerLayer::rebuildItems()
{
    deleteChildren();
    std::vector<EditorIconSprite*> items;
    vyr->pResourceManager->forEach([&](const std::u16string& name, VyrBase* resource) {
        // Without a class nothing is listed.
        if (resourceClass && resource->getClass()->isKindOf(resourceClass)) {
            items.push_back(new EditorIconSprite(static_cast<Skin*>(resource), name));
        }
    });
    // The placement below follows this order, which is what puts the rows in order of name.
    std::sort(items.begin(), items.end(), [](const auto* a, const auto* b) { return a->name < b->name; });
    V3 corner(-halfWidth() + kMargin, halfHeight() - kMargin, 0);
    float rowHeight = 0;
    for (EditorIconSprite* item : items) {
        // Skins are shown at half size, but the longer side never passes 40 units: a side of 160
        // gives m = 8 and s = 0.5 * 4 / 8 = 0.25, so 40. The test for m > 0 keeps a skin without a
        // size from dividing by zero.
        const float m = std::max(item->resource->width, item->resource->height) / kMargin;
        const float s = 0.5f * std::min(1.0f, m > 0 ? 4 / m : 1.0f);
        const float w = item->resource->width * s;
        const float h = item->resource->height * s;
        item->scale = V3(s, s, 1);
        // The corner is the sprite's top left while its position is its middle, hence the half
        // sizes.
        item->setPosition(corner + V3(w / 2, -h / 2, 0));
        addChild(item);
        corner.x += w;
        rowHeight = std::max(rowHeight, h);
        // The item that passes the right margin ends its row.
        if (corner.x > halfWidth() - kMargin) {
            // The next row starts below the tallest sprite of this one.
            corner = V3(-halfWidth() + kMargin, corner.y - rowHeight, 0);
            rowHeight = 0;
        }
    }
}

void WorldMarkerLayer::tickContents(double t, double step)
{
    Context::tickContents(t, step);
    zoomAndPan();
    if (vyr->pInput->isAnyPointerReleased()) {
        chooseHovered();
        // The picker ends on any release; with no sprite under the pointer the field keeps its
        // skin.
        finished = true;
    }
    takeTyping();
    applyFilter();
}

void WorldMarkerLayer::zoomAndPan()
{
    const VyrInput& input = *vyr->pInput;
    if (!camera) {
        return;
    }
    const V3 raw = input.pointerDelta;
    V3& at = camera->position;
    // As in the editor, a pan carries the wheel's turn into the depth and takes the place of a zoom.
    if (input.mouseButtons[kMiddleButton]) {
        // The pan grows with the camera's distance: at a depth of -halfWidth() s is 1, at twice
        // that it is 2.
        const float s = -at.z / halfWidth();
        at = V3(at.x - s * raw.x, at.y - s * raw.y, at.z - s * raw.z);
    } else if (raw.z != 0) {
        // The depth is halved or doubled, and x and y approach or leave mousePosition by the same
        // factor, so that point keeps its place on the screen. With the mouse at x = 100 and the
        // camera at 0, zooming in gives 100 + (0 - 100) * 0.5 = 50.
        const float k = raw.z > 0 ? 0.5f : 2.0f;
        at = V3(mousePosition.x + (at.x - mousePosition.x) * k, mousePosition.y + (at.y - mousePosition.y) * k,
                at.z * k);
    }
    // The target follows in x and y, or the camera would tilt instead of looking straight along z.
    camera->target.x = at.x;
    camera->target.y = at.y;
}

void WorldMarkerLayer::chooseHovered()
{
    EditorIconSprite* item = hoveredItem();
    if (!item || !field.set) {
        return;
    }
    field.set(FIND_RESOURCE(VyrBase, item->name));
    // The cast gives null for a null target as well as for one of another type; the field is set
    // all the same, but no event is sent.
    if (auto* object = dynamic_cast<EditorObject*>(target)) {
        object->sendOwnEvent(EditorObject::EVENT_EDITED);
    }
}

void WorldMarkerLayer::takeTyping()
{
    for (char16_t c : vyr->pInput->typedText) {
        if (c == kBackspace) {
            filter.clear();
        } else {
            filter.push_back(c);
        }
    }
}

void WorldMarkerLayer::applyFilter()
{
    for (ChildIterator it(this, ChildIterator::INCLUDE_SUSPENDED); !it.bDone; it.next()) {
        auto* item = static_cast<EditorIconSprite*>(it.current);
        // Worked out from the whole filter each time, so a sprite hidden before shows again once
        // it matches. The match is case-sensitive.
        item->bHidden = !filter.empty() && !item->name.starts_with(filter);
    }
}

EditorIconSprite* WorldMarkerLayer::hoveredItem() const
{
    // If several sprites are hovered, the first in the list wins.
    for (BasicLink* node = firstChild; node; node = node->next) {
        auto* item = static_cast<EditorIconSprite*>(node);
        if (item->hovered) {
            return item;
        }
    }
    return nullptr;
}

void WorldMarkerLayer::renderContents()
{
    Context::renderContents();
    VyrBase* current = field.get ? field.get() : nullptr;
    // On for 8 frames and off for 8: frames 0 to 7 show the marker, 8 to 15 don't.
    const bool blinkOn = (vyr->frameCounter / kBlinkFrames) % 2 == 0;
    for (BasicLink* node = firstChild; node; node = node->next) {
        auto* item = static_cast<EditorIconSprite*>(node);
        if (blinkOn && !item->bHidden && item->resource == current) {
            EditorDrawing::sprite(u"editor_circle:0", item->position, kNameColour);
        }
    }
    if (EditorIconSprite* item = hoveredItem(); item && global && global->fontSmall) {
        global->fontSmall->drawText(mousePosition + V3(10, -10, 0), kNameColour, FontQuad::kTopLeft, item->name);
    }
}
