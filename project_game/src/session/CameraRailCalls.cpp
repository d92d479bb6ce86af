/*
 * Registers the camera rail's three replicated calls under hashed registrations.
 */
#include "session/CameraRailCalls.h"

VYR_REGISTER_HASHED(RPCCameraRailSetSegment, RPC);
VYR_REGISTER_HASHED(RPCCameraRailPositionForWave, RPC);
VYR_REGISTER_HASHED(RPCCameraRailRearmTriggers, RPC);
