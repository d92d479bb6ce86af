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

double debugClock() { return vyr && vyr->pTimeKeeper ? vyr->pTimeKeeper->getTime() : 0.0; }
