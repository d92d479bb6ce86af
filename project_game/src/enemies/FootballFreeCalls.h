/*
 * Declares the football's construct call: holder, kick delay and planar offset.
 */
#pragma once
#include "enemies/FootballFree.h"
#include "base/ReplicatedCall.h"

GAME_CALL(RPCFootballFreeConstruct, &FootballFree::local_constructFootball, wire::Ref<VyrBase>, wire::HalfDouble, wire::XY);
