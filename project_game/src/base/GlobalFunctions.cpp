/*
 * Supplies helpers for colours, angles, motion and text that keep no state but an arcsine table
 * built on first use. Angles are in radians. Turns are measured after bringing both angles into a
 * single turn, so callers may pass headings that have wound round several times. Text is cleaned
 * one UTF-16 unit at a time, with surrogate pairs recognised before the single-unit test that
 * would reject their halves.
 */
#include "base/GlobalFunctions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "core/Identity.h"
#include "core/LerpFunctions.h"
#include "core/RandomSeed.h"
#include "core/SystemUtils.h"
#include "core/MathConstants.h"

namespace {

const std::array<float, 256>& asinTable()
{
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (size_t i = 0; i < t.size(); ++i) {
            t[i] = std::asin(static_cast<float>(i) / 255.0f);
        }
        return t;
    }();
    return table;
}

float positiveAngle(float a)
{
    // fmod keeps the sign of its argument, so a negative remainder is lifted by a turn: -1 becomes
    // about 5.28.
    a = std::fmod(a, kTwoPi);
    return a < 0 ? a + kTwoPi : a;
}

}  // namespace

std::u16string dataArchivePath() { return getProgramFolder() + getProductId() + u".dat"; }

uint32_t randomBrightColor()
{
    // The range 1 to 6 leaves out 0, with no full channel, and 7, which would be white. A mix of 5
    // with a green level of 64 gives 0xFFFF40FF.
    const uint32_t full = 1 + localRandom() % 6;
    uint32_t color = 0xFF000000u;
    // Red, green and blue: bits 1, 2 and 4 of the mix; a channel not at full strength gets a dim random level.
    const int shifts[] = {16, 8, 0};
    for (int c = 0; c < 3; ++c) {
        const uint32_t level = (full & (1u << c)) ? 255 : 32 * (localRandom() % 5);
        color |= level << shifts[c];
    }
    return color;
}

float tableAsin(float x)
{
    const std::array<float, 256>& t = asinTable();
    const float a = std::fabs(x);
    // Stopping at 254 keeps i + 1 inside the table; x = 1 then uses the last segment at its far
    // end and yields the last entry.
    const int i = std::clamp(static_cast<int>(a * 255.0f), 0, 254);
    return t[i] + (t[i + 1] - t[i]) * (a - static_cast<float>(i) / 255.0f) * 255.0f;
}

V3 directionFromAngles(float a, float b)
{
    return V3(std::sin(a) * std::cos(b), std::sin(b), -std::cos(a) * std::cos(b));
}

void anglesFromDirection(float x, float y, float z, float& yaw, float& pitch)
{
    // The quarter turn makes (0, 0, -1) yaw 0. The sum can reach 3 pi / 2, so it is wrapped: x =
    // -1 gives -pi / 2.
    yaw = std::atan2(z, x) + kPi / 2;
    if (yaw > kPi) {
        yaw -= kTwoPi;
    } else if (yaw < -kPi) {
        yaw += kTwoPi;
    }
    // Needs y within -1 to 1; beyond that asin yields NaN.
    pitch = std::asin(y);
}

float shortestAngleBetween(float a, float b)
{
    const float from = positiveAngle(a);
    const float to = positiveAngle(b);
    if (to > from) {
        const float d = to - from;
        return d < kPi ? d : d - kTwoPi;
    }
    if (from > to) {
        // From 350 to 10 degrees the difference is -340, so a full turn is added and the answer is
        // +20. An exact half turn comes out as +pi here but as -pi in the branch above.
        return from - to < kPi ? to - from : to - from + kTwoPi;
    }
    return 0;
}

float limitedTurnTowards(float heading, const V3& from, const V3& to, float maxTurn)
{
    const float bearing = std::atan2(to.y - from.y, to.x - from.x);
    // maxTurn must not be negative, as clamp needs its lower bound not above the upper.
    return std::clamp(shortestAngleBetween(heading, bearing), -maxTurn, maxTurn);
}

