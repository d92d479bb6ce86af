#pragma once
#include <cstdint>

#include "media/Renderable.h"

// The world map of the country screen (an equirectangular picture: longitude -pi at its left edge, +pi at
// its right, latitude -pi/2 at the bottom and +pi/2 at the top) with a pushpin at the player's location.
class WorldMap : public Renderable {
public:
    WorldMap(float x, float y, float z, float scale, int32_t pushpinSkin);

    // Moves the pushpin to the point of the globe a unit vector names ((0, 0, -1) is latitude 0, longitude 0).
    void setLocation(float x, float y, float z);
    // The map, then the pushpin over it.
    void render() override;

    Renderable* pushpin;
};
