#pragma once
#include <epoxy/gl.h>

#include "platform/gfx/GfxTexture.h"

// A texture object in RGBA8, one level, uploaded from ARGB rows top row first (row 0 is v = 0).
class GlTexture final : public GfxTexture {
public:
    GlTexture(GfxDevice& device, int32_t width, int32_t height);
    ~GlTexture() override;

    GLuint name() const { return name_; }

protected:
    void upload(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* pixels, int32_t pitch) override;

private:
    GLuint name_ = 0;
};
