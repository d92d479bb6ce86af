#include "objects/CollectibleGravityBounceCalls.h"

VYR_REGISTER_HASHED(RPCCollectibleSetMotion, RPC);
