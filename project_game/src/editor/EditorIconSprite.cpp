/*
 * Shows one skin resource as a sprite and tests on every tick whether the pointer, brought into
 * the sprite's own space, lies inside the skin.
 */
#include "editor/EditorIconSprite.h"

#include "media/Skin.h"
#include "scene/Context.h"

EditorIconSprite::EditorIconSprite(Skin* resource_, std::u16string name_) : resource(resource_), name(std::move(name_))
{
    setSkin(resource);
}

void EditorIconSprite::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    Matrix4 inverse;
    const auto* context = static_cast<Context*>(findContext());
    // The order matters: the inverse is filled by the third test and used by the last.
    hovered = !bHidden && pSkin && xform.inverse(inverse) &&
              pSkin->isPointInside(inverse.transformCoord(context->mousePosition));
}
