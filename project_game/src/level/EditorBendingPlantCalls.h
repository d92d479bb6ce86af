/*
 * Defines the call that runs local_constructWithPicture, its Quad sent as a resource.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "level/EditorBendingPlant.h"

GAME_CALL(RPCEditorBendingPlantConstruct, &EditorBendingPlant::local_constructWithPicture, wire::Resource<Quad>);
