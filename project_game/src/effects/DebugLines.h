#pragma once
#include "core/Color.h"
#include "core/V3.h"

// Debug drawing shared by paths and navigation: lines in the x-y plane of world space.
void drawDebugLine(const V3& from, const V3& to, UColor fromColor, UColor toColor);
// A line of the given length from the point along the heading, from the point's colour to the tip's.
void drawHeadingMarker(const V3& point, float heading, float length, UColor pointColor, UColor tipColor);
// The engine clock in seconds that animates debug markers (0 without an engine).
double debugClock();
