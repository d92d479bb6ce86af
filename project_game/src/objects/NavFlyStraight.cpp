/*
 * Advances the pose by velocity times the tick length and, when asked to, has the server remove an
 * object that has flown out. The velocity must be set before local_start, which takes the heading
 * from it once; a later change alters the motion but not the heading.
 */
#include "objects/NavFlyStraight.h"

#include <cmath>

#include "core/Packet.h"
#include "net/ServerOnlyScope.h"
#include "objects/ActionNavigationCalls.h"
#include "base/GameObject.h"
#include "objects/NavHostRemoval.h"
#include "base/VisibilityRefresh.h"
#include "base/SessionWorld.h"

VYR_REGISTER(NavFlyStraight, NavCommand);

void NavFlyStraight::setParameters(const V3& newVelocity, bool removeOutside)
{
    RPCNavFlyStraightSetParameters(this, newVelocity, removeOutside).invoke();
}

void NavFlyStraight::local_setParameters(const V3& newVelocity, bool removeOutside)
{
    velocity = newVelocity;
    bRemoveOutside = removeOutside;
}

void NavFlyStraight::local_start(const V3& point, float, Renderable*)
{
    position = point;
    angle = std::atan2(velocity.y, velocity.x);
}

void NavFlyStraight::apply(double, double dt)
{
    position = position + velocity * static_cast<float>(dt);
    if (!bRemoveOutside) {
        return;
    }
    ServerOnlyScope scope;
    GameObject* host = navigatedObject(*this);
    // Every peer has moved the pose by now; only the removal is confined to the server. An object
    // still in view is kept even beyond the play area.
    if (scope.skip || !host || isVisibleUnlessHidden(*host)) {
        return;
    }
    if (isLeavingPlayArea()) {
        removeNavigatedObject(*this);
    }
}

bool NavFlyStraight::isLeavingPlayArea() const
{
    const SessionWorld* world = SessionWorld::current();
    if (!world) {
        return false;
    }
    const WorldRect& area = world->playRect;
    // Being outside is not enough: with the right edge at 800, x 810 and velocity.x -50 the object
    // is coming in and stays, while velocity.x 0 counts as leaving, since it would never return on
    // that axis.
    return (position.x > area.right && velocity.x >= 0) || (position.x < area.left && velocity.x <= 0) ||
           (position.y > area.top && velocity.y >= 0) || (position.y < area.bottom && velocity.y <= 0);
}

void NavFlyStraight::netReplicate(Packet& packet)
{
    NavCommand::netReplicate(packet);
    ReplicatedArguments::carryPlanar(packet, velocity);
    packet.doBool(bRemoveOutside);
}
