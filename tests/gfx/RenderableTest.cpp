/*
 * Checks how renderables, skins, vertex buffers, textures and the camera compute their state,
 * using the null device, so results are read from matrices, bounds, engine counters and recorded
 * device state instead of pixels. Each test starts with a fresh engine, graphics service, camera
 * and skinless object. The engine's counters add up over the draws within a test, so later
 * expectations include the earlier draws. Fields written directly take effect only once the
 * matching update runs, such as onXformChanged for the transform or tick for the camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "RenderTestEngine.h"
#include "core/ErrorManager.h"
#include "core/MathConstants.h"
#include "media/ImmediateDraw.h"
#include "media/Quad.h"
#include "media/Renderable.h"
#include "media/Texture.h"
#include "platform/gfx/null/NullDevice.h"
#include "support/FullProductXform.h"

namespace {

// Allows for float rounding in sines and matrix products; tests that need identical bits compare
// memory instead.
void expectNear(const V3& a, const V3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class RenderObjects : public RenderTestEngine {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        startGraphics(false);
    }
    // Runs from the base TearDown while the graphics service still exists. The object goes before
    // the skin it may point to.
    void deleteBeforeGraphics() override
    {
        delete object;
        delete quad;
    }

    // A 10 x 20 skin anchored at its centre.
    Skin* makeSkin()
    {
        // The fixture owns the skin through this pointer, so a test that calls makeSkin twice must
        // delete the first one itself.
        quad = new Quad();
        quad->setSize(10, 20);
        return quad;
    }

    // Made when the fixture is constructed, before SetUp creates the graphics service, so the
    // constructor has to work without one.
    Renderable* object = new Renderable();
    Quad* quad = nullptr;
};

} // namespace

TEST_F(RenderObjects, TransformAppliesOriginScaleRotationPositionAndParent)
{
    // Without a skin the bounds are the position with radius 0: nothing is inside, not even the centre.
    object->setPosition(V3(5, 6, 0));
    EXPECT_EQ(object->boundsCenter, V3(5, 6, 0));
    EXPECT_FALSE(object->isPointInsideBounds(V3(5, 6, 0), 1));

    Skin* skin = makeSkin();
    skin->setAnchor(7); // top-left corner on the position
    // Set before the skin, so that the transform worked out from here on also has the inverse that
    // world2local needs.
    object->bHasInvXform = true;
    object->setSkin(skin);
    expectNear(object->local2world(V3(-5, 10, 0)), V3(5, 6, 0));
    object->rotation = V3(0, 0, kHalfPi);
    // Writing the rotation field changes nothing by itself; this call rebuilds the matrix and its
    // inverse.
    object->onXformChanged();
    // Rotation about the anchor: the skin point one unit right of the corner goes one unit up.
    expectNear(object->local2world(V3(-4, 10, 0)), V3(5, 7, 0));
    expectNear(object->world2local(V3(5, 7, 0)), V3(-4, 10, 0));
    object->setParentMatrix(Matrix4::translation(V3(100, 0, 0)));
    // The parent acts last, on the finished result: (5, 6) moves by 100 to (105, 6).
    expectNear(object->local2world(V3(-5, 10, 0)), V3(105, 6, 0));
    EXPECT_GT(vyr->matrixInversions, 0);
}

TEST_F(RenderObjects, PlanarTransformHasTheBitsOfTheFullProduct)
{
    // Objects placed in the plane take a shortcut to their transform; it must give the very bits of the
    // straightforward product, signed zeros included, or fixed-step runs would drift apart.
    struct Case {
        int32_t anchor;  // -1: no skin
        V3 scale;
        V3 rotation;
        V3 position;
    };
    // The rows mix anchors, negative, zero and uneven scales, negative zeros and very large and
    // small positions, since these are where a shortcut's rounding or signs could differ.
    const Case cases[] = {
        {-1, V3(1, 1, 1), V3(), V3(5, -6, 0)},
        {7, V3(1, 1, 1), V3(), V3(-0.0f, 0, -0.0f)},
        {7, V3(1.5f, 0.25f, 1), V3(), V3(3, 4, 2)},
        {3, V3(1, 1, 1), V3(0, 0, 0.7f), V3(100.25f, -7, 0)},
        {9, V3(-2, 0.3f, 1), V3(-0.0f, 0, -2.9f), V3(-0.1f, 0.1f, 0)},
        {5, V3(0, 0, 1), V3(0, 0, 1.1f), V3(12, 0, 0)},
        {1, V3(-0.0f, 0.5f, 1), V3(0, 0, kHalfPi), V3(0, -0.0f, 0)},
        {-1, V3(3, 3, 1), V3(0, -0.0f, 4.0f), V3(1e6f, -1e-6f, 0)},
        {2, V3(0.1f, 0.2f, 0.5f), V3(0.3f, 0, 0.2f), V3(1, 2, 3)},  // tilted: the full product itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.anchor << " " << c.scale.x << " " << c.rotation.z);
        Skin* skin = nullptr;
        if (c.anchor >= 0) {
            skin = makeSkin();
            skin->setAnchor(c.anchor);
        }
        object->setup(skin, &c.position, &c.rotation, &c.scale, nullptr, nullptr);
        const Matrix4 expected = fullProductXform(*object);
        // Compares bytes because == treats 0.0 and -0.0 as equal and would let a wrong sign
        // through.
        EXPECT_EQ(std::memcmp(expected.m.data(), object->xform.m.data(), sizeof(expected.m)), 0);
        // Detaches the skin before deleting it. Clearing quad as well keeps TearDown from deleting
        // it a second time.
        object->pSkin = nullptr;
        delete quad;
        quad = nullptr;
    }
}

TEST_F(RenderObjects, ScaleModesAndSingularInverse)
{
    graphics->pixelScale = V3(0.5f, 0.25f, 1);
    object->scaleMode = Renderable::SCALE_PIXEL;
    object->onXformChanged();
    // Elements 0 and 5 lie on the diagonal, so with no rotation they are the x and y scale.
    EXPECT_FLOAT_EQ(object->xform.m[0], 0.5f);
    EXPECT_FLOAT_EQ(object->xform.m[5], 0.25f);
    object->scaleMode = Renderable::SCALE_ASPECT;
    // A viewport with half the virtual aspect is made up for in y: the scale there is
    // virtualAspect / viewportAspect = 2, while x stays 1.
    graphics->viewportAspect = graphics->virtualAspect / 2;
    object->onXformChanged();
    EXPECT_FLOAT_EQ(object->xform.m[0], 1.0f);
    EXPECT_FLOAT_EQ(object->xform.m[5], 2.0f);

    FatalErrorTrap trap;
    object->bHasInvXform = true;
    object->scaleMode = Renderable::SCALE_PLAIN;
    // A zero scale flattens the object, so its matrix has no inverse. That is fatal only because
    // the inverse is asked for; the planar cases above include a zero scale without it.
    object->scale = V3(0, 1, 1);
    EXPECT_THROW(object->onXformChanged(), FatalError);
}

TEST_F(RenderObjects, BoundsCullingAndCollisionsAreStrict)
{
    object->setSkin(makeSkin());
    // The radius is half the quad's diagonal: sqrt(5 * 5 + 10 * 10) = sqrt(125).
    EXPECT_NEAR(object->boundsRadius, std::sqrt(125.0f), 1e-4f);
    // The default camera sees x from -400 to 400 at z = 0; a circle touching the edge from outside is visible.
    object->setPosition(V3(400 + object->boundsRadius, 0, 0));
    // Brings the camera's view up to date before visibility is tested against it.
    camera->tick(0, 0);
    object->updateVisibility();
    EXPECT_TRUE(object->bVisible);
    object->setPosition(V3(401 + object->boundsRadius, 0, 0));
    object->updateVisibility();
    EXPECT_FALSE(object->bVisible);

    Renderable other;
    other.setSkin(quad);
    object->setPosition(V3(0, 0, 0));
    // At exactly two radii the circles only touch, which is no collision; 0.01 less is one. For
    // visibility, by contrast, touching the edge is enough.
    other.setPosition(V3(2 * object->boundsRadius, 0, 0));
    EXPECT_FALSE(object->collide(&other));
    other.setPosition(V3(2 * object->boundsRadius - 0.01f, 0, 0));
    EXPECT_TRUE(object->collide(&other));
}

TEST_F(RenderObjects, RenderCountsAndColourSelectsTheStageOperations)
{
    object->setSkin(makeSkin());
    // A hidden object returns before it is counted at all, whereas one out of view counts in the
    // total but not as visible.
    object->bHidden = true;
    object->render();
    EXPECT_EQ(vyr->renderablesTotal, 0);
    object->bHidden = false;
    object->setPosition(V3(5000, 0, 0));
    object->render();
    EXPECT_EQ(vyr->renderablesTotal, 1);
    EXPECT_EQ(vyr->renderablesVisible, 0);
    object->setPosition(V3(0, 0, 0));
    // White with half alpha leaves the colours as they are, so the colour stage can pass the texel
    // through and only alpha is multiplied.
    object->color = 0x80FFFFFF;
    object->render();
    EXPECT_EQ(vyr->renderablesVisible, 1);
    EXPECT_EQ(vyr->vertices, 4);
    const GfxRenderStates& states = graphics->dxDevice->renderStates();
    EXPECT_EQ(states.colorOp, GfxTextureOp::SelectArg1);
    EXPECT_EQ(states.alphaOp, GfxTextureOp::Modulate);
    EXPECT_EQ(graphics->dxDevice->textureFactor(), 0x80FFFFFFu);
}

TEST_F(RenderObjects, AnObjectsOwnDebugDisplaysAreDrawnForItAlone)
{
    Texture texture(16, 16, 0);
    object->setSkin(texture.skins[0]);
    object->render();
    const int32_t plain = vyr->vertices;
    // Without this, a render that drew nothing would satisfy the 3 * plain check with 0 == 0.
    ASSERT_GT(plain, 0);
    object->debugDisplay = 0x40;
    object->render();
    // The counter runs on: one plain draw, then two for the render with the display on.
    EXPECT_EQ(vyr->vertices, 3 * plain) << "the overdraw display draws the object's quad a second time";
    EXPECT_EQ(vyr->debugLevel, 0) << "the engine's level is left as it was";
}

TEST_F(RenderObjects, CameraDefaultsAndTexelOffsetUnderZoom)
{
    // Half a viewport pixel in the camera's 800 x 480 units; it is 0.5 when the viewport is 800
    // wide.
    const float ox = 0.5f * 800 / static_cast<float>(graphics->viewportWidth);
    const float oy = -0.5f * 480 / static_cast<float>(graphics->viewportHeight);
    expectNear(camera->eye, V3(ox, oy, -400));
    const Camera::Rect r = camera->getVisibleRect(0);
    EXPECT_EQ(r.left, -400);
    EXPECT_FLOAT_EQ(r.top, 240);
    EXPECT_EQ(r.right, 400);
    EXPECT_FLOAT_EQ(r.bottom, -240);
    camera->position.z = -800;
    camera->tick(0, 0);
    // Moving farther away does not enlarge the offset, which stays at its full size.
    expectNear(camera->eye, V3(ox, oy, -800));
    camera->position = V3(10.7f, -3.2f, -200);
    camera->tick(0, 0);
    // At half the default distance the offset halves too. The position loses its fraction toward
    // zero: 10.7 becomes 10 and -3.2 becomes -3, not -4.
    expectNear(camera->eye, V3(10 + ox / 2, -3 + oy / 2, -200));
}

TEST_F(RenderObjects, VertexBufferDrawsCountAndOverlays)
{
    VertexBuffer buffer(5);
    buffer.resize(5);
    buffer.setColor(0xFF102030, true);
    EXPECT_EQ(vyr->vbufferWrites, 1);
    // A count of -1 draws the whole buffer. The counter takes all 5 vertices, although only 4 of
    // them form complete lines.
    buffer.draw(nullptr, VertexBuffer::LINELIST, 0, -1);
    EXPECT_EQ(vyr->vertices, 5);
    VertexBuffer empty;
    empty.draw(nullptr, VertexBuffer::TRIANGLESTRIP, 0, -1);
    EXPECT_EQ(vyr->vertices, 5);

    Texture texture(16, 16, 0);
    auto& device = static_cast<NullDevice&>(*graphics->dxDevice);
    // Clears the draw made above, so that the count below covers only the next call.
    device.resetStatistics();
    const int32_t writes = vyr->vbufferWrites;
    // Bit 0x40 is the overdraw display and 0x08 the outline; with both set, one draw call becomes
    // three.
    vyr->debugLevel = 0x48;
    buffer.draw(&texture, VertexBuffer::TRIANGLESTRIP, 0, 4);
    EXPECT_EQ(device.drawCalls(), 3);
    // The overlays must not touch the vertices: their colour goes through the texture factor, so
    // the buffer keeps its own and needs no rewrite.
    EXPECT_EQ(vyr->vbufferWrites, writes);
    EXPECT_EQ(vyr->vertices, 5 + 3 * 4) << "the overdraw and outline draws count their vertices";
    EXPECT_EQ(device.textureFactor(), 0xFF102030u) << "the outline is drawn in the object's colour";
    EXPECT_EQ(buffer.pVertices[0].color, 0xFF102030u);

    FatalErrorTrap trap;
    EXPECT_THROW(buffer.draw(nullptr, 6, 0, -1), FatalError);
}

TEST_F(RenderObjects, QuadsAnchorsAndTextureRectangles)
{
    // Doubled resolution: 256 texels are 128 logical pixels.
    vyr->hq2x = 2;
    Texture texture(256, 128, 0);
    EXPECT_EQ(texture.realWidth, 256);
    EXPECT_EQ(texture.width, 128);
    auto* frame = static_cast<Quad*>(texture.skins[0]);
    EXPECT_EQ(frame->width, 128);
    EXPECT_EQ(frame->height, 64);
    EXPECT_EQ(frame->sourceBottom, 128);
    Quad q;
    q.pTexture = &texture;
    q.setTextureRect(0, 0, 64, 64);
    // Texture coordinates count stored texels, 64 / 256, while the quad's size counts logical
    // pixels, 64 / 2 = 32.
    EXPECT_FLOAT_EQ(q.uvRight, 0.25f);
    EXPECT_FLOAT_EQ(q.uvBottom, 0.25f);
    EXPECT_EQ(q.width, 32);
    EXPECT_EQ(q.height, 32);
    // The left edge belongs to the quad and the right edge does not, so quads placed side by side
    // don't both claim a point on the shared edge.
    EXPECT_TRUE(q.isPointInside(V3(-16, 0, 0)));
    EXPECT_FALSE(q.isPointInside(V3(16, 0, 0)));
    // Anchor 9 is the top-right corner, 7 the top-left and 5 the centre, as on a numeric keypad.
    q.setAnchor(9);
    EXPECT_EQ(q.origin, V3(16, 16, 0));
    q.setAnchor(5);
    EXPECT_EQ(q.origin, q.center);
    // The simulated 256-texel limit rounds sizes up to whole 256s.
    vyr->hq2x = 1;
    Texture odd(300, 20, 0x4);
    // 300 rounds up to 2 * 256 = 512, and 20 to 256.
    EXPECT_EQ(odd.realWidth, 512);
    EXPECT_EQ(odd.realHeight, 256);
}

TEST_F(RenderObjects, TexturesAreCountedOncePerFrameAndReleasedWhenUnused)
{
    Texture texture(32, 32, 0);
    vyr->frameCounter = 10;
    texture.bind();
    texture.bind();
    EXPECT_EQ(vyr->texturesUsed, 1);
    // The 32 x 32 texture counts as 65536 texels, once, although it was bound twice in this frame.
    EXPECT_EQ(vyr->texelsUsed, 256 * 256);
    EXPECT_TRUE(texture.dxTexture);
    vyr->frameCounter = 11;
    // Last used in frame 10, the texture survives a purge in frame 11 and is released in frame 12,
    // after a whole frame without use.
    texture.purge();
    EXPECT_TRUE(texture.dxTexture);
    vyr->frameCounter = 12;
    texture.purge();
    EXPECT_FALSE(texture.dxTexture);
    texture.bind();
    // Of the two mode changes, only the one with MODE_FROZEN as its second argument releases the
    // texture.
    texture.onVYRmodeChange(Vyr::MODE_FROZEN, Vyr::MODE_PAUSED);
    EXPECT_TRUE(texture.dxTexture);
    texture.onVYRmodeChange(Vyr::MODE_PAUSED, Vyr::MODE_FROZEN);
    EXPECT_FALSE(texture.dxTexture);
}
