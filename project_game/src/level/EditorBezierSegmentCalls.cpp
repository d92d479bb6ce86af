/*
 * Registers the segment's connect call as an RPC class.
 */
#include "level/EditorBezierSegmentCalls.h"

VYR_REGISTER_HASHED(RPCEditorBezierSegmentConnect, RPC);
