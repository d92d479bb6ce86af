#include "enemies/ScriptState.h"

#include "core/Packet.h"
#include "core/StateBase.h"
#include "base/ReplicatedArguments.h"

void carryScriptState(Packet& packet, StateBase& script)
{
    packet.doPackedInt(script.state);
    packet.doPackedInt(script.stateGoto);
    ReplicatedArguments::carryHalfDouble(packet, script.timeInState);
}
