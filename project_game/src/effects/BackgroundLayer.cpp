/*
 * The mesh is built once and its flat grid frozen as the shape at rest. Each call of `wave` starts
 * from that shape again, so the waves of successive frames don't pile up.
 */
#include "effects/BackgroundLayer.h"

#include "base/EffectSupport.h"
#include "effects/MeshSkin.h"
#include "media/Quad.h"

BackgroundLayer::BackgroundLayer(const std::u16string& frame, int32_t _width, int32_t _height)
    : width(_width)
    , height(_height)
{
    auto* skin = new MeshSkin();
    skin->init(8, 8);
    skin->setFromQuad(static_cast<const Quad*>(findFrame(frame)), false, false, false);
    skin->resetGrid(static_cast<float>(width), static_cast<float>(height));
    // Must follow resetGrid, as this is the grid that `wave` returns to.
    skin->freezeGrid();
    setSkin(skin);
    bOwnsSkin = true;
    bSkipVisibility = true;
}

MeshSkin* BackgroundLayer::mesh() const
{
    return static_cast<MeshSkin*>(pSkin);
}

void BackgroundLayer::wave(float offsetU, float offsetV, float tiles, float phase, float columnPhase, float rowPhase)
{
    MeshSkin* m = mesh();
    m->unfreezeGrid();
    // Both sides are divided by the same `tiles`, which must not be 0: 1280 x 720 with 256 gives 5
    // and 2.8125.
    m->setTextureMapping(offsetU, offsetV, static_cast<float>(width) / tiles, static_cast<float>(height) / tiles,
                         false);
    m->applyWave(phase, 50, columnPhase, rowPhase, 1, 1, 1, 1, 1, 1, 1, 1);
    m->updateVertexBuffer();
}
