/*
 * Turns the heading and speed into a fixed velocity once, then moves the spark by velocity times
 * dt on each tick until it is above the screen.
 */
#include "effects/SparkSprite.h"

#include <cmath>

#include "base/EffectSupport.h"
#include "core/Vyr.h"
#include "media/Skin.h"
#include "media/VyrGraphics.h"

VYR_REGISTER_ABSTRACT(SparkSprite, Renderable);

SparkSprite::SparkSprite(const V3& at, UColor colour, float heading, float speed)
    : velocity(speed * std::cos(heading), speed * std::sin(heading), 0)
{
    setSkin(findFrame(u"spark:0"));
    setPosition(at);
    color = colour;
    bSkipVisibility = true;
}

void SparkSprite::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    setPosition(position + velocity * static_cast<float>(dt));
    const float top = static_cast<float>(vyr->pVyrGraphics->virtualHeight / 2);
    // Half the screen plus one skin height: with top 300 and height 20, the spark goes once y
    // exceeds 320.
    if (position.y - pSkin->height > top) {
        bPendingDelete = true;
    }
}
