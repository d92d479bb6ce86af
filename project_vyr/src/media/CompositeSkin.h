#pragma once
#include <cstdint>
#include <vector>

#include "media/Skin.h"

class Quad;

// A grid of quads drawn as one skin, each cell with its own texture: a frame of an image cut into tiles.
// The quads belong to the tile textures; the composite only points at them.
class CompositeSkin : public Skin {
public:
    // Lays the cells out row by row from the top-left and uploads; the caller has set the grid,
    // filled `children` and sized the buffer to four vertices per cell.
    void rebuild();
    void draw(Renderable* renderable) override;

    int32_t columns = 0;
    int32_t rows = 0;
    int32_t cells = 0;
    std::vector<Quad*> children;
};
