/*
 * Binds the construct action to local_constructWithPicture, with the picture sent as a resource.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "level/EditorBezierSkin.h"

GAME_CALL(RPCEditorBezierSkinConstruct, &EditorBezierSkin::local_constructWithPicture, wire::Resource<Quad>);
