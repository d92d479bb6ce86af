/*
 * Turns the start of a navigation command into a single attack. local_start stores the pose on any
 * peer that runs it, but the enemy is told to attack on the server only. The attack type is read
 * at that moment, so it must be set beforehand.
 */
#include "objects/NavAttack.h"

#include "core/Packet.h"
#include "net/ServerOnlyScope.h"
#include "objects/ActionNavigationCalls.h"
#include "objects/Enemy.h"
#include "objects/Navigator.h"

VYR_REGISTER(NavAttack, NavCommand);

void NavAttack::setParameters(int32_t type) { RPCNavAttackSetParameters(this, type).invoke(); }

void NavAttack::local_setParameters(int32_t type) { attackType = type; }

void NavAttack::local_start(const V3& point, float startAngle, Renderable*)
{
    position = point;
    angle = startAngle;
    ServerOnlyScope scope;
    auto* enemy = navigator ? dynamic_cast<Enemy*>(navigator->host.get()) : nullptr;
    if (!scope.skip && enemy) {
        enemy->attack(point, attackType);
    }
}

void NavAttack::netReplicate(Packet& packet)
{
    NavCommand::netReplicate(packet);
    packet.doPackedInt(attackType);
}
