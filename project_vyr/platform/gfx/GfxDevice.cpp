/*
 * Gathers draws into batches and hands them to a backend through virtual calls. drawPrimitive
 * checks the draw, forms a key from texture, states and primitive kind, and adds the vertices to
 * batch_, submitting the old batch first when the key differs. The viewport and the view and
 * projection are not in the key: flush submits with their current values, so pending draws must go
 * out before these change. A loss drops the pending batch, and draws are refused until reset
 * succeeds.
 */
#include "platform/gfx/GfxDevice.h"

namespace {

// The states a draw is batched and submitted with. A stage that selects the texture alone draws exactly as one
// that multiplies it by the draw's factor when that factor is white (for colour) or opaque (for alpha): such a
// draw takes the multiplying form, so untinted sprites join the batches of tinted ones.
GfxRenderStates batchedStates(GfxRenderStates states, bool whiteFactor, bool opaqueFactor)
{
    // Vertices of their own colour are not the factor, which the folds below stand on.
    if (GfxDrawBatch::takesDiffuse(states)) {
        return states;
    }
    // A texel times 1 is the texel, so the picture stays the same. Colour and alpha fold apart: a
    // factor of 0x80FFFFFF folds the colour here but not the alpha below.
    if (states.colorOp == GfxTextureOp::SelectArg1 && states.colorArg1 == GfxTextureArg::Texture && whiteFactor) {
        states.colorOp = GfxTextureOp::Modulate;
        states.colorArg2 = GfxTextureArg::TextureFactor;
    }
    if (states.alphaOp == GfxTextureOp::SelectArg1 && states.alphaArg1 == GfxTextureArg::Texture && opaqueFactor) {
        states.alphaOp = GfxTextureOp::Modulate;
        states.alphaArg2 = GfxTextureArg::TextureFactor;
    }
    return states;
}

}  // namespace

std::unique_ptr<GfxVertexBuffer> GfxDevice::createVertexBuffer(int32_t count)
{
    return std::make_unique<GfxVertexBuffer>(count);
}

// Calls a virtual method of the backend, so it has to run from the backend's constructor body; in
// this class's own constructor the override would not be reached yet.
void GfxDevice::initialize(const GfxPresentParams& params)
{
    params_ = params;
    viewport_ = {0, 0, params.backBufferWidth, params.backBufferHeight};
    applyPresentParams(params);
}

void GfxDevice::beginScene()
{
    ++sceneDepth_;
}

void GfxDevice::endScene()
{
    // With two scenes open, the first end takes the depth from 2 to 1 and submits nothing. An end
    // without a begin leaves the depth at 0.
    if (sceneDepth_ > 0 && --sceneDepth_ == 0) {
        flush();
    }
}

bool GfxDevice::present()
{
    // Submitted before the counters are compared, so the last batch belongs to the frame being
    // shown.
    flush();
    lastFrame_ = counts_ - countsAtPresent_;
    countsAtPresent_ = counts_;
    if (lostState_ != GfxDeviceState::Ok) {
        return false;
    }
    // With drawing off the present succeeds without a swap.
    return !drawing_ || swap();
}

void GfxDevice::clear(uint32_t argb)
{
    // Draws made before the clear must reach the back buffer before it, or they would appear on
    // top of the cleared colour.
    flush();
    if (lostState_ == GfxDeviceState::Ok && drawing_) {
        clearRect(viewport_, argb);
    }
}

void GfxDevice::setViewport(const GfxRect& rect)
{
    if (rect.x != viewport_.x || rect.y != viewport_.y || rect.width != viewport_.width ||
        rect.height != viewport_.height) {
        flush();
        viewport_ = rect;
    }
}

void GfxDevice::setCamera(GfxTransform which, const Matrix4& m)
{
    Matrix4& camera = which == GfxTransform::View ? view_ : projection_;
    if (!(camera == m)) {
        flush();
        camera = m;
        // Row vectors meet the view first, then the projection.
        viewProjection_ = view_ * projection_;
    }
}

const Matrix4& GfxDevice::transform(GfxTransform which) const
{
    switch (which) {
    case GfxTransform::View: return view_;
    case GfxTransform::Projection: return projection_;
    default: return world_;
    }
}

