#pragma once
#include "effects/MeshSkin.h"

struct TerrainDecoSettings;

// A textured band along one edge of a terrain strip: one mesh column per terrain point, its thickness from
// a profile, shifted along the terrain's normals and slanted in depth. It draws only the columns under the
// active camera (with a margin), so a band along a whole level costs little.
class TerrainDecoSkin : public MeshSkin {
public:
    explicit TerrainDecoSkin(const TerrainDecoSettings* _owner);

    // Rebuilds the whole mesh from the owner's settings and terrain.
    void build();
    void draw(Renderable* owner) override;

    const TerrainDecoSettings* owner = nullptr;

private:
    // The thickness profile at column i of n.
    float profile(int32_t i, int32_t n) const;
    void buildColumn(int32_t i, float& baseHeight);
    // First and last column to draw; last < first when none.
    void visibleColumns(int32_t& first, int32_t& last) const;
};
