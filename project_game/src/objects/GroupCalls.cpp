#include "objects/GroupCalls.h"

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
