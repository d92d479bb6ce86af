/*
 * Registers the construct call that brings an EditorBendingPlant its picture.
 */
#include "level/EditorBendingPlantCalls.h"

VYR_REGISTER_HASHED(RPCEditorBendingPlantConstruct, RPC);
