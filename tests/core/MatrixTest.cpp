#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "core/Matrix4.h"
#include "core/MathConstants.h"

namespace {

void expectNear(const V3& actual, const V3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

} // namespace

TEST(Matrix4, RowVectorProductsApplyTheLeftMatrixFirst)
{
    const Matrix4 m = Matrix4::scaling(V3(2, 3, 1)) * Matrix4::translation(V3(10, 20, 30));
    expectNear(m.transformCoord(V3(1, 1, 1)), V3(12, 23, 31));
    EXPECT_EQ(m.m[12], 10);
}

// The product is part of every replicated position: it must round exactly as the sum of products taken one element
// at a time, from 0 in k order, down to the sign of a zero and the NaN of an infinity times zero.
TEST(Matrix4, ProductsRoundAsTheElementwiseSumFromZero)
{
    const float inf = std::numeric_limits<float>::infinity();
    Matrix4 a = Matrix4::rotationYawPitchRoll(0.7f, -1.1f, 2.9f) * Matrix4::translation(V3(-0.0f, 1e-30f, 3e7f));
    a.m[3] = -0.0f;
    a.m[7] = 1e38f;
    Matrix4 b = Matrix4::scaling(V3(-0.0f, 3.3f, 1e-7f));
    b.m[12] = 0.1f;
    b.m[13] = inf;
    b.m[14] = 1e38f;
    for (const auto& [left, right] : {std::pair{a, b}, std::pair{b, a}, std::pair{a, a}}) {
        const Matrix4 product = left * right;
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) {
                    sum += left(i, k) * right(k, j);
                }
                EXPECT_EQ(std::bit_cast<uint32_t>(product(i, j)), std::bit_cast<uint32_t>(sum)) << i << "," << j;
            }
        }
    }
}

TEST(Matrix4, TheIdentityIsRecognisedInEveryEntry)
{
    EXPECT_TRUE(Matrix4().isIdentity());
    for (size_t k = 0; k < 16; ++k) {
        Matrix4 m;
        m.m[k] = -m.m[k] * 0;  // -0 in place of an entry: off the diagonal it still equals the identity's 0
        EXPECT_EQ(m.isIdentity(), k % 5 != 0) << k;
        m.m[k] = std::numeric_limits<float>::quiet_NaN();
        EXPECT_FALSE(m.isIdentity()) << k;
        m.m[k] = (k % 5 == 0 ? 1.0f : 0.0f) + 1e-7f;
        EXPECT_FALSE(m.isIdentity()) << k;
    }
}

TEST(Matrix4, YawPitchRollRollsFirstThenPitchesThenYaws)
{
    expectNear(Matrix4::rotationYawPitchRoll(0, 0, kHalfPi).transformCoord(V3(1, 0, 0)), V3(0, 1, 0));
    expectNear(Matrix4::rotationYawPitchRoll(0, kHalfPi, 0).transformCoord(V3(0, 1, 0)), V3(0, 0, 1));
    expectNear(Matrix4::rotationYawPitchRoll(kHalfPi, 0, 0).transformCoord(V3(0, 0, 1)), V3(1, 0, 0));
    // Roll takes x to y, then pitch takes y to z.
    expectNear(Matrix4::rotationYawPitchRoll(0, kHalfPi, kHalfPi).transformCoord(V3(1, 0, 0)), V3(0, 0, 1));
}

TEST(Matrix4, InverseUndoesTheTransformAndRefusesASingularMatrix)
{
    const Matrix4 m = Matrix4::scaling(V3(2, 4, 1)) * Matrix4::rotationZ(0.3f) * Matrix4::translation(V3(5, -7, 2));
    Matrix4 inv;
    ASSERT_TRUE(m.inverse(inv));
    expectNear(inv.transformCoord(m.transformCoord(V3(3, 4, 5))), V3(3, 4, 5));
    Matrix4 untouched = Matrix4::translation(V3(1, 2, 3));
    EXPECT_FALSE(Matrix4::scaling(V3(1, 0, 1)).inverse(untouched));
    EXPECT_EQ(untouched, Matrix4::translation(V3(1, 2, 3)));
}

TEST(Matrix4, PerspectiveAndLookAtShowTheVirtualScreenAtZoomOne)
{
    // Eye 400 units in front of the plane z = 0, a 90 degree field of view: x = 400 lands on the right edge.
    const Matrix4 view = Matrix4::lookAtLH(V3(0, 0, -400), V3(0, 0, 0), V3(0, 1, 0));
    const Matrix4 projection = Matrix4::perspectiveLH(2, 1.2f, 1, 1048576.0f);
    const Matrix4 vp = view * projection;
    expectNear(vp.transformCoord(V3(400, 240, 0)), V3(1, 1, vp.transformCoord(V3(400, 240, 0)).z));
    const float z = vp.transformCoord(V3(0, 0, 0)).z;
    EXPECT_GT(z, 0.0f);
    EXPECT_LT(z, 1.0f);
    // The near plane maps to depth 0.
    EXPECT_NEAR(vp.transformCoord(V3(0, 0, -399)).z, 0.0f, 1e-4f);
}

TEST(V3, InterpolationCurvesAndHelpers)
{
    const V3 a(0, 0, 0);
    const V3 b(10, 20, 40);
    expectNear(V3::interpolate(a, b, 0.7f, InterpolationCurve::Hold), a);
    expectNear(V3::interpolate(a, b, -1, InterpolationCurve::Linear), a);
    expectNear(V3::interpolate(a, b, 2, InterpolationCurve::Linear), b);
    expectNear(V3::interpolate(a, b, 0.5f, InterpolationCurve::QuadIn), V3(2.5f, 5, 10));
    expectNear(V3::interpolate(a, b, 0.25f, InterpolationCurve::LinearThereAndBack), V3(5, 10, 20));
    // Wobbles at t = 0.25 lie off the line by exactly their factor (sin = 1 or -1).
    EXPECT_NEAR(V3::interpolate(a, b, 0.25f, InterpolationCurve::LinearPlusSine100).x, 10 * (0.25f + 0.1591549f),
                1e-4f);
    EXPECT_NEAR(V3::interpolate(a, b, 0.25f, InterpolationCurve::LinearMinusSine25).x, 10 * (0.25f - 0.0397887f),
                1e-4f);
    expectNear(V3::cubicBezier(a, V3(0, 0, 0), b, V3(0, 0, 0), 0.5f), V3(5, 10, 20));
    expectNear(V3(0, 0, 0).normalized(), V3(0, 0, 0));
    expectNear(V3(3, 4, 0).normalized(), V3(0.6f, 0.8f, 0));
    expectNear(V3(1, 0, 5).rotateZ(kHalfPi), V3(0, 1, 5));
    EXPECT_TRUE(V3(0, 0, 0).isWithin(V3(2.9f, 0, 0), 3));
    EXPECT_FALSE(V3(0, 0, 0).isWithin(V3(3, 0, 0), 3));
}
