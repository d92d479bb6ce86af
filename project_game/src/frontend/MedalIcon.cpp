/*
 * Shows a medal as a small stack of copies that swells under the pointer and then names itself.
 * The icon's own skin serves for bounds and the pointer test, while child sprites made once in the
 * constructor carry the picture. tick turns the pointer position into hover, which sets the scale
 * and, once full, lets render draw the texts.
 */
#include "frontend/MedalIcon.h"

#include <algorithm>
#include <array>

#include "appdata/Global.h"
#include "scene/Context.h"
#include "core/ResourceManager.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "widgets/ContextMenu.h"
#include "language/TextIds.h"
#include "media/Camera.h"
#include "media/FontQuad.h"
#include "media/Texture.h"
#include "media/VyrGraphics.h"

namespace {

constexpr std::array<std::pair<float, float>, 3> kCopyOffsets{{{0, 0}, {1, -1}, {-1, -0.5f}}};
constexpr UColor kSilhouette = 0x80000000;
constexpr UColor kMedalWhite = 0xFFFFFFFF;
constexpr UColor kHintGrey = 0xFFA0A0A0;
constexpr double kHoverRate = 4;
// Closer than this (camera distance over half the screen width) a page is shown at about natural size.
constexpr float kCloseView = 1.1f;
constexpr char16_t kCountMark = 0x0C;

Skin* medalSkin(int32_t kind, int32_t difficulty)
{
    // Uses at, so a frame outside the texture throws instead of reading past the end.
    return FIND_RESOURCE(Texture, u"medals")->skins.at(static_cast<size_t>(medals::frameOf(kind, difficulty)));
}

}  // namespace

MedalIcon::MedalIcon(int32_t kind_, int32_t difficulty, const V3& pageOrigin_, const V3& offset, int32_t count_)
    : pageOrigin(pageOrigin_),
      name(languageText(TXT_MEDALWAVE40MULTIKILL + kind_)),
      hint(languageText(TXT_MEDALWAVE40MULTIKILLHINT + kind_)),
      kind(kind_),
      count(count_)
{
    collisionSensitivity = 0.5f;
    // The skin has to be set before addCopies, which reads pSkin and boundsRadius.
    setSkin(medalSkin(kind, difficulty));
    setPosition(pageOrigin + V3(offset.x, 0.8f * offset.y, offset.z));
    addCopies();
}

void MedalIcon::addCopies()
{
    // A count of 0 still makes one copy, for the silhouette, and a count of 7 makes three.
    const int32_t copies = std::clamp(count, 1, 3);
    const float step = boundsRadius / 4;
    for (int32_t i = 0; i < copies; ++i) {
        auto* copy = new Renderable();
        copy->setSkin(pSkin);
        if (count > 0) {
            const auto [a, b] = kCopyOffsets[static_cast<size_t>(i)];
            // Each further copy is darker and smaller: the second has channels of 178 and scale
            // 0.75, the third scale 0.5. With a boundsRadius of 40 the second sits at (10, -10).
            const float shade = 1 - 0.3f * static_cast<float>(i);
            const auto channel = static_cast<uint32_t>(255 * shade);
            copy->color = 0xFF000000u | channel << 16 | channel << 8 | channel;
            copy->setPosition(V3(a * step, b * step, 0));
            copy->setScaleXY(1 - 0.25f * static_cast<float>(i));
        }
        copy->setParentMatrix(xform);
        // Inserting at the front leaves the full-size, brightest copy last in the list.
        addChildFirst(copy);
    }
}

void MedalIcon::onXformChanged()
{
    Renderable::onXformChanged();
    for (BasicLink* c = firstChild; c; c = c->next) {
        // The cast relies on every child being a Renderable, so nothing else may be added to the
        // icon.
        static_cast<Renderable*>(c)->setParentMatrix(xform);
    }
}

void MedalIcon::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    if (count == 0 && firstChild) {
        static_cast<Renderable*>(firstChild)->color = kSilhouette;
    }
    const auto* context = static_cast<Context*>(findContext());
    const auto halfWidth = static_cast<float>(vyr->pVyrGraphics->virtualWidth / 2);
    // The camera stands at negative z. With a half width of 500, z = -540 gives 1.08 and the medal
    // reacts; z = -600 gives 1.2 and hover keeps its value.
    if (context && -context->camera->position.z / halfWidth < kCloseView) {
        const bool inside = isPointInsideCollisionBounds(context->mousePosition);
        // At a rate of 4 the change takes a quarter of a second each way.
        hover = std::clamp(hover + (inside ? kHoverRate : -kHoverRate) * dt, 0.0, 1.0);
    }
    // Eases out: hover 0.5 gives 0.75, a scale of about 0.94.
    const double grown = 1 - (1 - hover) * (1 - hover);
    setScaleXY(static_cast<float>(0.75 + 0.25 * grown));
}

void MedalIcon::render()
{
    VyrBase::render();
    const auto halfHeight = static_cast<float>(vyr->pVyrGraphics->virtualHeight / 2);
    // The exact comparison works because clamp returns precisely 1 at the limit. The texts go to
    // the foot of the page, not beside the medal.
    if (hover == 1) {
        global->fontMedium->drawText(V3(pageOrigin.x, pageOrigin.y + 30 - halfHeight, pageOrigin.z), kMedalWhite, 0x24, name);
        global->fontSmall->drawText(V3(pageOrigin.x, pageOrigin.y + 10 - halfHeight, pageOrigin.z), kHintGrey, 0x24, hint);
    }
    // The stack stops at three copies, so the number tells the real count.
    if (count >= 2) {
        global->fontMedium->drawText(V3(position.x, position.y - 0.8f * boundsRadius, position.z), kMedalWhite, 0x14,
                                     formatString(u"%s %d", std::u16string(1, kCountMark), count));
    }
}

V3 MedalIcon::getNavigationPoint(int32_t index)
{
    if (!navigable || index != 0) {
        return kNoPoint;
    }
    return static_cast<Context*>(findContext())->worldToPointer(position);
}
