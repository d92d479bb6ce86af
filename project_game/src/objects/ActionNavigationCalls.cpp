/*
 * Registers the navigation calls declared in the matching header, each as a hashed RPC. The two
 * lists go together: a call added to the header needs its line here as well.
 */
#include "objects/ActionNavigationCalls.h"

VYR_REGISTER_HASHED(RPCNavAttackSetParameters, RPC);
VYR_REGISTER_HASHED(RPCNavFlyStraightSetParameters, RPC);
VYR_REGISTER_HASHED(RPCNavDelaySetParameters, RPC);
VYR_REGISTER_HASHED(RPCNavGlueToGridSetParameters, RPC);
VYR_REGISTER_HASHED(RPCNavFollowPathSetParameters, RPC);
VYR_REGISTER_HASHED(RPCNavFollowPathVariantSetSpacing, RPC);
VYR_REGISTER_HASHED(RPCNavFollowPathTurningSetParameters, RPC);
VYR_REGISTER_HASHED(RPCNavFollowPathTurningSetHalfTurn, RPC);
VYR_REGISTER_HASHED(RPCNavGlueToScenerySetParameters, RPC);
VYR_REGISTER_HASHED(RPCNavStaticJITSetParameters, RPC);
VYR_REGISTER_HASHED(RPCNavRotateSetParameters, RPC);
VYR_REGISTER_HASHED(RPCNavRotateSyncAngle, RPC);
VYR_REGISTER_HASHED(RPCNavFigureEightSetParameters, RPC);
