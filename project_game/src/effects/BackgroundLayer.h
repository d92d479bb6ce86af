#pragma once
#include <cstdint>
#include <string>

#include "media/Renderable.h"

class MeshSkin;

// A full-screen layer of the game's background: an 8 x 8 mesh of one frame laid over width x height and
// frozen, which the subclass's tick waves and re-maps every frame. Always visible; owns its mesh.
class BackgroundLayer : public Renderable {
public:
    BackgroundLayer(const std::u16string& frame, int32_t _width, int32_t _height);

    MeshSkin* mesh() const;

    int32_t width = 0;
    int32_t height = 0;

protected:
    // Restores the frozen grid, maps the texture, adds the wave and uploads the mesh.
    void wave(float offsetU, float offsetV, float tiles, float phase, float columnPhase, float rowPhase);
};
