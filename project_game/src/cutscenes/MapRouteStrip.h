#pragma once
#include "media/Renderable.h"

class BezierPath;
class VertexPairQuad;

// The ribbon that draws the travelled part of the route on the planet map: a strip of the ladder picture
// along the path, grown in 12-unit steps, its last pair exactly at the distance reached.
class MapRouteStrip : public Renderable {
public:
    MapRouteStrip();

    void build(const BezierPath& path, float distance);

    VertexPairQuad* strip = nullptr;
};