V3 pointOnRectEdge(float x, float y, float z, float angle, float left, float top, float right, float bottom)
{
    // The corner angles below come from atan2, so the ray's angle must lie in the same range to be
    // compared with them.
    while (angle > kPi) {
        angle -= kTwoPi;
    }
    while (angle < -kPi) {
        angle += kTwoPi;
    }
    const float dL = left - x;
    const float dR = right - x;
    const float dT = top - y;
    const float dB = bottom - y;
    // Seen from a point inside the rectangle, the corners split the circle into four sectors, one
    // for each edge. The left sector spans the jump from pi to -pi, hence its test with "or".
    const float topRight = std::atan2(dT, dR);
    const float topLeft = std::atan2(dT, dL);
    const float bottomLeft = std::atan2(dB, dL);
    const float bottomRight = std::atan2(dB, dR);
    float k;
    if (angle >= topRight && angle < topLeft) {
        // k is the length along the ray to the edge. In the last branch, from (0, 0) at angle 0
        // with right = 4, k is 4 / cos 0 = 4.
        k = std::fabs(dT / std::sin(angle));
    } else if (angle >= topLeft || angle <= bottomLeft) {
        k = std::fabs(dL / std::cos(angle));
    } else if (angle > bottomLeft && angle <= bottomRight) {
        k = std::fabs(dB / std::sin(angle));
    } else {
        k = std::fabs(dR / std::cos(angle));
    }
    return V3(x + k * std::cos(angle), y + k * std::sin(angle), z);
}

float approachDistance(float distance, float speed, float deceleration, float t, bool* done)
{
    if (done) {
        *done = false;
    }
    const float brakeTime = speed / deceleration;
    // What is left after the braking stretch. Distance 10, speed 4 and deceleration 2 brake for 2
    // s over 4 units, leaving 6 to cruise; at t = 2.5 the result is 6 + 4 - 1 = 9.
    const float cruise = distance - deceleration * brakeTime * brakeTime / 2;
    if (cruise > 0) {
        if (speed * t <= cruise) {
            return speed * t;
        }
        const float t1 = cruise / speed;
        float t2 = t - t1;
        if (t2 >= brakeTime) {
            // Holding the time at the end of braking keeps the object at distance; otherwise the
            // formula would run backwards.
            t2 = brakeTime;
            if (done) {
                *done = true;
            }
        }
        return speed * t1 + speed * t2 - deceleration * t2 * t2 / 2;
    }
    // Too short a way to brake from full speed, so the move slows from its start: distance 1 at
    // deceleration 2 takes 1 s.
    const float stopTime = std::sqrt(2 * distance / deceleration);
    const float f = stopTime > 0 ? t / stopTime : 0;
    if (done && f >= 1) {
        *done = true;
    }
    return lerpEaseOutClamped(0, distance, f);
}

int32_t clampedSum(int32_t value, int64_t added)
{
    // The sum is formed in 64 bits before it is clamped, so INT32_MAX + 1 gives INT32_MAX.
    return static_cast<int32_t>(std::clamp<int64_t>(value + added, INT32_MIN, INT32_MAX));
}

bool isTypeableCharacter(char16_t c) { return c >= u' ' && c <= u'}' && c != u'`'; }

uint32_t visibleNameColour(uint32_t playerColour)
{
    constexpr uint32_t kWhite = 0xFFFFFFFF;
    return (playerColour >> 24) != 0 ? playerColour : kWhite;
}

bool isShowableCharacter(char16_t c)
{
    const bool control = c < u' ' || (c >= u'\u007F' && c <= u'\u009F');
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    return !control && !surrogate && c < u'\uFFFD';
}

std::u16string withShowableCharacters(std::u16string text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        // A whole pair is one character beyond U+FFFF, shown like any letter; only a lone half is no character.
        const bool pair = i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF && text[i + 1] >= 0xDC00 &&
                          text[i + 1] <= 0xDFFF;
        if (pair) {
            // Steps onto the low half; the loop's own increment then leaves the pair.
            ++i;
        } else if (!isShowableCharacter(text[i])) {
            text[i] = u'?';
        }
    }
    return text;
}
