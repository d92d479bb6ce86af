/*
 * Ties call types to the GameController methods they run and lists the wire format of the
 * arguments, in the order they are sent. A sender builds the call with the controller first and
 * the arguments after it, then calls invoke(), as setPreviousTally() does. A change to a bound
 * method's parameters has to be matched in its list here.
 */
#pragma once
#include "base/ClientCall.h"
#include "base/GameObject.h"
#include "base/ReplicatedCall.h"
#include "session/GameController.h"
#include "session/SessionWires.h"

// The replicated calls of the game controller.

GAME_CALL(RPCGameControllerConstruct, &GameController::local_construct);
GAME_CALL(RPCGameControllerOnStateChange, &GameController::local_onStateChange);
GAME_CALL(RPCGameControllerSetWave, &GameController::local_setWave, wire::Packed);
GAME_CALL(RPCGameControllerSetMusic, &GameController::local_setMusic, wire::Packed);
GAME_CALL(RPCGameControllerFadeOutMusic, &GameController::local_fadeOutMusic, wire::Half);
GAME_CALL(RPCGameControllerSetZoom, &GameController::local_setZoom, wire::Half, wire::Half);
GAME_CALL(RPCGameControllerSetStarfieldDirection, &GameController::local_setStarfieldDirection, wire::Half,
          wire::Half);
GAME_CLIENT_CALL(RPCGameControllerSetBackgroundTransition, &GameController::local_setBackgroundTransition,
                 wire::Half, wire::Half);
GAME_CALL(RPCGameControllerLoadPlanetScenery, &GameController::local_loadPlanetScenery);
GAME_CALL(RPCGameControllerSetRailSegment, &GameController::local_setRailSegment, wire::Packed, wire::Half, wire::Half,
          wire::Half, wire::Bit);
// The wave within the planet, then the time as a double: planet setup passes 8.0, wave setup 0.0.
GAME_CALL(RPCGameControllerPositionCameraForWave, &GameController::local_positionCameraForWave, wire::Packed,
          wire::HalfDouble);
GAME_CALL(RPCGameControllerRearmLevelTriggers, &GameController::local_rearmLevelTriggers);
GAME_CALL(RPCGameControllerDamageAllEnemies, &GameController::local_damageAllEnemies, wire::Ref<GameObject>,
          wire::Packed, wire::Packed, wire::XY);
GAME_CALL(RPCGameControllerAddEnemyDeferred, &GameController::local_addEnemyDeferred, wire::Ref<GameObject>);
// The text travels before the wire::Half, while setMessage() takes its duration before the text.
GAME_CLIENT_CALL(RPCGameControllerSetMessage, &GameController::receiveMessage, wire::Packed, wire::Packed,
                 wire::Text, wire::Half);
// On the server of a solo game, handOverTallies() sends this tally and then the current one when a
// planet ends, and only afterwards copies current over previous.
GAME_CLIENT_CALL(RPCGameControllerSetPreviousTally, &GameController::local_setPreviousTally, wire::Tally);
GAME_CLIENT_CALL(RPCGameControllerSetCurrentTally, &GameController::local_setCurrentTally, wire::Tally);
GAME_CLIENT_CALL(RPCGameControllerSetMessageForPlayer, &GameController::receiveMessageForPlayer, wire::Dword,
                 wire::Packed, wire::Packed, wire::Text, wire::Half);
