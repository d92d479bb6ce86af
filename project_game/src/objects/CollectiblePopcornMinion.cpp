/*
 * Makes a lesser popcorn by overwriting two inherited fields after the base constructor has run,
 * and registers a collect call of its own.
 */
#include "objects/CollectiblePopcornMinion.h"
#include "objects/CollectibleCalls.h"

VYR_REGISTER(CollectiblePopcornMinion, CollectiblePopcorn);
GAME_REGISTER_OWN_CALL(RPCCollectiblePopcornMinionCollect, CollectiblePopcornMinion, RPCCollectibleCollect);

CollectiblePopcornMinion::CollectiblePopcornMinion()
{
    bGivesFood = 0;
    points = 1;
}
