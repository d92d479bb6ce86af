/*
 * Ties the calls that Enemy invokes to the local_ bodies that carry them out. The wire kinds stand
 * in the order of the body's parameters, so a change to a signature has to be made here too.
 */
#pragma once
#include "objects/Collectible.h"
#include "objects/Enemy.h"
#include "base/ReplicatedCall.h"

// The replicated calls of enemies, with how each argument travels.

GAME_CALL(RPCEnemyConstruct, &Enemy::local_construct);
GAME_CALL(RPCEnemySetHealth, &Enemy::local_setHealth, wire::Packed, wire::Packed);
GAME_CALL(RPCEnemySetSecondary, &Enemy::local_setSecondary);
// The hit position travels without z, so a body cannot rely on z at a receiving peer.
GAME_CALL(RPCEnemyOnDamageTaken, &Enemy::local_onDamageTaken, wire::Ref<GameObject>, wire::XY, wire::Bit);
GAME_CALL(RPCEnemyOnZeroDamageTaken, &Enemy::local_onZeroDamageTaken, wire::Ref<GameObject>, wire::XY);
GAME_CALL(RPCEnemyOnDeath, &Enemy::local_onDeath, wire::Ref<GameObject>);
GAME_CALL(RPCEnemyVanish, &Enemy::local_vanish);
GAME_CALL(RPCEnemyAttack, &Enemy::local_attack, wire::XY, wire::Packed);
// The pick-up travels as a reference; Enemy::carry registers it before making this call.
GAME_CALL(RPCEnemyAddCarried, &Enemy::local_addCarried, wire::Ref<Collectible>);
GAME_CALL(RPCEnemyCreateKeyGlow, &Enemy::local_createKeyGlow);
