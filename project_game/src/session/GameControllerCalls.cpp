/*
 * Registers call types of the game controller under RPC at namespace scope, so no function here
 * has to be called for it; the types themselves, with the methods they run and the wire formats of
 * their arguments, are declared in the header.
 */
#include "session/GameControllerCalls.h"

VYR_REGISTER_HASHED(RPCGameControllerConstruct, RPC);
VYR_REGISTER_HASHED(RPCGameControllerOnStateChange, RPC);
VYR_REGISTER_HASHED(RPCGameControllerSetWave, RPC);
VYR_REGISTER_HASHED(RPCGameControllerSetMusic, RPC);
VYR_REGISTER_HASHED(RPCGameControllerFadeOutMusic, RPC);
VYR_REGISTER_HASHED(RPCGameControllerSetZoom, RPC);
VYR_REGISTER_HASHED(RPCGameControllerSetStarfieldDirection, RPC);
VYR_REGISTER_HASHED(RPCGameControllerSetBackgroundTransition, RPC);
VYR_REGISTER_HASHED(RPCGameControllerLoadPlanetScenery, RPC);
VYR_REGISTER_HASHED(RPCGameControllerDamageAllEnemies, RPC);
VYR_REGISTER_HASHED(RPCGameControllerAddEnemyDeferred, RPC);
VYR_REGISTER_HASHED(RPCGameControllerSetMessage, RPC);
VYR_REGISTER_HASHED(RPCGameControllerSetMessageForPlayer, RPC);
VYR_REGISTER_HASHED(RPCGameControllerSetPreviousTally, RPC);
VYR_REGISTER_HASHED(RPCGameControllerSetCurrentTally, RPC);
