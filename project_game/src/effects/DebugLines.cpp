/*
 * Draws flat debug shapes from points, headings and lengths through the immediate drawing calls; z
 * is dropped.
 */
#include "effects/DebugLines.h"

#include "core/TimeKeeper.h"
#include "core/Vyr.h"
#include "media/ImmediateDraw.h"

void drawDebugLine(const V3& from, const V3& to, UColor fromColor, UColor toColor)
{
    drawLine(from.x, from.y, to.x, to.y, fromColor, toColor);
}

void drawHeadingMarker(const V3& point, float heading, float length, UColor pointColor, UColor tipColor)
{
    drawDebugLine(point, point + V3::fromAngle(heading) * length, pointColor, tipColor);
}

void drawDebugCone(const V3& apex, float heading, float opening, float length, UColor apexColor, UColor farColor)
{
    // With heading 0, an opening of pi / 2 and length 10, the corners lie about (7.07, -7.07) and
    // (7.07, 7.07) from the apex.
    const V3 left = apex + V3::fromAngle(heading - opening / 2) * length;
    const V3 right = apex + V3::fromAngle(heading + opening / 2) * length;
    drawTriangle({apex.x, left.x, right.x}, {apex.y, left.y, right.y}, {apexColor, farColor, farColor});
}

double debugClock() { return vyr && vyr->pTimeKeeper ? vyr->pTimeKeeper->getTime() : 0.0; }
