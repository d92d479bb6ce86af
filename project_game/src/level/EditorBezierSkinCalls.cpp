/*
 * Registers the skin path's construct call as an RPC class.
 */
#include "level/EditorBezierSkinCalls.h"

VYR_REGISTER_HASHED(RPCEditorBezierSkinConstruct, RPC);
