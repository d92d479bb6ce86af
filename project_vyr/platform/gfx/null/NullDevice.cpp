/*
 * Implements the device interface without a display: textures discard their uploads, display
 * queries return the public fields, and submitted batches only add to two running totals.
 */
#include "platform/gfx/null/NullDevice.h"

namespace {

class NullTexture final : public GfxTexture {
public:
    NullTexture(GfxDevice& device, int32_t width, int32_t height) : GfxTexture(device, width, height) {}
    ~NullTexture() override { submitPendingDraws(); }

protected:
    void upload(int32_t, int32_t, int32_t, int32_t, const uint32_t*, int32_t) override {}
};

} // namespace

NullDevice::NullDevice(const GfxPresentParams& params)
{
    // Run from this body, so virtual calls made inside reach this class's overrides with its
    // members already initialised.
    initialize(params);
}

std::unique_ptr<GfxTexture> NullDevice::createTexture(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0) {
        // An empty or negative size yields null, not an exception.
        return nullptr;
    }
    return std::make_unique<NullTexture>(*this, width, height);
}

std::vector<GfxDisplayMode> NullDevice::displayModes()
{
    return modes;
}

GfxDisplayMode NullDevice::desktopMode()
{
    return desktop;
}

GfxRect NullDevice::workArea()
{
    return area;
}

GfxAdapterInfo NullDevice::adapterInfo()
{
    return {"null", "No rendering", "0", 8192};
}

void NullDevice::submit(const GfxDrawBatch& batch, const GfxRect&, const Matrix4&)
{
    submittedVertices_ += static_cast<int64_t>(batch.vertices().size());
    submittedIndices_ += static_cast<int64_t>(batch.indices().size());
}

std::vector<uint32_t> NullDevice::readPixels(int32_t width, int32_t height)
{
    // Opaque black, alpha 255. Both sides are widened before multiplying, so the product is not
    // computed in 32-bit int.
    return std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
}
