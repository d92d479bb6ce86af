#pragma once
#include <cstdint>

class GfxDevice;

// One texture of the device: 32-bit ARGB texels, one level, contents kept across a device reset.
// Made by GfxDevice::createTexture; the device must outlive it.
class GfxTexture {
public:
    virtual ~GfxTexture();
    GfxTexture(const GfxTexture&) = delete;
    GfxTexture& operator=(const GfxTexture&) = delete;

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

    // Copies w x h ARGB pixels, rows `pitch` pixels apart and the top row first, to (x, y) of the texture.
    // Draws issued before the update still show the old texels. A rectangle outside the texture is refused.
    bool update(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* pixels, int32_t pitch);

protected:
    GfxTexture(GfxDevice& device, int32_t width, int32_t height);
    virtual void upload(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* pixels, int32_t pitch) = 0;
    // Backends call this first in their destructor: pending draws that use the texture are submitted.
    void submitPendingDraws();

private:
    GfxDevice& device_;
    int32_t width_;
    int32_t height_;
};
