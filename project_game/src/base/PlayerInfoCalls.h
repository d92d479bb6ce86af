/*
 * Ties the bodies of the player record's calls to the form in which their arguments travel.
 * Sending and reading both pass the arguments through the listed wires from left to right, so the
 * wires must follow the body's parameters in order and type. A GAME_CALL runs on the server and
 * the clients and may not be made by a client; a GAME_SERVER_CALL carries a client's request to
 * the server.
 */
#pragma once
#include <cstdint>
#include <string>

#include "core/PropertyContainer.h"
#include "core/PropertyDWORD.h"
#include "core/PropertyUString.h"
#include "base/ReplicatedCall.h"
#include "base/ServerCall.h"
#include "base/PlayerInfo.h"

using PlayerName = wire::BoundedText<PlayerInfo::kMaxNameLength>;

GAME_CALL(RPCPlayerInfoConstruct, &PlayerInfo::local_construct, wire::Dword, wire::Packed, PlayerName);
GAME_CALL(RPCPlayerInfoSetConnection, &PlayerInfo::local_setConnection, wire::Dword, PlayerName);
GAME_CALL(RPCPlayerInfoAddPoints, &PlayerInfo::local_addPoints, wire::Packed);
GAME_CALL(RPCPlayerInfoSetLives, &PlayerInfo::local_setLives, wire::Packed);
GAME_CALL(RPCPlayerInfoSetExtraLifeSchedule, &PlayerInfo::local_setExtraLifeSchedule, wire::Packed, wire::Packed);
/* BONUS_COUNT is 14, so types 0 to 13 pass; a peer's 14 fails the message while it is read, before
   the body can run. */
GAME_CALL(RPCPlayerInfoGiveBonus, &PlayerInfo::local_giveBonus, wire::PackedIn<0, PlayerInfo::BONUS_COUNT - 1>,
          wire::Packed);
GAME_CALL(RPCPlayerInfoCollectFood, &PlayerInfo::local_collectFood, wire::Packed);
GAME_CALL(RPCPlayerInfoSetMissiles, &PlayerInfo::local_setMissiles, wire::Packed);
/* The sender's own point is rounded and its z set to 0 as well, so its body stores the same point
   as its peers. */
GAME_CALL(RPCPlayerInfoSetSharedPointer, &PlayerInfo::local_setSharedPointer, wire::XY);
GAME_CALL(RPCPlayerInfoSetPing, &PlayerInfo::local_setPing, wire::Half);
GAME_CALL(RPCPlayerInfoSetDamageFactor, &PlayerInfo::local_setDamageFactor,
          wire::PackedIn<1, PlayerInfo::kMostDamageFactor>);
GAME_SERVER_CALL(RPCPlayerInfoSendInput, &PlayerInfo::server_setInput, wire::XY, wire::XY, wire::Bit, wire::Bit,
                 wire::Bit, wire::Packed, wire::Packed);
GAME_SERVER_CALL(RPCPlayerInfoSendChatMessage, &PlayerInfo::local_sendChatMessage,
                 wire::BoundedText<PlayerInfo::kMaxChatLength>);
/* Nine words, in the order the ship takes them: seven layers, then two exhaust colours. */
GAME_SERVER_CALL(RPCPlayerInfoRequestPaintColours, &PlayerInfo::server_requestPaintColours, wire::Dword,
                 wire::Dword, wire::Dword, wire::Dword, wire::Dword, wire::Dword, wire::Dword, wire::Dword,
                 wire::Dword);
GAME_CALL(RPCPlayerInfoSetPaintColours, &PlayerInfo::local_setPaintColours, wire::Dword, wire::Dword, wire::Dword,
          wire::Dword, wire::Dword, wire::Dword, wire::Dword, wire::Dword, wire::Dword);
GAME_SERVER_CALL(RPCPlayerInfoRequestPaintjob, &PlayerInfo::server_requestPaintjob, wire::Packed, wire::Packed,
                 wire::Packed);
GAME_CALL(RPCPlayerInfoSetPaintjob, &PlayerInfo::local_setPaintjob, wire::Packed, wire::Packed, wire::Packed);
