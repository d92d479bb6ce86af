#include <gtest/gtest.h>

#include <cmath>

#include "EffectScene.h"
#include "core/ErrorManager.h"
#include "effects/BezierPath.h"
#include "effects/MeshSkin.h"
#include "media/Renderable.h"
#include "core/MathConstants.h"

namespace {

void expectNear(const V3& actual, const V3& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

V3 at(const Vertex& v)
{
    return {v.x, v.y, v.z};
}

class MeshSkins : public EffectScene {
protected:
    void SetUp() override { startScene(false); }
    void deleteBeforeGraphics() override
    {
        mesh.reset();
        EffectScene::deleteBeforeGraphics();
    }

    // An untextured mesh laid out flat at the rectangle's size.
    MeshSkin& flat(int32_t knotsX, int32_t knotsY, float w, float h)
    {
        mesh->init(knotsX, knotsY);
        mesh->setTextureRect(w, h);
        mesh->resetGrid(-1, -1);
        return *mesh;
    }

    std::unique_ptr<MeshSkin> mesh = std::make_unique<MeshSkin>();
};

} // namespace

TEST_F(MeshSkins, FlatLayoutPlacesCornersExtentsAndOrigin)
{
    mesh->init(2, 2);
    mesh->setTextureRect(7, 3);
    mesh->resetGrid(100, 10);
    expectNear(at(mesh->knot(0, 0)), V3(0, 5, 0));
    expectNear(at(mesh->knot(1, 0)), V3(100, 5, 0));
    expectNear(at(mesh->knot(0, 1)), V3(0, -5, 0));
    expectNear(at(mesh->knot(1, 1)), V3(100, -5, 0));
    EXPECT_FLOAT_EQ(mesh->width, 100);
    EXPECT_FLOAT_EQ(mesh->height, 10);
    expectNear(mesh->origin, V3(50, 0, 0));
    // The layout size is the rectangle's, which the arguments do not change.
    EXPECT_FLOAT_EQ(mesh->rectWidth, 7);
    mesh->resetGrid(-1, -1);
    expectNear(at(mesh->knot(1, 1)), V3(7, -1.5f, 0));
}

TEST_F(MeshSkins, InitWithTheSameSizeKeepsKnotsAndFrozenCopyButResetsTheProfile)
{
    flat(3, 2, 30, 10).setOffCenter(0.5f);
    mesh->addCosineBumpB(0.5f, 1, 0.25f, 0, 0, 1, 1);
    mesh->freezeGrid();
    const Vertex corner = mesh->knot(2, 1);
    mesh->init(3, 2);
    EXPECT_EQ(mesh->knot(2, 1).x, corner.x);
    EXPECT_EQ(mesh->thicknessA, std::vector<float>(3, 1.0f));
    EXPECT_EQ(mesh->offsets, std::vector<float>(3, 0.0f));
    mesh->unfreezeGrid();

    // Another size drops the frozen copy.
    mesh->init(4, 2);
    FatalErrorTrap trap;
    EXPECT_THROW(mesh->unfreezeGrid(), FatalError);
}

TEST_F(MeshSkins, FatalMisuse)
{
    FatalErrorTrap trap;
    EXPECT_THROW(mesh->init(1, 4), FatalError);
    EXPECT_THROW(mesh->init(4, 0), FatalError);
    flat(2, 2, 10, 10);
    try {
        mesh->unfreezeGrid();
        FAIL();
    } catch (const FatalError& e) {
        EXPECT_NE(e.message.find(u"frozenGrid != NULL"), std::u16string::npos);
    }
}

TEST_F(MeshSkins, ThicknessProfileShapesTheSides)
{
    flat(5, 3, 40, 10);
    mesh->setOffCenter(1);
    // A bump over 0.25..0.75 leaves the columns on its window's edges alone and peaks in its middle.
    mesh->addCosineBumpA(0.5f, 0.5f, 1, 0, 0, 1, 1);
    mesh->scaleThickness(1, 3, 0);
    mesh->resetGrid(-1, -1);
    for (int32_t c = 0; c < 5; ++c) {
        // The A side lies on the centre line; the middle row half way to the B side.
        EXPECT_FLOAT_EQ(mesh->knot(c, 0).y, 0) << c;
    }
    const float scale[5] = {1, 1.5f, 2, 2.5f, 3};
    const float bump[5] = {1, 1, 2, 1, 1};
    for (int32_t c = 0; c < 5; ++c) {
        EXPECT_NEAR(mesh->knot(c, 2).y, -5 * 2 * scale[c] * bump[c], 1e-4f) << c;
        EXPECT_NEAR(mesh->knot(c, 1).y, -5 * scale[c] * bump[c], 1e-4f) << c;
    }
    // An offset bump shifts the middle column along the length.
    mesh->init(5, 3);
    mesh->addCosineBumpB(0.5f, 0.5f, 0.1f, 0, 0, 1, 1);
    mesh->resetGrid(-1, -1);
    EXPECT_NEAR(mesh->knot(2, 0).x, 40 * 0.6f, 1e-4f);
    EXPECT_NEAR(mesh->knot(1, 0).x, 10, 1e-4f);
}

TEST_F(MeshSkins, BumpFadesInAndOut)
{
    flat(11, 2, 10, 10);
    // Fade in over 0.3..0.5 and out over 0.5..0.7 on a wide bump: half strength at 0.4 and 0.6.
    mesh->addCosineBumpA(0.5f, 2, 1, 0.3f, 0.5f, 0.5f, 0.7f);
    auto bumpAt = [](float t) { return (1 - std::cos(kPi * (t + 0.5f))) * 0.5f; };
    EXPECT_NEAR(mesh->thicknessA[5], 1 + bumpAt(0.5f), 1e-4f);
    EXPECT_NEAR(mesh->thicknessA[4], 1 + bumpAt(0.4f) * 0.5f, 1e-4f);
    EXPECT_NEAR(mesh->thicknessA[6], 1 + bumpAt(0.6f) * 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(mesh->thicknessA[2], 1);
    EXPECT_FLOAT_EQ(mesh->thicknessA[8], 1);
}

TEST_F(MeshSkins, ArcBendsTowardsPlusYWithTheASideInside)
{
    flat(3, 3, 100, 10);
    mesh->bendToArc(kPi);
    const float r = 100 / kPi;
    // Column 0 starts at the origin heading along +x; the half circle ends above it, heading along -x.
    expectNear(at(mesh->knot(0, 1)), V3(0, 0, 0));
    expectNear(at(mesh->knot(1, 1)), V3(r, r, 0));
    expectNear(at(mesh->knot(2, 1)), V3(0, 2 * r, 0));
    expectNear(at(mesh->knot(0, 0)), V3(0, 5, 0));
    expectNear(at(mesh->knot(2, 0)), V3(0, 2 * r - 5, 0));
    EXPECT_FLOAT_EQ(mesh->width, 2 * 100 + 5);
    EXPECT_FLOAT_EQ(mesh->height, 10);
    expectNear(mesh->origin, V3(0, 0, 0));

    // A tiny angle lays the mesh flat but keeps the arc's centre, extents and origin.
    mesh->bendToArc(0.0005f);
    expectNear(at(mesh->knot(2, 0)), V3(100, 5, 0));
    expectNear(mesh->center, V3());
    EXPECT_FLOAT_EQ(mesh->width, 205);
    expectNear(mesh->origin, V3(0, 0, 0));
}

TEST_F(MeshSkins, RingClosesWithTheASideOutside)
{
    flat(9, 2, 10, 10);
    mesh->wrapToRing(10, 20);
    for (int32_t c = 0; c < 9; ++c) {
        EXPECT_NEAR(at(mesh->knot(c, 0)).length(), 20, 1e-4f);
        EXPECT_NEAR(at(mesh->knot(c, 1)).length(), 10, 1e-4f);
    }
    expectNear(at(mesh->knot(8, 0)), at(mesh->knot(0, 0)));
    expectNear(at(mesh->knot(2, 0)), V3(0, 20, 0));
    EXPECT_FLOAT_EQ(mesh->width, 40);
    expectNear(mesh->origin, V3());
}

TEST_F(MeshSkins, CurveBendFollowsTheCurveAndPlacesOnTheSpine)
{
    flat(5, 2, 100, 20);
    // A straight curve along +x with evenly spaced control points, so its parameter is its length: the columns straddle it, A side to the left (+y).
    mesh->bendAlongCurve(V3(100.0f / 3, 0, 0), V3(100, 0, 0), V3(100.0f / 3, 0, 0));
    for (int32_t c = 0; c < 5; ++c) {
        expectNear(at(mesh->knot(c, 0)), V3(25.0f * static_cast<float>(c), 10, 0));
        expectNear(at(mesh->knot(c, 1)), V3(25.0f * static_cast<float>(c), -10, 0));
    }
    expectNear(mesh->center, V3(50, 0, 0));
    EXPECT_FLOAT_EQ(mesh->width, 100);
    EXPECT_FLOAT_EQ(mesh->height, 20);
    expectNear(mesh->origin, V3(0, 0, 0));
    mesh->placeOnSpine(0.6f);
    expectNear(mesh->origin, V3(60, 0, 0));
    mesh->placeOnSpine(7);
    expectNear(mesh->origin, V3(100, 0, 0));

    // A curve that ends heading up: the last column lies across +y, its A side to the left (-x).
    mesh->bendAlongCurve(V3(50, 0, 0), V3(100, 100, 0), V3(0, 50, 0));
    expectNear(at(mesh->knot(4, 0)), V3(90, 100, 0));
    expectNear(at(mesh->knot(4, 1)), V3(110, 100, 0));
}

TEST_F(MeshSkins, PathBendsStartAtTheOriginAndClampOrExtendTheDistances)
{
    // A straight path of length 100 from (10, 10) along +x, its parameter proportional to its length.
    BezierPath path;
    path.addPoint(V3(10, 10, 0), V3(100.0f / 3, 0, 0));
    path.addPoint(V3(110, 10, 0), V3(100.0f / 3, 0, 0));
    ASSERT_NEAR(path.totalLength, 100, 1e-3f);
    flat(5, 2, 100, 20);
    mesh->bendAlongWholePath(path);
    for (int32_t c = 0; c < 5; ++c) {
        expectNear(at(mesh->knot(c, 0)), V3(25.0f * static_cast<float>(c), 10, 0));
        expectNear(at(mesh->knot(c, 1)), V3(25.0f * static_cast<float>(c), -10, 0));
        expectNear(mesh->spine[static_cast<size_t>(c)], V3(25.0f * static_cast<float>(c), 0, 0));
    }
    expectNear(mesh->center, V3(50, 0, 0));
    expectNear(mesh->origin, V3(0, 0, 0));

    // Distances 20..200 lowered to at most 60: every column after the first stops 40 further on.
    mesh->bendAlongPath(path, 20, 200, 0, 60);
    expectNear(at(mesh->knot(0, 0)), V3(0, 10, 0));
    for (int32_t c = 1; c < 5; ++c) {
        expectNear(at(mesh->knot(c, 0)), V3(40, 10, 0));
    }
    // Beyond both ends the path continues straight along its end headings.
    mesh->bendAlongPath(path, -50, 150, -1000, 1000);
    for (int32_t c = 0; c < 5; ++c) {
        expectNear(at(mesh->knot(c, 1)), V3(50.0f * static_cast<float>(c), -10, 0));
    }
    EXPECT_FLOAT_EQ(mesh->width, 200);
}

TEST_F(MeshSkins, WaveMovesKnotsByTheCornerFactors)
{
    flat(2, 2, 10, 10);
    // Phase 0: x moves by amplitude x factor, y not at all (sin 0); phase pi/2 the other way round.
    mesh->applyWave(0, 2, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0);
    expectNear(at(mesh->knot(0, 0)), V3(2, 5, 0));
    expectNear(at(mesh->knot(1, 0)), V3(14, 5, 0));
    expectNear(at(mesh->knot(0, 1)), V3(6, -5, 0));
    expectNear(at(mesh->knot(1, 1)), V3(18, -5, 0));
    EXPECT_FLOAT_EQ(mesh->width, 14);
    flat(2, 2, 10, 10);
    mesh->applyWave(kPi / 2, 1, 0, 0, 0, 1, 0, 2, 0, 3, 0, 4);
    expectNear(at(mesh->knot(1, 1)), V3(10, -1, 0));
    expectNear(at(mesh->knot(0, 1)), V3(0, -2, 0));
}

TEST_F(MeshSkins, RippleFromTheRestRectangle)
{
    // Radius 0: full amplitude everywhere, away from the centre where the cosine is positive.
    flat(3, 3, 20, 20);
    mesh->freezeGrid();
    mesh->applyRipple(V3(), 0, 2, 1000, 0, false);
    // The knot at the rectangle's centre has no direction and stays.
    expectNear(at(mesh->knot(1, 1)), V3(10, 0, 0));
    const float s = std::cos(10 / 1000.0f) * 2;
    expectNear(at(mesh->knot(0, 1)), V3(-s, 0, 0));
    expectNear(at(mesh->knot(2, 1)), V3(20 + s, 0, 0));
    EXPECT_FLOAT_EQ(mesh->width, 20 + 4);

    // With positiveOnly no knot is pulled towards the centre, whatever the phase.
    for (float phase : {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f}) {
        mesh->unfreezeGrid();
        mesh->applyRipple(V3(), phase, 3, 2, 30, true);
        for (int32_t r = 0; r < 3; ++r) {
            for (int32_t c = 0; c < 3; ++c) {
                const V3 rest(-10 + 10.0f * static_cast<float>(c), 10 - 10.0f * static_cast<float>(r), 0);
                const V3 moved = at(mesh->knot(c, r)) - V3(10, 0, 0) - rest;
                EXPECT_GE(moved.dot(rest), -1e-4f) << phase << " " << c << "," << r;
            }
        }
        EXPECT_FLOAT_EQ(mesh->width, 20 + 12);
    }
    mesh->unfreezeGrid();
    EXPECT_FLOAT_EQ(mesh->width, 20);
    expectNear(at(mesh->knot(0, 0)), V3(0, 10, 0));

    // A wavelength of 0 has no ripple to give: every knot stays where it was.
    mesh->applyRipple(V3(), 0, 3, 0, 30, false);
    expectNear(at(mesh->knot(0, 0)), V3(0, 10, 0));
    expectNear(at(mesh->knot(1, 1)), V3(10, 0, 0));
}

TEST_F(MeshSkins, MappingsBetweenRectangleAndMesh)
{
    flat(3, 3, 20, 10);
    mesh->bendToArc(kPi / 2);
    // Knots map both ways; a point inside a cell maps back to itself.
    expectNear(mesh->deformPoint(V3(-10, 0, 0)), at(mesh->knot(0, 1)));
    expectNear(mesh->deformPoint(V3(10, 5, 0)), at(mesh->knot(2, 0)));
    for (const V3& p : {V3(-7, 2, 0), V3(3, -4, 0), V3(9, 4.5f, 0), V3(0, 0, 0)}) {
        expectNear(mesh->undeformPoint(mesh->deformPoint(p)), p, 1e-3f);
    }
    // Far outside: the point just outside the rectangle.
    expectNear(mesh->undeformPoint(V3(1000, 1000, 0)), V3(11, 6, 0));

    // Beyond the rectangle the border cell extrapolates.
    flat(3, 2, 20, 10);
    expectNear(mesh->deformPoint(V3(15, 0, 0)), V3(25, 0, 0));
    expectNear(mesh->deformPoint(V3(-12, -7, 0)), V3(-2, -7, 0));
    // The hit test follows the deformation: a ring is hit on its band, not in its hole nor beyond it.
    flat(9, 2, 20, 10);
    mesh->wrapToRing(100, 200);
    EXPECT_TRUE(mesh->isPointInside(mesh->deformPoint(V3(-3, -2, 0))));
    EXPECT_TRUE(mesh->isPointInside(mesh->deformPoint(V3(4, 3, 0))));
    EXPECT_FALSE(mesh->isPointInside(V3(-10, -5, 0)));
    EXPECT_FALSE(mesh->isPointInside(V3(10, 0, 0)));
    EXPECT_FALSE(mesh->isPointInside(V3(400, 0, 0)));
}

TEST_F(MeshSkins, TextureCoordinatesFromQuadAndMapping)
{
    Texture* sheet = declareSheet(u"strip", 4);
    Quad* frame = static_cast<Quad*>(sheet->skins[1]);
    const float left = frame->uvLeft;
    const float right = frame->uvRight;
    const float bottom = frame->uvBottom;
    ASSERT_LT(left, right);
    mesh->init(3, 2);
    mesh->setFromQuad(frame, true, false, false);
    EXPECT_EQ(mesh->texture, sheet);
    EXPECT_FLOAT_EQ(mesh->rectWidth, 4);
    EXPECT_FLOAT_EQ(mesh->knot(0, 0).u, right);
    EXPECT_FLOAT_EQ(mesh->knot(2, 0).u, left);
    EXPECT_FLOAT_EQ(mesh->knot(1, 1).v, bottom);
    EXPECT_EQ(mesh->knot(1, 1).color, 0xFFFFFFFFu);

    // A positive length tiles the whole texture from the offset; the mirrored u runs backwards.
    mesh->setTextureMapping(0.5f, 0, 8, 4, false);
    EXPECT_FLOAT_EQ(mesh->knot(0, 0).u, -0.5f);
    EXPECT_FLOAT_EQ(mesh->knot(2, 0).u, -2.5f);
    EXPECT_FLOAT_EQ(mesh->knot(2, 1).v, 1);
    // Zero or negative keeps the reference rectangle, shifted (backwards for the mirrored u).
    mesh->setTextureMapping(0.5f, 0.25f, 0, -1, false);
    EXPECT_FLOAT_EQ(mesh->knot(0, 0).u, right - 0.5f);
    EXPECT_FLOAT_EQ(mesh->knot(2, 0).u, left - 0.5f);
    EXPECT_FLOAT_EQ(mesh->knot(0, 1).v, bottom + 0.25f);

    // Turned by 90 degrees: u runs across the rows, v along the columns.
    mesh->setFromQuad(frame, false, false, true);
    EXPECT_FLOAT_EQ(mesh->knot(0, 0).u, right);
    EXPECT_FLOAT_EQ(mesh->knot(0, 1).u, left);
    EXPECT_FLOAT_EQ(mesh->knot(2, 0).v, bottom);
}

TEST_F(MeshSkins, VertexBufferHoldsOneStripPerRowPair)
{
    flat(3, 3, 20, 10);
    mesh->knot(2, 2).color = 0x12345678;
    mesh->updateVertexBuffer();
    ASSERT_EQ(mesh->vertexBuffer.vertices, 3 * 2 * 2);
    const Vertex* v = mesh->vertexBuffer.pVertices.get();
    // Strip 1, column 2: knot (2, 1) then knot (2, 2).
    expectNear(at(v[2 * (3 + 2)]), at(mesh->knot(2, 1)));
    EXPECT_EQ(v[2 * (3 + 2) + 1].color, 0x12345678u);
    expectNear(at(v[1]), at(mesh->knot(0, 1)));

    // Drawing takes the owner's colour as the tint and draws every strip.
    Renderable owner;
    owner.color = 0xFF00FF00;
    owner.setSkin(mesh.get());
    const auto before = vyr->vertices;
    owner.render();
    EXPECT_EQ(v[0].color, 0xFF00FF00u);
    EXPECT_EQ(vyr->vertices - before, 12);
}
