/*
 * Owns a cairo surface and its drawing context, and turns the finished picture into TGA or JPEG
 * bytes. Both encoders flush the surface first, since cairo may still hold back drawing, then read
 * it texel by texel through pixel(), which undoes cairo's premultiplied alpha. The TGA path can
 * pass empty texels on to padded() for a colour borrowed from their neighbours.
 */
#include "Image.h"

#include <stdexcept>

#include "Output.h"
#include "media/JpegCodec.h"

namespace datagen {

Image::Image(int width, int height) : w(width), h(height)
{
    surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surf);
}

Image::~Image()
{
    cairo_destroy(cr);
    cairo_surface_destroy(surf);
}

void Image::pixel(int x, int y, uint8_t rgba[4]) const
{
    const uint8_t* row = cairo_image_surface_get_data(surf) + size_t(y) * size_t(cairo_image_surface_get_stride(surf));
    uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
    uint32_t a = argb >> 24;
    // Rounds to the nearest value: a stored 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128.
    // Alpha 0 would divide by zero, so it yields 0.
    auto unpremultiply = [a](uint32_t c) { return a == 0 ? 0u : (c * 255u + a / 2) / a; };
    rgba[0] = uint8_t(unpremultiply((argb >> 16) & 0xff));
    rgba[1] = uint8_t(unpremultiply((argb >> 8) & 0xff));
    rgba[2] = uint8_t(unpremultiply(argb & 0xff));
    rgba[3] = uint8_t(a);
}

// The colour of an empty texel (x, y) that a filter blends with its drawn neighbours: their mean colour, weighted by
// their alpha; black when none touches it.
void Image::padded(int x, int y, uint8_t rgba[4]) const
{
    // The caller passes an empty texel, so the centre of the 3x3 block adds nothing. Eight opaque
    // neighbours sum to at most 8 * 255 * 255 = 520200, well within 32 bits.
    uint32_t sum[3] = {0, 0, 0}, weight = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                continue;
            uint8_t n[4];
            pixel(nx, ny, n);
            for (int c = 0; c < 3; ++c)
                sum[c] += uint32_t(n[c]) * n[3];
            weight += n[3];
        }
    for (int c = 0; c < 3; ++c)
        rgba[c] = weight == 0 ? 0 : uint8_t((sum[c] + weight / 2) / weight);
    rgba[3] = 0;
}

std::vector<uint8_t> Image::encodeTga(bool padEmptyTexels) const
{
    cairo_surface_flush(surf);
    ByteWriter out;
    out.u8(0);  // no image id
    out.u8(0);  // no colour map
    out.u8(2);  // uncompressed true colour
    for (int i = 0; i < 5; ++i)
        out.u8(0);
    out.u16(0);
    out.u16(0);
    out.u16(uint16_t(w));
    out.u16(uint16_t(h));
    out.u8(32);
    out.u8(8);  // 8 alpha bits, bottom-left origin
    out.bytes.reserve(out.bytes.size() + size_t(w) * size_t(h) * 4);
    // The origin is bottom-left, so the last image row is written first; each texel goes out as
    // blue, green, red, alpha.
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            uint8_t p[4];
            pixel(x, y, p);
            if (padEmptyTexels && p[3] == 0)
                padded(x, y, p);
            out.u8(p[2]);
            out.u8(p[1]);
            out.u8(p[0]);
            out.u8(p[3]);
        }
    // A member of a local is not moved implicitly on return, so without std::move the buffer would
    // be copied.
    return std::move(out.bytes);
}

std::vector<uint8_t> Image::encodeJpeg(int quality) const
{
    cairo_surface_flush(surf);
    JpegPixels pixels;
    pixels.width = w;
    pixels.height = h;
    pixels.rgb.reserve(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t p[4];
            pixel(x, y, p);
            // Blends over black: a straight 200 at alpha 128 becomes 200 * 128 / 255 = 100.
            for (int c = 0; c < 3; ++c)
                pixels.rgb.push_back(uint8_t(p[c] * p[3] / 255));
        }
    std::vector<uint8_t> bytes;
    JpegFailure failure;
    // The leading :: reaches the free function, which the member of the same name hides here.
    if (!::encodeJpeg(pixels, quality, bytes, failure))
        throw std::runtime_error("JPEG encoding failed");
    return bytes;
}

}
