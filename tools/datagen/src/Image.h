#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

// A cairo image surface that the drawers paint on, and its encodings.
class Image {
public:
    Image(int width, int height);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    cairo_t* context() const { return cr; }
    cairo_surface_t* surface() const { return surf; }
    int width() const { return w; }
    int height() const { return h; }

    // 32-bit TGA (type 2, bottom-left origin, alpha in the top nibble of the descriptor). Empty texels are black;
    // with `padEmptyTexels`, those that touch drawn texels take the mean colour of those, weighted by their alpha.
    std::vector<uint8_t> encodeTga(bool padEmptyTexels = false) const;
    // Baseline JPEG, three components; transparent parts become black.
    std::vector<uint8_t> encodeJpeg(int quality) const;

private:
    // Straight (not premultiplied) RGBA of pixel (x, y).
    void pixel(int x, int y, uint8_t rgba[4]) const;
    void padded(int x, int y, uint8_t rgba[4]) const;

    int w, h;
    cairo_surface_t* surf;
    cairo_t* cr;
};

}
