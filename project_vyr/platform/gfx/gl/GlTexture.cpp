/*
 * Creates a zero-filled GL texture and overwrites rectangles of it on request. Construction and
 * upload() both leave the texture bound on the active unit.
 */
#include "platform/gfx/gl/GlTexture.h"

#include <vector>

GlTexture::GlTexture(GfxDevice& device, int32_t width, int32_t height) : GfxTexture(device, width, height)
{
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    // A single level: a mipmapped minifying filter on it would sample black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    const std::vector<uint32_t> zero(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // This format and type read each uint32_t as 0xAARRGGBB whatever the byte order, so 0xFF0000FF
    // is opaque blue.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, zero.data());
}

GlTexture::~GlTexture()
{
    // Queued draws may still use this texture, so they go out before its name is deleted.
    submitPendingDraws();
    glDeleteTextures(1, &name_);
}

void GlTexture::upload(int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* pixels, int32_t pitch)
{
    glBindTexture(GL_TEXTURE_2D, name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The row length counts pixels, not bytes.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}
