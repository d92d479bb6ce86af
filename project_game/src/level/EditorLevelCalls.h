/*
 * Wraps two EditorLevel member functions as replicated call types, one each.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "level/EditorLevel.h"

GAME_CALL(RPCEditorLevelCreateEmptyLevel, &EditorLevel::local_createEmptyLevel);
GAME_CALL(RPCEditorLevelCreateDefaultObjects, &EditorLevel::local_createDefaultObjects);
