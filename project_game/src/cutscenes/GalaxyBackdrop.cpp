/*
 * Shows a still picture and keeps adding short-lived children over it, which remove themselves
 * when done.
 */
#include "cutscenes/GalaxyBackdrop.h"

#include "base/EffectSupport.h"
#include "core/Vyr.h"
#include "cutscenes/GalaxyGlint.h"
#include "media/Renderable.h"
#include "media/VyrGraphics.h"

GalaxyBackdrop::GalaxyBackdrop()
{
    auto* picture = new Renderable;
    picture->setSkin(findFrame(u"galaxy:0"));
    picture->onXformChanged();
    addChild(picture);
}

void GalaxyBackdrop::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    if (time <= nextGlintTime) {
        return;
    }
    // Zero means that nothing is scheduled yet. A tick adds at most one sparkle, however long the
    // frame was.
    if (nextGlintTime != 0) {
        // The factor runs from -3 to 3, so a half height of 300 gives -900 to 900.
        const float y = (6 * randomFraction() - 3) * static_cast<float>(vyr->pVyrGraphics->virtualHeight / 2);
        const float x = (6 * randomFraction() - 3) * static_cast<float>(vyr->pVyrGraphics->virtualWidth / 2);
        addChild(new GalaxyGlint(x, y, 0));
    }
    nextGlintTime = time + 0.1 + 0.4 * randomFraction();
}
