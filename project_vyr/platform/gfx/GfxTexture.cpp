/*
 * Checks a texture update and, before the backend's upload replaces texels, has the device submit
 * pending draws that use this texture.
 */
#include "platform/gfx/GfxTexture.h"

#include "platform/gfx/GfxDevice.h"

GfxTexture::GfxTexture(GfxDevice& device, int32_t width, int32_t height)
    : device_(device), width_(width), height_(height)
{
}

GfxTexture::~GfxTexture() = default;

void GfxTexture::submitPendingDraws()
{
    device_.flushIfUsing(this);
}

bool GfxTexture::update(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* pixels, int32_t pitch)
{
    if (w <= 0 || h <= 0) {
        return true;
    }
    // Subtracting from the size avoids the overflow that x + w could have.
    if (x < 0 || y < 0 || w > width_ - x || h > height_ - y || pitch < w || pixels == nullptr) {
        return false;
    }
    device_.flushIfUsing(this);
    upload(x, y, w, h, pixels, pitch);
    return true;
}
