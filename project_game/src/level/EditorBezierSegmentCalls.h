/*
 * Binds a replicated call to local_connect; its wire types must follow that method's parameters:
 * path, start vertex, end vertex.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "level/EditorBezierPath.h"
#include "level/EditorBezierSegment.h"
#include "level/EditorBezierVertex.h"

GAME_CALL(RPCEditorBezierSegmentConnect, &EditorBezierSegment::local_connect, wire::Ref<EditorBezierPath>,
          wire::Ref<EditorBezierVertex>, wire::Ref<EditorBezierVertex>);
