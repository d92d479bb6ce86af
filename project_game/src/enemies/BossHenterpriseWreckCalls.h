/*
 * Declares the replicated call that carries the wreck's angle and form.
 */
#pragma once
#include "base/ReplicatedCall.h"
#include "enemies/BossHenterpriseWreck.h"

GAME_CALL(RPCBossHenterpriseWreckConstruct, &BossHenterpriseWreck::local_constructWreck, wire::Half, wire::Bit);
