#pragma once
#include <array>

#include "core/V3.h"

// A 4 x 4 float matrix in the row-vector convention: a point p is transformed as p x M, the translation
// sits in the fourth row (elements 12, 13, 14), and in A x B the transform A applies first.
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& operator()(int row, int col) { return m[row * 4 + col]; }
    float operator()(int row, int col) const { return m[row * 4 + col]; }
    bool operator==(const Matrix4&) const = default;

    void setIdentity();
    // Equal to the identity (a -0 counts as 0).
    bool isIdentity() const;
    Matrix4 operator*(const Matrix4& b) const;
    // Inverse into `out`; false (out untouched) when the matrix is singular.
    bool inverse(Matrix4& out) const;

    // p x M with the translation, divided by w.
    V3 transformCoord(const V3& p) const;

    static Matrix4 identity() { return {}; }
    static Matrix4 translation(const V3& t);
    static Matrix4 scaling(const V3& s);
    static Matrix4 rotationX(float angle);
    static Matrix4 rotationY(float angle);
    static Matrix4 rotationZ(float angle);
    // Roll about z first, then pitch about x, then yaw about y.
    static Matrix4 rotationYawPitchRoll(float yaw, float pitch, float roll);
    // Left-handed perspective with the view volume's width and height at the near plane; z maps to [0, w].
    static Matrix4 perspectiveLH(float width, float height, float zNear, float zFar);
    // Left-handed view looking from eye to at.
    static Matrix4 lookAtLH(const V3& eye, const V3& at, const V3& up);
};
