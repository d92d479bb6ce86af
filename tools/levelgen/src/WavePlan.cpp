#include "WavePlan.h"

#include <algorithm>
#include <cmath>

#include "Flights.h"
#include "LevelBuilder.h"

namespace {

constexpr float kHeavyRow = 150;
// How far from the view's centre the row of heavies reaches to either side.
constexpr float kHeavyRowEnd = 280;
// How much nearer the centre the row ends on the side the ships fire from, where they fire sideways.
constexpr float kRoomBehind = 120;
// How much lower what holds its place stands where the ships fire down.
constexpr float kRoomAbove = 100;

// Where ships fire down the rail falls: they fly above what they shoot.
bool firesDown(const V3& heading) { return -heading.y > std::fabs(heading.x); }

// Where a formation that holds its place stands: at the planned view point, or lower where the ships fire down, so
// that they have room above it to line up.
V3 holdPoint(const V3& heading, const V3& planned)
{
    return firesDown(heading) ? planned - V3(0, kRoomAbove, 0) : planned;
}

int32_t scaled(int32_t count, float density) { return std::max(1, int32_t(float(count) * density + 0.5f)); }

}  // namespace

void WavePlan::build(LevelBuilder& builder, const Cast& cast, float density)
{
    for (int32_t wave = 0; wave < kPlannedWaves; ++wave) {
        buildWave(builder, cast, wave, density);
    }
}

void WavePlan::buildWave(LevelBuilder& b, const Cast& cast, int32_t w, float density)
{
    const bool right = w % 2 == 0;
    const float quicker = 1.0f - 0.04f * float(w);
    // Opening: a stream across the upper half.
    b.streamAt(b.intoWave(w, 0.02f), cast.light(b, w), scaled(5 + w, density), 0.55 - 0.03 * w,
               Flights::across(right, 150, 7.0f * quicker));
    // A block that settles and stays until shot down.
    const int32_t columns = std::min(4 + w / 2, 8);
    const int32_t rows = std::min(1 + w / 3, 3);
    const V3 heading = b.waveHeading(w);
    b.blockAt(b.intoWave(w, 0.15f), cast.medium(b, w), columns, std::max(1, scaled(rows, density)),
              holdPoint(heading, V3(0, 110, 0)), Flights::entry(!right, 3.0f));
    if (w >= 1) {
        for (float x : {-260.0f, 260.0f}) {
            b.streamAt(b.intoWave(w, 0.35f), cast.light(b, w), scaled(2 + w / 2, density), 0.7,
                       Flights::dive(x, 6.0f * quicker));
        }
    }
    if (w >= 2) {
        placeHeavies(b, cast, w, b.intoWave(w, 0.5f));
    }
    if (w >= 4) {
        b.streamAt(b.intoWave(w, 0.65f), cast.light(b, w), scaled(3 + w, density), 0.4,
                   Flights::loop(!right, 7.0f * quicker));
    }
    if (w >= 6) {
        b.blockAt(b.intoWave(w, 0.8f), cast.medium(b, w), 6, 2, holdPoint(heading, V3(0, 60, 0)),
                  Flights::entry(right, 2.5f), 0.1);
    }
}

// Heavies hold their places in a row across the upper part of the view and fire more often in later waves. The
// row lies well inside the area the ships fly in (60 below its top; lower where they fire down, as over the earth,
// and reach it from above). Where the ships fire sideways the row keeps clear of the edge they fire from, so that a
// ship lines up behind each heavy away from that edge and from the score panel in the corner above it.
void WavePlan::placeHeavies(LevelBuilder& b, const Cast& cast, int32_t w, float distance)
{
    const int32_t count = std::min(1 + w / 2, 5);
    const V3 heading = b.waveHeading(w);
    const bool sideways = std::fabs(heading.x) > std::fabs(heading.y);
    // The end of the row on the side the ships fire from, and the other end.
    const float rear = sideways && heading.x < 0 ? 1.0f : -1.0f;
    const float near = rear * (sideways ? kHeavyRowEnd - kRoomBehind : kHeavyRowEnd);
    const float far = -rear * kHeavyRowEnd;
    for (int32_t i = 0; i < count; ++i) {
        const float x = count == 1 ? 0.0f : near + (far - near) * float(i) / float(count - 1);
        b.streamAt(distance + 20.0f * float(i), cast.heavy(b, w), 1, 0,
                   Flights::drop(holdPoint(heading, V3(x, kHeavyRow, 0)), 2.5f, 4.0 - 0.3 * w));
    }
}
