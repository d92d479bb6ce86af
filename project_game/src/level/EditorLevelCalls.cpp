#include "level/EditorLevelCalls.h"

VYR_REGISTER_HASHED(RPCEditorLevelCreateDefaultObjects, RPC);
