#include "platform/gfx/GfxDevice.h"

std::unique_ptr<GfxVertexBuffer> GfxDevice::createVertexBuffer(int32_t count)
{
    return std::make_unique<GfxVertexBuffer>(count);
}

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
    if (sceneDepth_ > 0 && --sceneDepth_ == 0) {
        flush();
    }
}

bool GfxDevice::present()
{
    flush();
    if (lostState_ != GfxDeviceState::Ok) {
        return false;
    }
    return swap();
}

void GfxDevice::clear(uint32_t argb)
{
    flush();
    if (lostState_ == GfxDeviceState::Ok) {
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

void GfxDevice::setTransform(GfxTransform which, const Matrix4& m)
{
    switch (which) {
    case GfxTransform::World:
        world_ = m;
        break;
    case GfxTransform::View:
        if (!(view_ == m)) {
            flush();
            view_ = m;
        }
        break;
    case GfxTransform::Projection:
        if (!(projection_ == m)) {
            flush();
            projection_ = m;
        }
        break;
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
    if (startVertex + GfxDrawBatch::verticesRead(type, primitiveCount) > stream_->count()) {
        return;
    }
    ++drawCalls_;
    const GfxBatchKey key{states_, texture_, GfxDrawBatch::kindOf(type)};
    if (batch_.empty() || !(batch_.key() == key)) {
        flush();
        batch_.start(key);
    }
    batch_.add(type, stream_->data() + startVertex, primitiveCount, world_, textureFactor_);
}

void GfxDevice::flush()
{
    if (batch_.empty()) {
        return;
    }
    ++submissions_;
    submit(batch_, viewport_, view_ * projection_);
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
    batch_.clear();
    if (!applyPresentParams(params)) {
        return false;
    }
    params_ = params;
    viewport_ = {0, 0, params.backBufferWidth, params.backBufferHeight};
    lostState_ = GfxDeviceState::Ok;
    return true;
}

void GfxDevice::resetStatistics()
{
    submissions_ = 0;
    drawCalls_ = 0;
}
