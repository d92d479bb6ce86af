#pragma once
#include <cstdint>

// 32-bit ARGB colour 0xAARRGGBB; on this little-endian machine its bytes in memory are blue, green, red, alpha.
using UColor = uint32_t;

// Per channel a + (b - a) * t in single precision, truncated, low 8 bits kept; t is not clamped.
UColor lerpColor(UColor a, UColor b, float t);
// RGB to HSV, every component in [0, 1]; null outputs are skipped.
void colorToHsv(UColor color, float* hue, float* saturation, float* value, float* alpha);
// Hue wraps around 1; saturation and value are clamped to [0, 1].
UColor hsvToColor(float hue, float saturation, float value, float alpha);
