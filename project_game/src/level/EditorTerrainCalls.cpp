/*
 * Registers the hashed class of the terrain resize call under RPC.
 */
#include "level/EditorTerrainCalls.h"

VYR_REGISTER_HASHED(RPCEditorTerrainResize, RPC);
