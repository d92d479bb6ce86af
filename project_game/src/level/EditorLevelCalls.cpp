/*
 * Registers the two level call types, with RPC as their base.
 */
#include "level/EditorLevelCalls.h"

VYR_REGISTER_HASHED(RPCEditorLevelCreateEmptyLevel, RPC);
VYR_REGISTER_HASHED(RPCEditorLevelCreateDefaultObjects, RPC);
