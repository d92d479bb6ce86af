/*
 * Computes both ends of a streak from one progress value, rate * timeInState, and stretches the
 * skin between them on each tick until the tail passes the head.
 */
#include "effects/SparkStreak.h"

#include <algorithm>
#include <cmath>

#include "media/Skin.h"

VYR_REGISTER_ABSTRACT(SparkStreak, Renderable);

namespace {

constexpr float kThinnest = 0.25f;
constexpr float kTailReach = 1.25f;
constexpr float kTailDelay = 0.25f;

float easeOut(float p)
{
    const float x = 1 - std::clamp(p, 0.0f, 1.0f);
    return 1 - x * x;
}

} // namespace

SparkStreak::SparkStreak(Skin* skin, float x, float y, float z, float distance, float angle, uint32_t colour,
                         double rate)
    : start(x, y, z), angle(angle), distance(distance), rate(rate), direction(std::cos(angle), std::sin(angle), 0)
{
    pSkin = skin;
    bSkipVisibility = true;
    color = colour;
    position = start;
    rotation = V3(0, 0, angle);
    scale = V3(0, 0, 1);
    onXformChanged();
}

void SparkStreak::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    const float p = static_cast<float>(rate * timeInState);
    const float head = distance * easeOut(p);
    // easeOut clamps its input, so the tail waits at the start until p reaches 0.25. At distance
    // 100 both ends stand at 93.75 when p is 0.75, and any later tick ends the streak.
    const float tail = kTailReach * distance * easeOut(p - kTailDelay);
    position = start + direction * head;
    scale.x = (head - tail) / pSkin->width;
    scale.y = std::max(scale.x / 2, kThinnest);
    onXformChanged();
    if (head < tail) {
        bPendingDelete = true;
    }
}
