/*
 * Steers a flame tongue tick by tick: it turns the heading, moves along it, then sets the length
 * from a half sine wave of its age.
 */
#include "effects/ExplosionPart.h"

#include <algorithm>
#include <cmath>

#include "media/Skin.h"
#include "core/MathConstants.h"

VYR_REGISTER_ABSTRACT(ExplosionPart, Renderable);

namespace {
constexpr float kLongest = 50;
}

ExplosionPart::ExplosionPart(Skin* skin, float x, float y, float z, float angle, float speed, float width,
                             double rate)
    : rate(rate), width(width), speed(speed), turn(-std::cos(angle)), length(std::min(speed * 0.5f, kLongest))
{
    pSkin = skin;
    bSkipVisibility = true;
    position = V3(x, y, z);
    rotation = V3(0, 0, angle);
    scale = V3(0, 0, 1);
    onXformChanged();
}

void ExplosionPart::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    const float p = static_cast<float>(timeInState * rate);
    if (p > 1) {
        bPendingDelete = true;
    }
    // e is the share of life spent in this tick, so rate changes the duration while the path
    // length stays near speed.
    const float e = static_cast<float>(dt * rate);
    const float heading = rotation.z + turn * e;
    position += V3(std::cos(heading), std::sin(heading), 0) * (e * speed);
    rotation.z = heading;
    // Dividing by the skin's width makes length independent of the image size.
    scale = V3(std::sin(kPi * p) * length / pSkin->width, width, 1);
    onXformChanged();
}
