/*
 * Defines the call that runs ContextEditor::local_showClassConstructors, without arguments.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "level/ContextEditor.h"

GAME_CALL(RPCContextEditorShowClassConstructors, &ContextEditor::local_showClassConstructors);
