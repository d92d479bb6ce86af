#include <gtest/gtest.h>

#include "platform/gfx/null/NullDevice.h"

namespace {

class Batching : public ::testing::Test {
protected:
    Batching() : device(GfxPresentParams{}), quad(device.createVertexBuffer(4))
    {
        first = device.createTexture(4, 4);
        second = device.createTexture(4, 4);
        device.setStreamSource(quad.get());
        device.beginScene();
    }

    void drawQuad(const GfxTexture* texture)
    {
        device.setTexture(texture);
        device.drawPrimitive(GfxPrimitive::TriangleStrip, 0, 2);
    }

    NullDevice device;
    std::unique_ptr<GfxVertexBuffer> quad;
    std::unique_ptr<GfxTexture> first;
    std::unique_ptr<GfxTexture> second;
};

} // namespace

TEST_F(Batching, DrawsWithEqualStatesShareOneSubmissionWhateverTheirTransformAndColour)
{
    for (int i = 0; i < 100; ++i) {
        device.setTransform(GfxTransform::World, Matrix4::translation(V3(static_cast<float>(i), 0, 0)));
        device.setTextureFactor(0xFF000000u | static_cast<uint32_t>(i));
        drawQuad(first.get());
    }
    device.endScene();
    EXPECT_EQ(device.drawCalls(), 100);
    EXPECT_EQ(device.submissions(), 1);
    // Strips become indexed lists: four vertices and six indices per quad.
    EXPECT_EQ(device.submittedVertices(), 400);
    EXPECT_EQ(device.submittedIndices(), 600);
}

TEST_F(Batching, ATextureStateViewOrViewportChangeStartsANewSubmission)
{
    drawQuad(first.get());
    drawQuad(second.get());
    drawQuad(second.get());
    device.renderStates().alphaBlend = false;
    drawQuad(second.get());
    device.setTransform(GfxTransform::View, Matrix4::translation(V3(1, 0, 0)));
    drawQuad(second.get());
    device.setViewport({0, 0, 10, 10});
    drawQuad(second.get());
    device.setTransform(GfxTransform::View, Matrix4::translation(V3(1, 0, 0)));
    drawQuad(second.get());
    device.endScene();
    EXPECT_EQ(device.submissions(), 5);
}

// A stage that selects the texture alone and one that multiplies it by a white, opaque factor draw the same pixels:
// they share a batch. With a tinted factor the selection differs and starts a new one.
TEST_F(Batching, SelectingTheTextureJoinsTheBatchOfMultiplyingItByAWhiteFactor)
{
    struct Case {
        GfxTextureOp colorOp;
        GfxTextureOp alphaOp;
        uint32_t factor;
        int32_t submissions;
    };
    const Case cases[] = {{GfxTextureOp::SelectArg1, GfxTextureOp::SelectArg1, 0xFFFFFFFF, 1},
                          {GfxTextureOp::SelectArg1, GfxTextureOp::Modulate, 0x80FFFFFF, 1},
                          {GfxTextureOp::Modulate, GfxTextureOp::SelectArg1, 0xFF102030, 1},
                          {GfxTextureOp::SelectArg1, GfxTextureOp::Modulate, 0xFFFF0000, 2},
                          {GfxTextureOp::Modulate, GfxTextureOp::SelectArg1, 0x80FFFFFF, 2},
                          {GfxTextureOp::SelectArg2, GfxTextureOp::Modulate, 0xFFFFFFFF, 2}};
    for (const Case& c : cases) {
        device.resetStatistics();
        device.setTextureFactor(0x80402010);
        drawQuad(first.get());
        device.renderStates().colorOp = c.colorOp;
        device.renderStates().alphaOp = c.alphaOp;
        device.setTextureFactor(c.factor);
        drawQuad(first.get());
        device.flush();
        EXPECT_EQ(device.submissions(), c.submissions) << c.factor;
        device.renderStates() = GfxRenderStates{};
    }
}

// With the stage's states unchanged, the factor alone decides whether a selecting stage batches as a multiplying
// one: a factor that becomes white or opaque, or stops being so, starts a new submission; another tint does not.
TEST_F(Batching, UnderTheSameStatesAFactorThatTurnsWhiteOrOpaqueStartsANewSubmission)
{
    device.renderStates().colorOp = GfxTextureOp::SelectArg1;
    device.renderStates().alphaOp = GfxTextureOp::SelectArg1;
    for (uint32_t factor :
         {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF102030u, 0xFF302010u, 0x80102030u, 0x80FFFFFFu, 0xFFFFFFFFu}) {
        device.setTextureFactor(factor);
        drawQuad(first.get());
    }
    device.endScene();
    EXPECT_EQ(device.submissions(), 5);
    EXPECT_EQ(device.statistics().stateChanges, 4);
}

