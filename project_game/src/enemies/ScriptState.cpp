/*
 * Helpers shared by enemies whose scripts run on every peer: one carries the script's place in a
 * packet, one tells when its flight is over, and one leaves the start of an attack to the server.
 */
#include "enemies/ScriptState.h"

#include "base/ReplicatedArguments.h"
#include "core/Packet.h"
#include "core/StateBase.h"
#include "net/ServerOnlyScope.h"
#include "objects/Enemy.h"
#include "objects/Navigator.h"

void carryScriptState(Packet& packet, StateBase& script)
{
    // The order of these three values is the packet's layout.
    packet.doPackedInt(script.state);
    packet.doPackedInt(script.stateGoto);
    ReplicatedArguments::carryHalfDouble(packet, script.timeInState);
}

bool hasNoMoveLeft(const Navigator* navigator)
{
    return !navigator || (navigator->activeCommand() == nullptr && navigator->firstChild == nullptr);
}

void attackFromServer(Enemy& enemy, int32_t kind)
{
    ServerOnlyScope scope;
    if (!scope.skip) {
        enemy.attack(enemy.position, kind);
    }
}
