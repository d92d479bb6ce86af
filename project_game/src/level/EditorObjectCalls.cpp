/*
 * Registers the construct button's replicated call as a class under RPC.
 */
#include "level/EditorObjectCalls.h"

VYR_REGISTER_HASHED(RPCEditorObjectConstruct, RPC);