// Each frame's counters are kept at its present: a change counts against the draw before it, even across a flush.
TEST_F(Batching, APresentKeepsTheFramesDrawsBatchesAndChanges)
{
    drawQuad(first.get());
    device.present();
    drawQuad(first.get());
    drawQuad(second.get());
    device.renderStates().alphaBlend = false;
    drawQuad(second.get());
    device.clear(0);
    drawQuad(first.get());
    device.drawPrimitive(GfxPrimitive::LineList, 0, 1);
    device.endScene();
    device.present();
    const GfxDrawStatistics frame = device.lastFrameStatistics();
    EXPECT_EQ(frame.drawCalls, 5);
    EXPECT_EQ(frame.submissions, 5);
    EXPECT_EQ(frame.textureChanges, 2);
    EXPECT_EQ(frame.stateChanges, 2);
    EXPECT_EQ(device.statistics().drawCalls, 6);
    device.present();
    EXPECT_EQ(device.lastFrameStatistics().drawCalls, 0);
}

// With drawing off the frame's draws are batched and counted as ever, and none reaches the backend; turned on again,
// the next frame's do.
TEST_F(Batching, WithDrawingOffDrawsAreCountedButNoneIsSubmittedToTheBackend)
{
    device.setDrawing(false);
    drawQuad(first.get());
    drawQuad(second.get());
    device.clear(0);
    device.endScene();
    EXPECT_TRUE(device.present());
    EXPECT_EQ(device.lastFrameStatistics().drawCalls, 2);
    EXPECT_EQ(device.lastFrameStatistics().submissions, 2);
    EXPECT_EQ(device.submittedVertices(), 0);

    device.setDrawing(true);
    device.beginScene();
    drawQuad(first.get());
    device.endScene();
    EXPECT_EQ(device.submittedVertices(), 4);
}

TEST_F(Batching, NestedScenesSubmitAtTheOutermostEnd)
{
    device.beginScene();
    drawQuad(first.get());
    device.endScene();
    EXPECT_EQ(device.submissions(), 0);
    device.endScene();
    EXPECT_EQ(device.submissions(), 1);
    // An end without a begin is tolerated.
    device.endScene();
    EXPECT_EQ(device.submissions(), 1);
}

TEST_F(Batching, ChangingOrReleasingATextureSubmitsTheDrawsThatUseItFirst)
{
    drawQuad(first.get());
    const uint32_t texel = 0xFFFFFFFF;
    second->update(0, 0, 1, 1, &texel, 1);
    EXPECT_EQ(device.submissions(), 0);
    first->update(0, 0, 1, 1, &texel, 1);
    EXPECT_EQ(device.submissions(), 1);
    drawQuad(second.get());
    second.reset();
    EXPECT_EQ(device.submissions(), 2);
}

TEST_F(Batching, DrawsOutsideTheBufferOrWhileLostAreDropped)
{
    struct Case {
        GfxPrimitive type;
        int32_t start;
        int32_t primitives;
    };
    const Case cases[] = {{GfxPrimitive::TriangleStrip, 1, 2}, {GfxPrimitive::TriangleList, 0, 2},
                          {GfxPrimitive::LineList, 0, 3},      {GfxPrimitive::PointList, -1, 1},
                          {GfxPrimitive::TriangleFan, 0, 0},   {GfxPrimitive::LineStrip, 0, 0x7FFFFFFF}};
    for (const Case& c : cases) {
        device.drawPrimitive(c.type, c.start, c.primitives);
    }
    device.simulateDeviceLoss();
    drawQuad(first.get());
    device.endScene();
    EXPECT_EQ(device.drawCalls(), 0);
    EXPECT_EQ(device.submissions(), 0);
}

TEST_F(Batching, AFullScreenDeviceIsLostWithTheFocusAWindowIsNot)
{
    device.onFocusLost();
    EXPECT_EQ(device.testCooperativeLevel(), GfxDeviceState::Ok);
    GfxPresentParams fullScreen;
    fullScreen.fullScreen = true;
    ASSERT_TRUE(device.reset(fullScreen));
    device.onFocusLost();
    EXPECT_EQ(device.testCooperativeLevel(), GfxDeviceState::Lost);
}
