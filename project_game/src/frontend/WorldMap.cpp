/*
 * Shows a world map and converts a direction from the globe's centre into a pushpin position on
 * it: the vector becomes longitude and latitude, and these scale linearly to the picture.
 */
#include "frontend/WorldMap.h"

#include <algorithm>
#include <cmath>

#include "core/MathConstants.h"
#include "core/ResourceManager.h"
#include "media/Skin.h"
#include "media/Texture.h"

WorldMap::WorldMap(float x, float y, float z, float mapScale, int32_t pushpinSkin) : pushpin(new Renderable())
{
    // A pointer target: clicks are mapped into the map.
    bHasInvXform = true;
    setSkin(FIND_RESOURCE(Skin, u"worldmap:0"));
    setScaleXY(mapScale);
    setPosition(V3(x, y, z));
    pushpin->setSkin(FIND_RESOURCE(Texture, u"pushpin")->skins.at(static_cast<size_t>(pushpinSkin)));
    addChild(pushpin);
}

void WorldMap::setLocation(float x, float y, float z)
{
    // (0, 0, -1) gives -pi/2 + pi/2 = 0. (-1, 0, 0) gives pi + pi/2, which is wrapped to -pi/2.
    float longitude = std::atan2(z, x) + kPi / 2;
    if (longitude > kPi) {
        longitude -= 2 * kPi;
    } else if (longitude < -kPi) {
        longitude += 2 * kPi;
    }
    // Rounding can leave y slightly beyond 1, where asin would give NaN.
    const float latitude = std::asin(std::clamp(y, -1.0f, 1.0f));
    const float w = pSkin->width;
    const float h = pSkin->height;
    const float s = scale.x;
    // Longitude pi/2 lands at -w/2 + 3/4 w, a quarter of the width right of the centre.
    pushpin->setPosition(V3(position.x + s * (-w / 2 + w * (longitude + kPi) / (2 * kPi)),
                            position.y + s * (-h / 2 + h * (latitude + kPi / 2) / kPi), position.z));
}

void WorldMap::render()
{
    Renderable::render();
    if (!bHidden && bVisible) {
        VyrBase::render();
    }
}
