/*
 * Checks packed ARGB blending, conversion to and from HSV, and the inverse of a scalar lerp.
 */
#include <gtest/gtest.h>

#include "core/Color.h"
#include "core/MathUtils.h"

TEST(Color, LerpHitsBothEndsAndTruncates)
{
    const UColor a = 0x10FF2080, b = 0xF000A0FF;
    EXPECT_EQ(lerpColor(a, b, 0), a);
    EXPECT_EQ(lerpColor(a, b, 1), b);
    // Alpha 0x10 -> 0xF0 at half: 0x10 + 0xE0 / 2 = 0x80; red 0xFF -> 0 at half: 127.5 truncated to 0x7F.
    EXPECT_EQ(lerpColor(a, b, 0.5f) >> 16, 0x807Fu);
}

TEST(Color, HsvConversionsWrapClampAndRoundTrip)
{
    EXPECT_EQ(hsvToColor(-0.25f, 1, 1, 1), hsvToColor(0.75f, 1, 1, 1));
    // With saturation 0 the hue has no effect; 0.5 * 255 = 127.5 is truncated to 0x7F.
    EXPECT_EQ(hsvToColor(0.3f, 0, 0.5f, 1), 0xFF7F7F7Fu);
    // Saturation 2 and value 3 are clamped to 1, giving full red.
    EXPECT_EQ(hsvToColor(0, 2, 3, 0), 0x00FF0000u);
    struct Case {
        UColor color;
        float hue;
    };
    for (const Case& c : {Case{0xFFFF0000, 0}, Case{0xFF00FF00, 1.0f / 3}, Case{0xFF0000FF, 2.0f / 3}}) {
        float h = -1, s = -1, v = -1, alpha = -1;
        colorToHsv(c.color, &h, &s, &v, &alpha);
        EXPECT_NEAR(h, c.hue, 1e-6);
        EXPECT_FLOAT_EQ(s, 1);
        EXPECT_FLOAT_EQ(v, 1);
        EXPECT_FLOAT_EQ(alpha, 1);
        EXPECT_EQ(hsvToColor(h, s, v, alpha), c.color);
    }
    // The -1 shows that the 0 for grey was really written; null outputs are skipped.
    float s = -1;
    colorToHsv(0x80808080, nullptr, &s, nullptr, nullptr);
    EXPECT_EQ(s, 0);
}

TEST(MathUtils, InverseLerp)
{
    EXPECT_FLOAT_EQ(inverseLerp(2, 4, 3), 0.5f);
    // An empty range gives 0 instead of dividing by zero.
    EXPECT_EQ(inverseLerp(2, 2, 7), 0);
}
