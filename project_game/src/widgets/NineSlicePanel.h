#pragma once
#include <array>
#include <cstdint>

#include "media/Skin.h"

class Quad;

// A skin that stretches a framed picture to any size without distorting its border: the picture is cut
// into three columns and three rows by four border widths, the corners keep their size, the edges
// stretch along one axis and the centre along both. With no top and bottom border only the middle row
// is drawn (a three-slice strip).
class NineSlicePanel : public Skin {
public:
    // Borders 0 and the source's natural size.
    explicit NineSlicePanel(Quad* source);

    // Border widths in logical pixels; the size returns to the source's natural size.
    void setBorders(int32_t left, int32_t top, int32_t bottom, int32_t right);
    // A width or height of 0 or less keeps the source's size on that axis.
    void setSize(float w, float h);
    void resetSize();
    void draw(Renderable* renderable) override;

    Quad* source;
    // Texture coordinates of the picture inside its borders: left, top, right, bottom.
    std::array<float, 4> innerUV{};
    // Left, top, bottom, right.
    std::array<int32_t, 4> borders{};

private:
    float naturalWidth() const;
    float naturalHeight() const;
    void buildVertices();
};
