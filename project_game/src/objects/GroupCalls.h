/*
 * Binds each replicated group call to the local_ method that is its body and lists one wire type
 * per argument, in the order of the method's parameters. The public methods of the groups build
 * these calls and invoke them.
 */
#pragma once
#include "base/ClientCall.h"
#include "objects/EnemyGroup.h"
#include "objects/GroupCountTrigger.h"
#include "objects/GroupDelay.h"
#include "objects/GroupFirstN.h"
#include "objects/GroupSpawner.h"
#include "base/ReplicatedCall.h"

// The replicated calls of enemy groups, with how each argument travels.

GAME_CALL(RPCEnemyGroupAddMember, &EnemyGroup::local_addMember, wire::NeededRef<Enemy>);
// The four add-member calls name the same base method. A pointer to a virtual method dispatches on
// the object, so an override in the receiving group still runs.
GAME_CALL(RPCGroupDelayAddMember, &EnemyGroup::local_addMember, wire::NeededRef<Enemy>);
GAME_CALL(RPCGroupFirstNAddMember, &EnemyGroup::local_addMember, wire::NeededRef<Enemy>);
GAME_CALL(RPCGroupSpawnerAddMember, &EnemyGroup::local_addMember, wire::NeededRef<Enemy>);
GAME_CALL(RPCGroupDelayConstruct, &GroupDelay::local_constructGroup, wire::HalfDouble, wire::HalfDouble,
          wire::HalfDouble, wire::Packed, wire::Bit);
GAME_CALL(RPCGroupFirstNConstruct, &GroupFirstN::local_constructGroup, wire::Packed);
GAME_CALL(RPCGroupCountTriggerConstruct, &GroupCountTrigger::local_constructGroup, wire::Packed);
GAME_CALL(RPCGroupSpawnerConstruct, &GroupSpawner::local_constructGroup, wire::HalfDouble, wire::HalfDouble,
          wire::HalfDouble, wire::Packed, wire::Packed);
GAME_CALL(RPCGroupSpawnerSetRefill, &GroupSpawner::local_setRefill, wire::Packed, wire::Packed);
// Declared as a client call, unlike the others, because its body only shows a flash and plays a
// sound.
GAME_CLIENT_CALL(RPCGroupSpawnerSpawnEffect, &GroupSpawner::local_spawnEffect);
