/*
 * Declares the call that passes two packed values to EditorTerrain::resizeTerrain.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "level/EditorTerrain.h"

GAME_CALL(RPCEditorTerrainResize, &EditorTerrain::resizeTerrain, wire::Packed, wire::Packed);
