#include <gtest/gtest.h>

#include "platform/gfx/GfxDrawBatch.h"

namespace {

// The matrix with its element i (m[i]) set to the value.
Matrix4 withEntry(Matrix4 m, size_t i, float value)
{
    m.m[i] = value;
    return m;
}

}  // namespace

// A batch moves each vertex by the draw's world matrix. Sprites in the plane take a shorter path; a matrix that
// reaches z in any entry (or moves points out of their plane) must take the whole product.
TEST(DrawBatch, EveryVertexIsMovedByTheWholeWorldMatrix)
{
    const Matrix4 planar = Matrix4::rotationZ(0.5f) * Matrix4::translation(V3(30, -20, 0));
    const Matrix4 worlds[] = {planar,
                              withEntry(planar, 2, -0.0f),
                              withEntry(planar, 2, 0.25f),
                              withEntry(planar, 6, 0.25f),
                              withEntry(planar, 8, 0.25f),
                              withEntry(planar, 9, 0.25f),
                              withEntry(planar, 10, 2.0f),
                              withEntry(planar, 14, 7.0f),
                              Matrix4::rotationX(0.5f),
                              Matrix4::scaling(V3(2, 3, 4))};
    const GfxVertex source[4] = {{-8, 8, 3, 0, 0, 0}, {8, 8, 3, 0, 1, 0}, {-8, -8, 5, 0, 0, 1}, {8, -8, 5, 0, 1, 1}};
    for (const Matrix4& world : worlds) {
        GfxDrawBatch batch;
        batch.start({});
        batch.add(GfxPrimitive::TriangleStrip, source, 2, world, 0x80FF0000u);
        ASSERT_EQ(batch.vertices().size(), 4u);
        const auto& m = world.m;
        for (size_t i = 0; i < 4; ++i) {
            const GfxVertex& v = source[i];
            const GfxVertex& out = batch.vertices()[i];
            EXPECT_FLOAT_EQ(out.x, v.x * m[0] + v.y * m[4] + v.z * m[8] + m[12]) << i;
            EXPECT_FLOAT_EQ(out.y, v.x * m[1] + v.y * m[5] + v.z * m[9] + m[13]) << i;
            EXPECT_FLOAT_EQ(out.z, v.x * m[2] + v.y * m[6] + v.z * m[10] + m[14]) << i;
            EXPECT_EQ(out.color, 0x80FF0000u);
            EXPECT_EQ(out.u, v.u);
            EXPECT_EQ(out.v, v.v);
        }
    }
}

// A draw is coloured by its texture factor, unless its stage takes the diffuse colour: then each vertex keeps its
// own, so that a line or a triangle blends the colours of its ends.
TEST(DrawBatch, AStageThatTakesTheDiffuseColourKeepsEachVertexsColour)
{
    const GfxVertex source[2] = {{0, 0, 0, 0x00FFFFFFu, 0, 0}, {10, 0, 0, 0x40FFFFFFu, 0, 0}};
    for (const bool diffuse : {false, true}) {
        GfxBatchKey key;
        key.kind = GfxBatchKind::Lines;
        if (diffuse) {
            key.states.colorArg2 = key.states.alphaArg2 = GfxTextureArg::Diffuse;
        }
        GfxDrawBatch batch;
        batch.start(key);
        batch.add(GfxPrimitive::LineStrip, source, 1, Matrix4::identity(), 0xFF102030u);
        ASSERT_EQ(batch.vertices().size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(batch.vertices()[i].color, diffuse ? source[i].color : 0xFF102030u) << diffuse << i;
        }
    }
}
