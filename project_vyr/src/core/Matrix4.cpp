/*
 * Builds, combines, inverts and applies 4x4 transforms kept as sixteen floats, row after row.
 * Points are row vectors multiplied from the left, so translation sits in the last row and the
 * left factor of a product acts first. The builders start from a default matrix, which is the
 * identity, and overwrite just the elements they need. Anything that changes the layout or the
 * vector convention must change the builders, the product and transformCoord together.
 */
#include "core/Matrix4.h"

#include <xmmintrin.h>

#include <cmath>

void Matrix4::setIdentity()
{
    *this = Matrix4{};
}

// Compares exactly, without tolerance: -0 counts as 0, while a NaN or the slightest rounding error
// makes the result false. Each row yields a four-bit mask, and the masks are ANDed, so one unequal
// element clears a bit for good.
bool Matrix4::isIdentity() const
{
    static const Matrix4 identity;
    int equal = 0xF;
    for (int row = 0; row < 4; ++row) {
        const __m128 a = _mm_loadu_ps(&m[size_t(row * 4)]);
        const __m128 b = _mm_loadu_ps(&identity.m[size_t(row * 4)]);
        equal &= _mm_movemask_ps(_mm_cmpeq_ps(a, b));
    }
    return equal == 0xF;
}

// The product applies this matrix first and b second.
Matrix4 Matrix4::operator*(const Matrix4& b) const
{
    // Row i of the product is the sum over k of a(i, k) x row k of b. Four lanes at once, each lane summed from 0
    // in k order with separate multiplies and adds: the same rounding as one element at a time.
    const __m128 rows[4] = {_mm_loadu_ps(&b.m[0]), _mm_loadu_ps(&b.m[4]), _mm_loadu_ps(&b.m[8]),
                            _mm_loadu_ps(&b.m[12])};
    Matrix4 r;
    for (int i = 0; i < 4; ++i) {
        __m128 sum = _mm_setzero_ps();
        for (int k = 0; k < 4; ++k) {
            sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(m[size_t(i * 4 + k)]), rows[k]));
        }
        _mm_storeu_ps(&r.m[size_t(i * 4)], sum);
    }
    return r;
}

// Returns false and leaves out untouched when the determinant is zero, infinite or NaN. A tiny
// nonzero determinant is still accepted. For scaling by 2 on each axis, inv[0] is 4 and the
// determinant 8, so out.m[0] becomes 0.5.
bool Matrix4::inverse(Matrix4& out) const
{
    // Cofactor expansion in double precision; the adjugate divided by the determinant.
    const auto& a = m;
    double inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The cofactors are already stored transposed, so the first row of a pairs with inv[0],
    // inv[4], inv[8] and inv[12], the first column.
    const double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    if (det == 0 || !std::isfinite(det)) {
        return false;
    }
    // Everything is read from m before this loop writes, so out may be this same matrix.
    for (int i = 0; i < 16; ++i) {
        out.m[i] = static_cast<float>(inv[i] / det);
    }
    return true;
}

// Treats p as having a fourth component of 1 and divides by the resulting w, which a perspective
// matrix makes differ from 1. At w = 0 the undivided coordinates are returned, so a caller cannot
// tell that case from an ordinary point.
V3 Matrix4::transformCoord(const V3& p) const
{
    const float x = p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12];
    const float y = p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13];
    const float z = p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14];
    const float w = p.x * m[3] + p.y * m[7] + p.z * m[11] + m[15];
    if (w == 0 || w == 1) {
        return {x, y, z};
    }
    return {x / w, y / w, z / w};
}

Matrix4 Matrix4::translation(const V3& t)
{
    Matrix4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Matrix4 Matrix4::scaling(const V3& s)
{
    Matrix4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

// Angles are in radians; a positive quarter turn about x takes +y to +z.
Matrix4 Matrix4::rotationX(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix4 r;
    r(1, 1) = c;
    r(1, 2) = s;
    r(2, 1) = -s;
    r(2, 2) = c;
    return r;
}

// A positive quarter turn takes +z to +x, hence the minus sign in the upper row here.
Matrix4 Matrix4::rotationY(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix4 r;
    r(0, 0) = c;
    r(0, 2) = -s;
    r(2, 0) = s;
    r(2, 2) = c;
    return r;
}

Matrix4 Matrix4::rotationZ(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Matrix4 r;
    r(0, 0) = c;
    r(0, 1) = s;
    r(1, 0) = -s;
    r(1, 1) = c;
    return r;
}

Matrix4 Matrix4::rotationYawPitchRoll(float yaw, float pitch, float roll)
{
    // Roll acts first, then pitch, then yaw; reordering the factors gives a different orientation.
    return rotationZ(roll) * rotationX(pitch) * rotationY(yaw);
}

// Width and height are the extent of the view at zNear, and w becomes the point's z. Depth runs
// from 0 at zNear to 1 at zFar: with 1 and 101, m[10] is 1.01 and m[14] is -1.01, so z = 101 gives
// 101 / 101 = 1. The two distances must differ, and width and height must not be 0.
Matrix4 Matrix4::perspectiveLH(float width, float height, float zNear, float zFar)
{
    Matrix4 r;
    r.m = {2 * zNear / width, 0, 0, 0,
           0, 2 * zNear / height, 0, 0,
           0, 0, zFar / (zFar - zNear), 1,
           0, 0, zNear * zFar / (zNear - zFar), 0};
    return r;
}

// The view axes fill the columns, and the last row moves the eye to the origin. With the eye at
// (0, 0, -5) looking at the origin, the origin lands at z = 5.
Matrix4 Matrix4::lookAtLH(const V3& eye, const V3& at, const V3& up)
{
    const V3 zAxis = (at - eye).normalized();
    // Needs up not to be parallel to the viewing direction, and eye to differ from at; otherwise
    // the cross product is zero and gives no direction.
    const V3 xAxis = up.cross(zAxis).normalized();
    // Both factors are unit length and perpendicular, so this needs no normalizing.
    const V3 yAxis = zAxis.cross(xAxis);
    Matrix4 r;
    r.m = {xAxis.x, yAxis.x, zAxis.x, 0,
           xAxis.y, yAxis.y, zAxis.y, 0,
           xAxis.z, yAxis.z, zAxis.z, 0,
           -xAxis.dot(eye), -yAxis.dot(eye), -zAxis.dot(eye), 1};
    return r;
}
