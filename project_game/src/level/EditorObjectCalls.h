/*
 * Declares the replicated call by which EditorObject::construct() reaches local_construct().
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "level/EditorObject.h"

GAME_CALL(RPCEditorObjectConstruct, &EditorObject::local_construct);
