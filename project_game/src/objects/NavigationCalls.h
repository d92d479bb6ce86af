/*
 * Binds each replicated call to the local_ body it runs and to one wire type per argument, in the
 * body's parameter order. A public setter constructs the call with its target object and
 * arguments, then invokes it. When a body's parameters change, its wires here and the wrapper that
 * builds the call must change with it.
 */
#pragma once
#include "base/GameObject.h"
#include "base/ReplicatedCall.h"
#include "media/Renderable.h"
#include "objects/NavGotoBezier.h"
#include "objects/NavGotoBezierAngled.h"
#include "objects/NavGotoBezierRandom.h"
#include "objects/NavGotoBezierSqueeze.h"
#include "objects/NavGotoBezierWobble.h"
#include "objects/NavGotoLine.h"
#include "objects/NavStatic.h"
#include "objects/NavigationWires.h"
#include "objects/Navigator.h"

// The replicated calls of navigators and navigation commands, with how each argument travels.

GAME_CALL(RPCNavigatorSetHost, &Navigator::local_setHost, wire::Ref<GameObject>);
GAME_CALL(RPCNavigatorJumpTo, &Navigator::local_jumpTo, wire::XY, wire::Half, wire::Ref<Renderable>);
// The wire accepts 0 to 4, as kLoopModeCount is 5.
GAME_CALL(RPCNavigatorSetLoopMode, &Navigator::local_setLoopMode, wire::LoopMode);
GAME_CALL(RPCNavigatorSetOrientation, &Navigator::local_setOrientation, wire::Orientation);
// NeededRef and not Ref, because local_appendCommand uses the command without a null test.
GAME_CALL(RPCNavigatorAppendCommand, &Navigator::local_appendCommand, wire::NeededRef<NavCommand>);
GAME_CALL(RPCNavigatorSetActiveCommand, &Navigator::local_setActiveCommand, wire::Ref<NavCommand>);
// Null is a valid argument here: runQueue passes it to retire the previous command without a
// successor.
GAME_CALL(RPCNavigatorSetPreviousCommand, &Navigator::local_setPreviousCommand, wire::Ref<NavCommand>);
GAME_CALL(RPCNavigatorClear, &Navigator::local_clear);

// local_start is virtual, so this one call also reaches the overrides in the derived commands.
GAME_CALL(RPCNavCommandStart, &NavCommand::local_start, wire::XY, wire::Half, wire::Ref<Renderable>);
GAME_CALL(RPCNavCommandSetNavigator, &NavCommand::local_setNavigator, wire::Ref<Navigator>);
GAME_CALL(RPCNavCommandRearm, &NavCommand::local_rearm);
GAME_CALL(RPCNavCommandSetDuration, &NavCommand::local_setDuration, wire::HalfDouble);
GAME_CALL(RPCNavCommandSetInfluence, &NavCommand::local_setInfluence, wire::Curve, wire::Half);
GAME_CALL(RPCNavCommandSetAttachedFormation, &NavCommand::local_setAttachedFormation, wire::Ref<Renderable>);

GAME_CALL(RPCNavStaticSetParameters, &NavStatic::local_setParameters, wire::XY, wire::Half);

// Also reaches overrides such as NavGotoBezierGlued's, which records the camera position as well.
GAME_CALL(RPCNavGotoSetSpeed, &NavGoto::local_setSpeed, wire::Half, wire::Bit);
GAME_CALL(RPCNavGotoSetCurveEasing, &NavGoto::local_setCurveEasing, wire::Curve);

GAME_CALL(RPCNavGotoBezierSetPathStyle, &NavGotoBezier::local_setPathStyle, wire::PathStyle);
GAME_CALL(RPCNavGotoBezierAddPoint, &NavGotoBezier::local_addPoint, wire::XY, wire::XY);
GAME_CALL(RPCNavGotoBezierClosePath, &NavGotoBezier::local_closePath);
GAME_CALL(RPCNavGotoBezierSetCurveRange, &NavGotoBezier::local_setCurveRange, wire::Half, wire::Half);

GAME_CALL(RPCNavGotoLineSetParameters, &NavGotoLine::local_setParameters, wire::Half, wire::Bit, wire::XY);
GAME_CALL(RPCNavGotoBezierWobbleSetParameters, &NavGotoBezierWobble::local_setParameters, wire::Half, wire::Bit,
          wire::Half, wire::HalfDouble, wire::Half, wire::Half);
GAME_CALL(RPCNavGotoBezierAngledSetParameters, &NavGotoBezierAngled::local_setParameters, wire::Half, wire::Bit,
          wire::Half);
// The curve arrives as an int32_t, the type the body takes, which is why setOffCenter casts its
// enum first.
GAME_CALL(RPCNavGotoBezierSqueezeSetOffCenter, &NavGotoBezierSqueeze::local_setOffCenter, wire::Half, wire::Half,
          wire::Curve);
GAME_CALL(RPCNavGotoBezierSqueezeSetSqueeze, &NavGotoBezierSqueeze::local_setSqueeze, wire::Half, wire::Half,
          wire::Curve);
// The four bounds travel as Raw, the same wire NavGotoBezierRandom::netReplicate uses for them.
GAME_CALL(RPCNavGotoBezierRandomSetParameters, &NavGotoBezierRandom::local_setParameters, wire::Half, wire::Bit,
          wire::Raw, wire::Raw, wire::Raw, wire::Raw, wire::Half);
