#include "effects/DebugLines.h"

#include <cmath>

#include "core/TimeKeeper.h"
#include "core/Vyr.h"
#include "media/ImmediateDraw.h"

void drawDebugLine(const V3& from, const V3& to, UColor fromColor, UColor toColor)
{
    drawLine(from.x, from.y, to.x, to.y, fromColor, toColor);
}

void drawHeadingMarker(const V3& point, float heading, float length)
{
    const V3 tip = point + V3(std::cos(heading), std::sin(heading), 0) * length;
    drawDebugLine(point, tip, 0xff004040, 0xff00ffff);
}

double debugClock() { return vyr && vyr->pTimeKeeper ? vyr->pTimeKeeper->getTime() : 0.0; }
