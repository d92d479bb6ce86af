/*
 * Registers the replicated calls of the enemy groups that GroupCalls.h declares, and adds the
 * groups' own variants of calls that belong to their base classes. A call added to the header
 * needs its matching line here.
 */
#include "objects/GroupCalls.h"

#include "base/GameObjectCalls.h"
#include "objects/EnemyCalls.h"
#include "objects/EnemyGroupDamageStage.h"

VYR_REGISTER_HASHED(RPCEnemyGroupAddMember, RPC);
VYR_REGISTER_HASHED(RPCGroupDelayAddMember, RPC);
VYR_REGISTER_HASHED(RPCGroupFirstNAddMember, RPC);
VYR_REGISTER_HASHED(RPCGroupSpawnerAddMember, RPC);
VYR_REGISTER_HASHED(RPCGroupDelayConstruct, RPC);
VYR_REGISTER_HASHED(RPCGroupFirstNConstruct, RPC);
VYR_REGISTER_HASHED(RPCGroupCountTriggerConstruct, RPC);
VYR_REGISTER_HASHED(RPCGroupSpawnerConstruct, RPC);
VYR_REGISTER_HASHED(RPCGroupSpawnerSetRefill, RPC);
VYR_REGISTER_HASHED(RPCGroupSpawnerSpawnEffect, RPC);

// Each group's own classes for the game object and enemy bodies it overrides; the game sends the bases' calls.
GAME_REGISTER_OWN_CALL(RPCEnemyGroupSetIntangible, EnemyGroup, RPCSetIntangible);
GAME_REGISTER_OWN_CALL(RPCGroupDelaySetIntangible, GroupDelay, RPCSetIntangible);
GAME_REGISTER_OWN_CALL(RPCGroupFirstNSetIntangible, GroupFirstN, RPCSetIntangible);
GAME_REGISTER_OWN_CALL(RPCGroupSpawnerSetIntangible, GroupSpawner, RPCSetIntangible);
GAME_REGISTER_OWN_CALL(RPCGroupSpawnerVanish, GroupSpawner, RPCEnemyVanish);
GAME_REGISTER_OWN_CALL(RPCEnemyGroupDamageStageOnDamageTaken, EnemyGroupDamageStage, RPCEnemyOnDamageTaken);
