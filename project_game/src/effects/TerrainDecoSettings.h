#pragma once
#include <cstdint>

#include "core/V3.h"

class Quad;
class TerrainEdges;

// The settings of a terrain decoration that shape its band: the terrain, the columns taken from it, the
// texture, the profile and depth bits, shifts along the normal and the texture scale.
struct TerrainDecoSettings {
    enum Flags : int32_t {
        NEGATE_THICKNESS = 0x1,
        FOLLOW_EDGE_1 = 0x2,
        KEEP_UP_NORMAL = 0x4,
        PROFILE_GROW = 0x8,
        PROFILE_SHRINK = 0x10,
        EASE_IN = 0x20,
        EASE_OUT = 0x40,
        TERRAIN_THICKNESS = 0x80,
        V_FOLLOWS_THICKNESS = 0x100,
        U_FROM_WORLD = 0x200,
        BEVEL = 0x400,
        FLIP_V = 0x800,
        SWAP_UV = 0x1000,
    };

    const TerrainEdges* pTerrain = nullptr;
    int32_t skinFlags = 0;
    int32_t skinStartingSegmentX = 0;
    int32_t skinSegmentsX = 0;
    int32_t skinSegmentsY = 0;
    const Quad* pSkinRefQuad = nullptr;
    V3 skinNudge;
    V3 skinNudgeAbs;
    V3 skinTexScale{1, 1, 1};
    float zSlantLeaf = 0;
    float zSlantRoot = 0;
    // Built flat (no depth, no bevel): while the level editor edits the level.
    bool bFlat = false;
};
