#pragma once

// (x - a) / (b - a) in single precision; 0 when a equals b.
inline float inverseLerp(float a, float b, float x) { return a == b ? 0.0f : (x - a) / (b - a); }
