#pragma once
#include "core/Color.h"
#include "core/V3.h"

// Debug drawing shared by paths and navigation: lines in the x-y plane of world space.
void drawDebugLine(const V3& from, const V3& to, UColor fromColor, UColor toColor);
// A line of the given length from the point along the heading, from the point's colour to the tip's.
void drawHeadingMarker(const V3& point, float heading, float length, UColor pointColor, UColor tipColor);
// A filled cone (a triangle): the apex, and two far corners the length away at half the opening either side of the
// heading; the apex's colour blends into the far corners'.
void drawDebugCone(const V3& apex, float heading, float opening, float length, UColor apexColor, UColor farColor);
// The engine clock in seconds that animates debug markers (0 without an engine).
double debugClock();