void GfxDevice::drawPrimitive(GfxPrimitive type, int32_t startVertex, int32_t primitiveCount)
{
    if (lostState_ != GfxDeviceState::Ok || stream_ == nullptr || startVertex < 0 || primitiveCount <= 0) {
        return;
    }
    // verticesRead gives 64 bits, so the sum cannot overflow. A strip of 2 triangles reads 4
    // vertices: from vertex 4 it needs a buffer of at least 8.
    if (startVertex + GfxDrawBatch::verticesRead(type, primitiveCount) > stream_->count()) {
        return;
    }
    ++counts_.drawCalls;
    const GfxBatchKind kind = GfxDrawBatch::kindOf(type);
    const bool white = (textureFactor_ & 0x00FFFFFF) == 0x00FFFFFF;
    const bool opaque = (textureFactor_ >> 24) == 0xFF;
    // The world matrix and the exact factor are left out of the comparison, as add writes both
    // into the vertices.
    if (!madeOfLastInputs(kind, white, opaque)) {
        lastInputs_ = {texture_, states_, kind, white, opaque};
        useKey({texture_, batchedStates(states_, white, opaque), kind});
    }
    // Set after useKey, so the first draw after a statistics reset counts no change.
    hasPreviousDraw_ = true;
    if (batch_.empty()) {
        // previousKey_ is this draw's key by now, also when the batch was emptied by something
        // other than a key change, such as a new viewport.
        batch_.start(previousKey_);
    }
    batch_.add(type, stream_->data() + startVertex, primitiveCount, world_, textureFactor_);
}

bool GfxDevice::madeOfLastInputs(GfxBatchKind kind, bool whiteFactor, bool opaqueFactor) const
{
    return texture_ == lastInputs_.texture && kind == lastInputs_.kind && whiteFactor == lastInputs_.whiteFactor &&
           opaqueFactor == lastInputs_.opaqueFactor && states_ == lastInputs_.states;
}

void GfxDevice::useKey(const GfxBatchKey& key)
{
    // A batch in progress always holds the key of the last draw: one comparison serves the counts and the batch.
    if (!(key == previousKey_)) {
        countChanges(key);
        // The batch has its own copy of its key, so it still goes out with the old one although
        // countChanges has just replaced previousKey_.
        flush();
    }
}

void GfxDevice::flush()
{
    if (batch_.empty()) {
        return;
    }
    // Counted with drawing off too, so the statistics do not depend on it.
    ++counts_.submissions;
    if (drawing_) {
        submit(batch_, viewport_, viewProjection_);
    }
    batch_.clear();
}

void GfxDevice::flushIfUsing(const GfxTexture* texture)
{
    if (!batch_.empty() && batch_.key().texture == texture) {
        flush();
    }
}

std::vector<uint32_t> GfxDevice::readBackBuffer()
{
    flush();
    if (lostState_ != GfxDeviceState::Ok) {
        return {};
    }
    return readPixels(params_.backBufferWidth, params_.backBufferHeight);
}

GfxDeviceState GfxDevice::testCooperativeLevel()
{
    // The state is reported as it was before the step from Lost to NotReset.
    const GfxDeviceState state = lostState_;
    if (lostState_ == GfxDeviceState::Lost) {
        lostState_ = GfxDeviceState::NotReset;
    }
    return state;
}

void GfxDevice::simulateDeviceLoss()
{
    batch_.clear();
    lostState_ = GfxDeviceState::Lost;
}

void GfxDevice::onFocusLost()
{
    if (params_.fullScreen) {
        simulateDeviceLoss();
    }
}

bool GfxDevice::reset(const GfxPresentParams& params)
{
    // Pending draws are dropped, not submitted. If the parameters are then refused, the stored
    // parameters, viewport and loss state stay as they were.
    batch_.clear();
    if (!applyPresentParams(params)) {
        return false;
    }
    params_ = params;
    viewport_ = {0, 0, params.backBufferWidth, params.backBufferHeight};
    lostState_ = GfxDeviceState::Ok;
    return true;
}

void GfxDevice::resizeBackBuffer(int32_t width, int32_t height)
{
    // The pending draws belong to the old size and viewport, so they go out before either is
    // replaced.
    flush();
    params_.backBufferWidth = width;
    params_.backBufferHeight = height;
    viewport_ = {0, 0, width, height};
    resizeBackBufferStorage(width, height);
}

void GfxDevice::countChanges(const GfxBatchKey& key)
{
    if (hasPreviousDraw_) {
        // One draw can add to both counters: going from textured triangles to untextured lines
        // counts a texture change and a state change.
        counts_.textureChanges += key.texture != previousKey_.texture ? 1 : 0;
        counts_.stateChanges += key.states == previousKey_.states && key.kind == previousKey_.kind ? 0 : 1;
    }
    previousKey_ = key;
}

void GfxDevice::resetStatistics()
{
    counts_ = {};
    // Cleared together with counts_, or the next present would subtract old totals from new ones
    // and get negative counts.
    countsAtPresent_ = {};
    hasPreviousDraw_ = false;
}
