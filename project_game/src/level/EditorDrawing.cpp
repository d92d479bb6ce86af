#include "level/EditorDrawing.h"

#include <algorithm>
#include <cmath>

#include "appdata/Global.h"
#include "base/DebugDrawing.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "level/ContextEditor.h"
#include "media/FontQuad.h"
#include "media/ImmediateDraw.h"
#include "media/Renderable.h"
#include "media/Skin.h"
#include "media/VyrGraphics.h"

namespace {

constexpr int32_t kDashPoints = 32;
// The arrow head: two strokes from 10 back and 5 to either side.
constexpr float kHeadBack = 10;
constexpr float kHeadSide = 5;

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

void drawSprite(const char16_t* name, const V3& at, float scale, UColor colour)
{
    Skin* skin = vyr && vyr->pResourceManager ? dynamic_cast<Skin*>(vyr->pResourceManager->find(false, name)) : nullptr;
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

void EditorDrawing::arrow(const V3& from, const V3& to, UColor fromColour, UColor toColour)
{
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

void EditorDrawing::dashedLine(const V3& from, const V3& to, UColor fromColour, UColor toColour)
{
    const UColor end = toColour == 0 ? fromColour : toColour;
    for (int32_t i = 0; i + 1 < kDashPoints; i += 2) {
        const float t0 = float(i) / (kDashPoints - 1);
        const float t1 = float(i + 1) / (kDashPoints - 1);
        const V3 a = from + (to - from) * t0;
        const V3 b = from + (to - from) * t1;
        drawLine(a.x, a.y, b.x, b.y, blend(fromColour, end, t0), blend(fromColour, end, t1));
    }
}

void EditorDrawing::circle(const V3& at, float radius, UColor colour)
{
    Skin* skin = vyr && vyr->pResourceManager
                     ? dynamic_cast<Skin*>(vyr->pResourceManager->find(false, u"editor_circle:0"))
                     : nullptr;
    const float own = skin ? std::max(skin->width, skin->height) / 2 : 0;
    if (own > 0) {
        drawSprite(u"editor_circle:0", at, radius / own, colour);
    }
}

void EditorDrawing::cross(const V3& at, UColor colour) { drawSprite(u"editor_x:0", at, 1, colour); }

void EditorDrawing::symbol(const V3& at, int32_t frame, UColor colour)
{
    drawSprite(formatString(u"editor_symbols:%d", frame).c_str(), at, 1, colour);
}

void EditorDrawing::label(const V3& at, UColor colour, const std::u16string& text, int32_t alignment)
{
    if (global && global->fontTiny) {
        global->fontTiny->drawText(at, colour, alignment, text);
    }
}

void EditorDrawing::viewArea(const V3& centre, UColor colour)
{
    if (!vyr || !vyr->pVyrGraphics) {
        return;
    }
    const float w2 = float(vyr->pVyrGraphics->virtualWidth) / 2;
    const float h2 = float(vyr->pVyrGraphics->virtualHeight) / 2;
    drawFilledRect(centre.x - w2, centre.y + h2, centre.x + w2, centre.y - h2, colour);
}

bool EditorDrawing::showsLinks() { return ContextEditor::active() || isDebugDrawing(); }
