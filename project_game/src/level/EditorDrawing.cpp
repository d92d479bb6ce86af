#include "level/EditorDrawing.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "appdata/Global.h"
#include "base/DebugDrawing.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "level/ContextEditor.h"
#include "media/FontQuad.h"
#include "media/ImmediateDraw.h"
#include "media/Renderable.h"
#include "media/Skin.h"
#include "media/TextLayout.h"
#include "media/VyrGraphics.h"

namespace {

constexpr int32_t kDashPoints = 32;
// The arrow head: two strokes from 10 back and 5 to either side.
constexpr float kHeadBack = 10;
constexpr float kHeadSide = 5;
// A label's plate reaches this far beyond its text.
constexpr float kPlateMargin = 2;
constexpr UColor kSlotNumberColour = 0xFF000000;
constexpr UColor kDarkPlate = 0xB0000000;
constexpr UColor kLightPlate = 0xC0FFFFFF;

std::vector<EditorDrawing::Mark>* watcher = nullptr;

// A label's plate: left, top, right, bottom.
struct Plate {
    float left;
    float top;
    float right;
    float bottom;
    bool overlaps(const Plate& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};
// The plates of the labels drawn in the frame, so that a label that would cover one goes below it instead.
std::vector<Plate> framePlates;
int32_t plateFrame = -1;
// The innermost holder of labels, if any.
EditorDrawing::LabelsOnTop* holder = nullptr;

// How far the plate must move down to cover none of the frame's plates; it is taken into them.
float dropBelowOthers(Plate plate)
{
    if (vyr && vyr->frameCounter != plateFrame) {
        plateFrame = vyr->frameCounter;
        framePlates.clear();
    }
    float drop = 0;
    for (bool moved = true; moved;) {
        moved = false;
        for (const Plate& other : framePlates) {
            if (plate.overlaps(other)) {
                const float step = plate.top - other.bottom;
                plate.top -= step;
                plate.bottom -= step;
                drop += step;
                moved = true;
            }
        }
    }
    framePlates.push_back(plate);
    return drop;
}

UColor blend(UColor a, UColor b, float t)
{
    UColor result = 0;
    for (int32_t shift = 0; shift < 32; shift += 8) {
        const float from = float((a >> shift) & 0xFF);
        const float to = float((b >> shift) & 0xFF);
        result |= UColor(uint32_t(std::lround(from + (to - from) * t)) & 0xFF) << shift;
    }
    return result;
}

Skin* findSkin(const char16_t* name)
{
    return vyr && vyr->pResourceManager ? dynamic_cast<Skin*>(vyr->pResourceManager->find(false, name)) : nullptr;
}

// A channel's share of the light the eye sees, undoing the screen's gamma.
float linearChannel(UColor colour, int32_t shift)
{
    const float c = float((colour >> shift) & 0xFF) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Whether a text of the colour reads better on a light plate than on a dark one: the eye sees green far brighter
// than red and blue, so the colour's luminance decides, against the level at which white and black stand out from
// it alike.
bool isDark(UColor colour)
{
    constexpr float kEvenContrast = 0.179f;
    const float luminance =
        0.2126f * linearChannel(colour, 16) + 0.7152f * linearChannel(colour, 8) + 0.0722f * linearChannel(colour, 0);
    return luminance < kEvenContrast;
}

void drawSprite(const char16_t* name, const V3& at, float scale, UColor colour)
{
    Skin* skin = findSkin(name);
    if (!skin) {
        return;
    }
    Renderable sprite;
    sprite.setSkin(skin);
    sprite.setPosition(at);
    sprite.setScale(V3(scale, scale, 1));
    sprite.color = colour;
    sprite.render();
}

}  // namespace

void EditorDrawing::watch(std::vector<Mark>* marks)
{
    watcher = marks;
    framePlates.clear();
}

void EditorDrawing::note(Mark::Kind kind, const V3& at, const V3& to, UColor colour, const std::u16string& text)
{
    if (watcher) {
        watcher->push_back(Mark{kind, at, to, colour, text});
    }
}

void EditorDrawing::drawEditorArrow(const V3& from, const V3& to, UColor fromColour, UColor toColour)
{
    note(Mark::ARROW, from, to, fromColour);
    drawLine(from.x, from.y, to.x, to.y, fromColour, toColour);
    const float angle = std::atan2(to.y - from.y, to.x - from.x);
    const V3 middle = (from + to) * 0.5f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    for (float side : {kHeadSide, -kHeadSide}) {
        const float x = middle.x - kHeadBack * c - side * s;
        const float y = middle.y - kHeadBack * s + side * c;
        drawLine(x, y, middle.x, middle.y, fromColour, fromColour);
    }
}

void EditorDrawing::arrowTo(const V3& from, const Renderable* to, UColor colour)
{
    if (to) {
        drawEditorArrow(from, to->position, colour, 0);
    }
}

void EditorDrawing::numberedArrow(const V3& from, const V3& to, int32_t number, UColor colour, int32_t alignment)
{
    drawEditorArrow(from, to, colour, 0);
    label((from + to) * 0.5f, kSlotNumberColour, formatString(u"%d", number), alignment);
}

void EditorDrawing::drawEditorDashedLine(const V3& from, const V3& to, UColor fromColour, UColor toColour)
{
    note(Mark::DASHED_LINE, from, to, fromColour);
    // Each point of the dashes takes the blend of the two colours at its place, so the line fades along its length.
    const UColor end = toColour == 0 ? fromColour : toColour;
    std::vector<std::pair<V3, UColor>> dashes;
    dashes.reserve(kDashPoints);
    for (int32_t i = 0; i < kDashPoints; ++i) {
        const float t = float(i) / (kDashPoints - 1);
        dashes.emplace_back(from + (to - from) * t, blend(fromColour, end, t));
    }
    drawLineList(dashes);
}

void EditorDrawing::line(const V3& from, const V3& to, UColor fromColour, UColor toColour)
{
    note(Mark::LINE, from, to, fromColour);
    drawLine(from.x, from.y, to.x, to.y, fromColour, toColour);
}

void EditorDrawing::point(const V3& at, UColor colour)
{
    note(Mark::POINT, at, at, colour);
    drawPoint(at.x, at.y, colour);
}

void EditorDrawing::ring(const V3& centre, float radius, UColor colour, int32_t points)
{
    note(Mark::RING, centre, centre + V3(radius, 0, 0), colour);
    const auto around = [&](int32_t i) {
        const float angle = float(i) * 6.28f / float(points);
        return centre + V3(std::cos(angle) * radius, std::sin(angle) * radius, 0);
    };
    for (int32_t i = 0; i + 1 < points; ++i) {
        const V3 a = around(i);
        const V3 b = around(i + 1);
        drawLine(a.x, a.y, b.x, b.y, colour, colour);
    }
}

void EditorDrawing::drawEditorCircle(const V3& at, float radius, UColor colour)
{
    note(Mark::CIRCLE, at, at + V3(radius, 0, 0), colour);
    Skin* skin = findSkin(u"editor_circle:0");
    const float own = skin ? std::max(skin->width, skin->height) / 2 : 0;
    if (own > 0) {
        drawSprite(u"editor_circle:0", at, radius / own, colour);
    }
}

void EditorDrawing::drawEditorCross(const V3& at, UColor colour)
{
    note(Mark::CROSS, at, at, colour);
    drawSprite(u"editor_x:0", at, 1, colour);
}

void EditorDrawing::symbol(const V3& at, int32_t frame, UColor colour)
{
    sprite(formatString(u"editor_symbols:%d", frame).c_str(), at, colour);
}

void EditorDrawing::sprite(const char16_t* name, const V3& at, UColor colour)
{
    note(Mark::SPRITE, at, at, colour, name);
    drawSprite(name, at, 1, colour);
}

EditorDrawing::LabelsOnTop::LabelsOnTop() : outer(holder) { holder = this; }

EditorDrawing::LabelsOnTop::~LabelsOnTop()
{
    holder = outer;
    // Labels of one context are kept clear of each other; another context may see the level through another
    // camera, where the same place is elsewhere on the screen.
    std::vector<Plate> outerPlates;
    outerPlates.swap(framePlates);
    for (const Held& label : held) {
        drawLabel(label.at, label.colour, label.text, label.alignment);
    }
    framePlates.swap(outerPlates);
}

void EditorDrawing::label(const V3& at, UColor colour, const std::u16string& text, int32_t alignment)
{
    if (holder) {
        holder->held.push_back(LabelsOnTop::Held{at, colour, text, alignment});
    } else {
        drawLabel(at, colour, text, alignment);
    }
}

void EditorDrawing::drawLabel(const V3& at, UColor colour, const std::u16string& text, int32_t alignment)
{
    FontQuad* font = global ? global->fontTiny : nullptr;
    if (!font || text.empty()) {
        note(Mark::LABEL, at, at, colour, text);
        return;
    }
    // The plate follows the font's alignment: the text hangs below its point unless it is raised to its middle
    // or its bottom, and runs right of it unless it ends there or is centred on it.
    const TextSize size = font->getTextSize(false, nullptr, 0, text);
    float left = at.x;
    if ((alignment & TEXT_RIGHT) != 0) {
        left -= size.width;
    }
    if ((alignment & TEXT_CENTER_X) != 0) {
        left -= size.width / 2;
    }
    float top = at.y;
    if ((alignment & TEXT_MIDDLE) != 0) {
        top += size.height / 2;
    }
    if ((alignment & TEXT_BOTTOM) != 0) {
        top += size.height;
    }
    const float right = left + size.width + kPlateMargin;
    const float bottom = top - size.height - kPlateMargin;
    left -= kPlateMargin;
    top += kPlateMargin;
    const V3 drop(0, dropBelowOthers(Plate{left, top, right, bottom}), 0);
    const V3 topLeft = V3(left, top, at.z) - drop;
    const V3 bottomRight = V3(right, bottom, at.z) - drop;
    const UColor plate = isDark(colour) ? kLightPlate : kDarkPlate;
    note(Mark::PLATE, topLeft, bottomRight, plate);
    drawFilledRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, plate);
    note(Mark::LABEL, at - drop, at - drop, colour, text);
    font->drawText(at - drop, colour, alignment, text);
}

void EditorDrawing::viewArea(const V3& centre, UColor colour)
{
    note(Mark::AREA, centre, centre, colour);
    if (!vyr || !vyr->pVyrGraphics) {
        return;
    }
    const float w2 = float(vyr->pVyrGraphics->virtualWidth) / 2;
    const float h2 = float(vyr->pVyrGraphics->virtualHeight) / 2;
    drawFilledRect(centre.x - w2, centre.y + h2, centre.x + w2, centre.y - h2, colour);
}

bool EditorDrawing::showsLinks() { return ContextEditor::active() || isDebugDrawing(); }
