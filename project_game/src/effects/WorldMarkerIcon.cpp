#include "effects/WorldMarkerIcon.h"

#include "scene/Context.h"
#include "core/Vyr.h"

VYR_REGISTER_ABSTRACT(WorldMarkerIcon, VyrBase);

WorldMarkerIcon::WorldMarkerIcon(const std::u16string& name) : name(name)
{
    // The pointer test maps the world point into the icon, which needs the inverse transform.
    icon.bHasInvXform = true;
}

void WorldMarkerIcon::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    const Context* context = vyr->currentContext;
    mouseOver = context != nullptr && icon.isPointInsideSkin(context->mousePosition);
}

void WorldMarkerIcon::render()
{
    VyrBase::render();
    icon.render();
}
