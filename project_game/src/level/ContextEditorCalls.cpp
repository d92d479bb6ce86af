/*
 * Registers the call that leads to ContextEditor::local_showClassConstructors.
 */
#include "level/ContextEditorCalls.h"

VYR_REGISTER_HASHED(RPCContextEditorShowClassConstructors, RPC);
