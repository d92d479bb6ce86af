/*
 * Blends packed ARGB colours and converts them to and from hue, saturation and value. Channels are
 * unpacked to floats, worked on, then truncated back to bytes, so a round trip through HSV may
 * lose a step. Hue is a fraction of a full turn, with red at 0, green at 1/3 and blue at 2/3.
 */
#include "core/Color.h"

#include <algorithm>
#include <cmath>

namespace {

int channel(UColor c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

UColor makeColor(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return (a & 0xFF) << 24 | (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
}

}  // namespace

UColor lerpColor(UColor a, UColor b, float t)
{
    UColor result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        float from = static_cast<float>(channel(a, shift));
        float to = static_cast<float>(channel(b, shift));
        // From 10 to 15 at t = 0.5 gives 12.5, stored as 12.
        auto mixed = static_cast<int32_t>(from + (to - from) * t);
        result |= (static_cast<uint32_t>(mixed) & 0xFF) << shift;
    }
    return result;
}

void colorToHsv(UColor color, float* hue, float* saturation, float* value, float* alpha)
{
    float r = channel(color, 16) / 255.0f;
    float g = channel(color, 8) / 255.0f;
    float b = channel(color, 0) / 255.0f;
    float largest = std::max({r, g, b});
    float delta = largest - std::min({r, g, b});
    float h = 0;
    float s = 0;
    if (delta != 0) {
        // A nonzero delta means largest is above zero, so this division is defined; greys skip the
        // block and keep hue and saturation 0.
        s = delta / largest;
        auto part = [&](float c) { return ((largest - c) / 6 + delta / 2) / delta; };
        if (r == largest) {
            h = part(b) - part(g);
        } else if (g == largest) {
            h = 1.0f / 3 + part(r) - part(b);
        } else {
            h = 2.0f / 3 + part(g) - part(r);
        }
        // Reds leaning to blue come out negative: r = 1, g = 0, b = 0.5 gives 0.583 - 0.667 =
        // -0.083, wrapped to 0.917.
        if (h < 0) {
            h += 1;
        } else if (h > 1) {
            h -= 1;
        }
    }
    if (hue) {
        *hue = h;
    }
    if (saturation) {
        *saturation = s;
    }
    if (value) {
        *value = largest;
    }
    if (alpha) {
        *alpha = channel(color, 24) / 255.0f;
    }
}

UColor hsvToColor(float hue, float saturation, float value, float alpha)
{
    float h = std::fmod(hue, 1.0f);
    // fmod keeps the sign, so -0.25 becomes 0.75 here.
    if (hue < 0) {
        h += 1;
    }
    float s = std::clamp(saturation, 0.0f, 1.0f);
    float v = std::clamp(value, 0.0f, 1.0f);
    auto a = static_cast<uint32_t>(alpha * 255);
    auto byte = [](float x) { return static_cast<uint32_t>(x * 255); };
    if (s == 0) {
        return makeColor(a, byte(v), byte(v), byte(v));
    }
    float h6 = h * 6;
    // A hue of -1 reaches h = 1 and h6 = 6; the clamp puts it in sector 5 with f = 1, where q
    // equals p, giving the same red as hue 0.
    int sector = std::clamp(static_cast<int>(h6), 0, 5);
    float f = h6 - sector;
    uint32_t p = byte(v * (1 - s));
    // Hue 0.25 at full saturation and value gives h6 = 1.5, sector 1 and f = 0.5, so red is 127,
    // green 255 and blue 0.
    uint32_t q = byte(v * (1 - s * f));
    uint32_t t = byte(v * (1 - s * (1 - f)));
    uint32_t full = byte(v);
    switch (sector) {
    case 0:
        return makeColor(a, full, t, p);
    case 1:
        return makeColor(a, q, full, p);
    case 2:
        return makeColor(a, p, full, t);
    case 3:
        return makeColor(a, p, q, full);
    case 4:
        return makeColor(a, t, p, full);
    default:
        return makeColor(a, full, p, q);
    }
}
