#pragma once

#include "core/InterpolationCurve.h"

// The engine's three-float vector: positions, directions, scales and screen points.
struct V3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr V3() = default;
    constexpr V3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr V3 operator+(const V3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr V3 operator-(const V3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr V3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr V3& operator+=(const V3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr V3& operator-=(const V3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const V3& o) const = default;

    constexpr float dot(const V3& o) const { return x * o.x + y * o.y + z * o.z; }
    constexpr V3 cross(const V3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    float length() const;

    // The unit vector, or the zero vector for a zero vector.
    V3 normalized() const;
    // The unit vector at the angle (radians, counter-clockwise from +x) in the xy plane: (cos a, sin a, 0).
    static V3 fromAngle(float angle);
    // Rotated about the z axis; a positive angle turns counter-clockwise on the screen.
    V3 rotateZ(float angle) const;
    // Whether `point` lies strictly closer than `radius` (all in single precision).
    bool isWithin(const V3& point, float radius) const;

    // The point between a and b for t clamped to [0, 1] along the curve.
    static V3 interpolate(const V3& a, const V3& b, float t, InterpolationCurve type);
    // Point of the cubic Bezier curve from a to b with the given tangents (de Casteljau, t clamped).
    static V3 cubicBezier(const V3& a, const V3& tangentA, const V3& b, const V3& tangentB, float t);
};

// Weight of the curve at t, t already clamped to [0, 1]; shared by vectors and values.
float interpolationWeight(float t, InterpolationCurve type);
