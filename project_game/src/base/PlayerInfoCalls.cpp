/*
 * Registers call classes of the player record under the RPC base class, so that a message from a
 * peer can be matched to the class that reads it. The header declares the classes and how their
 * arguments travel; the registrations stand in a source file so that they are defined once.
 */
#include "base/PlayerInfoCalls.h"

VYR_REGISTER_HASHED(RPCPlayerInfoConstruct, RPC);
VYR_REGISTER_HASHED(RPCPlayerInfoSetConnection, RPC);
VYR_REGISTER_HASHED(RPCPlayerInfoAddPoints, RPC);
VYR_REGISTER_HASHED(RPCPlayerInfoSetLives, RPC);
VYR_REGISTER_HASHED(RPCPlayerInfoSetExtraLifeSchedule, RPC);
VYR_REGISTER_HASHED(RPCPlayerInfoGiveBonus, RPC);
VYR_REGISTER_HASHED(RPCPlayerInfoCollectFood, RPC);
VYR_REGISTER_HASHED(RPCPlayerInfoSetMissiles, RPC);
VYR_REGISTER_HASHED(RPCPlayerInfoSetSharedPointer, RPC);
VYR_REGISTER_HASHED(RPCPlayerInfoSetPing, RPC);
VYR_REGISTER_HASHED(RPCPlayerInfoSendInput, RPC);
VYR_REGISTER_HASHED(RPCPlayerInfoSendChatMessage, RPC);
VYR_REGISTER_HASHED(RPCPlayerInfoRequestPaintColours, RPC);
VYR_REGISTER_HASHED(RPCPlayerInfoSetPaintColours, RPC);
VYR_REGISTER_HASHED(RPCPlayerInfoRequestPaintjob, RPC);
VYR_REGISTER_HASHED(RPCPlayerInfoSetPaintjob, RPC);
