/*
 * Binds each navigation command's local_ method to a replicated call that runs it with the
 * arguments carried in the packet. The wire types after the method stand in the order of its
 * parameters and fix the packet's layout, so a changed signature needs the same change here, and
 * peers must agree on it.
 */
#pragma once
#include "base/ClientCall.h"
#include "objects/HelperGrid.h"
#include "objects/HelperPath.h"
#include "objects/NavAttack.h"
#include "objects/NavDelay.h"
#include "objects/NavFigureEight.h"
#include "objects/NavFlyStraight.h"
#include "objects/NavFollowPath.h"
#include "objects/NavFollowPathTurning.h"
#include "objects/NavFollowPathVariant.h"
#include "objects/NavGlueToGrid.h"
#include "objects/NavGlueToScenery.h"
#include "objects/NavRotate.h"
#include "objects/NavStaticJIT.h"
#include "base/ReplicatedCall.h"

// The replicated calls of the holding, following and action navigation commands.

GAME_CALL(RPCNavAttackSetParameters, &NavAttack::local_setParameters, wire::Packed);
GAME_CALL(RPCNavFlyStraightSetParameters, &NavFlyStraight::local_setParameters, wire::XY, wire::Bit);
GAME_CALL(RPCNavDelaySetParameters, &NavDelay::local_setParameters, wire::HalfDouble);
GAME_CALL(RPCNavGlueToGridSetParameters, &NavGlueToGrid::local_setParameters, wire::Ref<HelperGrid>, wire::Packed,
          wire::Packed, wire::Bit);
GAME_CALL(RPCNavFollowPathSetParameters, &NavFollowPath::local_setParameters, wire::Ref<HelperPath>, wire::Half);
// This call hands over the path again along with the two spacing values, so it does not depend on
// an earlier setParameters for the path.
GAME_CALL(RPCNavFollowPathVariantSetSpacing, &NavFollowPathVariant::local_setSpacing, wire::Ref<HelperPath>,
          wire::Half, wire::Half);
GAME_CALL(RPCNavFollowPathTurningSetParameters, &NavFollowPathTurning::local_setParameters, wire::Ref<HelperPath>,
          wire::Half, wire::Half, wire::Curve, wire::Half, wire::Bit);
GAME_CALL(RPCNavFollowPathTurningSetHalfTurn, &NavFollowPathTurning::local_setHalfTurn, wire::Bit);
GAME_CALL(RPCNavGlueToScenerySetParameters, &NavGlueToScenery::local_setParameters, wire::Half);
// local_setParameters is overloaded, so the cast picks the version taking a position and a float,
// matching XY and Half.
GAME_CALL(RPCNavStaticJITSetParameters,
          static_cast<void (NavStaticJIT::*)(const V3&, float)>(&NavStaticJIT::local_setParameters), wire::XY,
          wire::Half);
GAME_CALL(RPCNavRotateSetParameters, &NavRotate::local_setParameters, wire::Half);
// Uses the client variant of the call macro, unlike the set-up calls around it: it synchronises an
// angle and configures nothing.
GAME_CLIENT_CALL(RPCNavRotateSyncAngle, &NavRotate::local_syncAngle, wire::Half);
GAME_CALL(RPCNavFigureEightSetParameters, &NavFigureEight::local_setParameters, wire::Half, wire::Half, wire::Half,
          wire::Half);
