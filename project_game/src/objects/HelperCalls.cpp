/*
 * Registers the replicated calls of the path and grid helpers, one line for each call declared in
 * HelperCalls.h. The bodies are the local_ methods of HelperPath and HelperGrid, and a new call
 * needs both its declaration there and its line here.
 */
#include "objects/HelperCalls.h"

VYR_REGISTER_HASHED(RPCHelperPathSetMotion, RPC);
VYR_REGISTER_HASHED(RPCHelperPathSetLooping, RPC);
VYR_REGISTER_HASHED(RPCHelperPathAddPoint, RPC);
VYR_REGISTER_HASHED(RPCHelperPathClosePath, RPC);
VYR_REGISTER_HASHED(RPCHelperGridApplySettings, RPC);
VYR_REGISTER_HASHED(RPCHelperGridBindLifetimeTo, RPC);
VYR_REGISTER_HASHED(RPCHelperGridSetGridSize, RPC);
VYR_REGISTER_HASHED(RPCHelperGridSetHeadingOptions, RPC);
VYR_REGISTER_HASHED(RPCHelperGridSetRadialGrid, RPC);
VYR_REGISTER_HASHED(RPCHelperGridSetPostEffectWave, RPC);
VYR_REGISTER_HASHED(RPCHelperGridSetPostEffectRipple, RPC);
VYR_REGISTER_HASHED(RPCHelperGridSetThicknessOffCenter, RPC);
VYR_REGISTER_HASHED(RPCHelperGridSetThicknessBulge, RPC);
VYR_REGISTER_HASHED(RPCHelperGridSetDeformBezierAlignment, RPC);
VYR_REGISTER_HASHED(RPCHelperGridRebuildMesh, RPC);
