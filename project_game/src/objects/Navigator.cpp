/*
 * Advances a queue of commands and turns their poses into the navigator's own position, heading
 * and angle. On each tick the server part retires a finished command and starts the next, then
 * every peer ticks the previous and active commands and blends them. A command passes from the
 * child list to retired, and from there is destroyed or queued again, as loopMode decides. The
 * public methods wrap replicated calls around the local_ bodies, which change the state.
 */
#include "objects/Navigator.h"

#include <cmath>
#include <memory>

#include "base/GameObject.h"
#include "base/ObjectRegistration.h"
#include "base/RegistrationLabel.h"
#include "core/Packet.h"
#include "net/ServerOnlyScope.h"
#include "objects/NavCommand.h"
#include "objects/NavStatic.h"
#include "objects/NavigationCalls.h"

VYR_REGISTER(Navigator, VyrBase);

Navigator::Navigator() = default;

// The cast is unchecked, so only a NavCommand may ever be linked or queued here.
NavCommand* Navigator::activeCommand() const { return static_cast<NavCommand*>(active.get()); }

// retired holds at most one command: the old one is taken out before another is added.
NavCommand* Navigator::previousCommand() const { return static_cast<NavCommand*>(retired.firstChild); }

void Navigator::setHost(GameObject* newHost) { RPCNavigatorSetHost(this, newHost).invoke(); }

void Navigator::local_setHost(GameObject* newHost) { host = newHost; }

void Navigator::jumpTo(const V3& point, float startAngle, Renderable* formation)
{
    RPCNavigatorJumpTo(this, point, startAngle, formation).invoke();
}

void Navigator::local_jumpTo(const V3& point, float startAngle, Renderable* formation)
{
    // Registered first: without a role that takes new objects the jump fails on that check, naming the jump.
    const RegistrationLabel label(VYR_SITE);
    NavStatic* hold = newHold();
    // The clear must come before setPreviousCommand, since it destroys whatever is the previous
    // command at that time.
    clear();
    placeHold(*hold, point, startAngle);
    hold->setAttachedFormation(formation);
    setPreviousCommand(hold);
}

void Navigator::startFrom(const V3& point, float startAngle)
{
    // Unlike a jump, this leaves the queue alone; the old previous command is retired by the loop
    // rules.
    NavStatic* hold = newHold();
    placeHold(*hold, point, startAngle);
    setPreviousCommand(hold);
}

void Navigator::placeHold(NavStatic& hold, const V3& point, float startAngle)
{
    hold.setParameters(point, startAngle);
    hold.local_netPostReplicate();
    hold.local_netPostReplicateLate();
}

NavStatic* Navigator::newHold()
{
    // The unique_ptr frees the hold if registration throws; afterwards the caller owns it.
    auto hold = std::make_unique<NavStatic>();
    registerNewObject(hold.get());
    return hold.release();
}

void Navigator::setLoopMode(int32_t mode) { RPCNavigatorSetLoopMode(this, mode).invoke(); }

void Navigator::local_setLoopMode(int32_t mode) { loopMode = mode; }

void Navigator::setOrientation(int32_t mode) { RPCNavigatorSetOrientation(this, mode).invoke(); }

void Navigator::local_setOrientation(int32_t mode) { orientation = mode; }

void Navigator::appendCommand(NavCommand* command) { RPCNavigatorAppendCommand(this, command).invoke(); }

void Navigator::local_appendCommand(NavCommand* command)
{
    local_addChild(command);
    // If the child list did not take the command, it gets neither this navigator nor a rearm.
    if (command->getParent() != this) {
        return;
    }
    command->setNavigator(this);
    command->rearm();
}

void Navigator::setActiveCommand(NavCommand* command) { RPCNavigatorSetActiveCommand(this, command).invoke(); }

void Navigator::local_setActiveCommand(NavCommand* command) { active.set(command); }

void Navigator::setPreviousCommand(NavCommand* command) { RPCNavigatorSetPreviousCommand(this, command).invoke(); }

void Navigator::local_setPreviousCommand(NavCommand* command)
{
    // A command that still has a parent is ignored, so it must be detached from the queue before
    // it is passed in.
    if (command && command->getParent()) {
        return;
    }
    if (NavCommand* previous = previousCommand()) {
        retired.removeChild(previous);
        // With loopMode 2, the next command to retire is destroyed and loopMode drops to 1; from
        // then on each retired one goes to the end of the queue.
        if (loopMode == 1) {
            appendCommand(previous);
        } else {
            previous->destroy();
            if (loopMode != 0) {
                --loopMode;
            }
        }
    }
    // The next blend must restart from the new pair of headings.
    bResetAngleBlend = true;
    if (command) {
        retired.addChild(command);
    }
}

void Navigator::clear() { RPCNavigatorClear(this).invoke(); }

void Navigator::local_clear()
{
    local_deleteChildren();
    // The previous command is destroyed here directly, so even a looping navigator does not queue
    // it again.
    if (NavCommand* previous = previousCommand()) {
        retired.removeChild(previous);
        previous->destroy();
    }
    active.set(nullptr);
}

void Navigator::tick(double time, double dt)
{
    tickState(time, dt);
    {
        // The scope covers only the queue, so that follow and the angle are worked out on clients
        // too.
        ServerOnlyScope scope;
        if (!scope.skip) {
            runQueue();
        }
    }
    follow(time, dt);
    angle = orientedAngle();
}

void Navigator::runQueue()
{
    NavCommand* current = activeCommand();
    if (current && current->bDone) {
        // Detached first, because local_setPreviousCommand refuses a command that has a parent.
        local_removeChild(current);
        setPreviousCommand(current);
        if (!firstChild && loopMode != 0) {
            // Nothing is left to run, so the command just finished is retired at once. With
            // loopMode 1 this queues it again, which lets a queue of one command repeat.
            setPreviousCommand(nullptr);
        }
    }
    auto* first = static_cast<NavCommand*>(firstChild);
    // setActiveCommand is a replicated call, so it is made only when the head of the queue has
    // changed.
    if (activeCommand() != first) {
        setActiveCommand(first);
    }
    current = activeCommand();
    if (!current || !current->bStartPending) {
        return;
    }
    if (NavCommand* previous = previousCommand()) {
        // The pose is the previous command's raw fields, passed along with its formation, whereas
        // follow reads getPosition and getAngle.
        current->start(previous->position, previous->angle, previous->formation());
    } else {
        // With no previous command, the new one starts from where the navigator stands.
        current->start(position, heading, nullptr);
    }
    current->bStartPending = false;
}

void Navigator::follow(double time, double dt)
{
    // The previous command sets the pose first: it is the base of the blend, and the whole result
    // when no command is active.
    if (NavCommand* previous = previousCommand()) {
        previous->tick(time, dt);
        position = previous->getPosition();
        heading = previous->getAngle();
    }
    NavCommand* current = activeCommand();
    if (!current) {
        return;
    }
    current->tick(time, dt);
    // Blending needs both a curve other than Hold and a previous command; otherwise the active
    // command alone gives the pose. With a Linear curve and influence 0.25, x values of 0 and 100
    // blend to 25.
    if (current->influenceInterpolation != InterpolationCurve::Hold && previousCommand()) {
        position = V3::interpolate(position, current->getPosition(), current->influence,
                                   current->influenceInterpolation);
        angleBlend.type = current->influenceInterpolation;
        angleBlend.set(heading, current->getAngle(), bResetAngleBlend);
        heading = angleBlend.get(current->influence);
    } else {
        position = current->getPosition();
        heading = current->getAngle();
    }
    // Not reached without an active command, so a requested reset waits for the next one.
    bResetAngleBlend = false;
}

float Navigator::orientedAngle() const
{
    switch (orientation) {
    case ORIENT_NONE: return 0;
    // The tilt follows the horizontal part of the heading: heading 0 gives -0.5 radians, straight
    // up or down about 0, and the opposite direction 0.5.
    case ORIENT_TILT_HALF: return -0.5f * std::cos(heading);
    case ORIENT_TILT_QUARTER: return -0.25f * std::cos(heading);
    case ORIENT_TILT_EIGHTH: return -0.125f * std::cos(heading);
    case ORIENT_TILT_SIXTEENTH: return -0.0625f * std::cos(heading);
    case ORIENT_HEADING:
    case ORIENT_HEADING_KEEP_GROUP: return heading;
    case ORIENT_BACKWARDS: return heading + 3.14159265f;
    // An unknown mode leaves the angle as it was.
    default: return angle;
    }
}

void Navigator::render()
{
    if (NavCommand* current = activeCommand()) {
        current->render();
    }
}

void Navigator::keepPrevious(NavCommand* command)
{
    NavCommand* previous = previousCommand();
    // The same command stays in place, so a repeated state does not detach and adopt it again.
    if (command == previous) {
        return;
    }
    if (previous) {
        // The old command is only detached, not destroyed or queued again: loopMode plays no part
        // when a state is read.
        retired.removeChild(previous);
    }
    if (command && retired.canAdopt(command)) {
        retired.addChild(command);
    }
}

void Navigator::netReplicate(Packet& packet)
{
    VyrBase::netReplicate(packet);
    // The pointers go through locals, so the host and both command links change only after a
    // complete, successful read.
    VyrBase* newHost = host;
    packet.doPointer2(newHost, &GameObject::classRecord);
    angleBlend.netReplicate(packet);
    VyrBase* previous = previousCommand();
    packet.doPointer2(previous, &NavCommand::classRecord);
    VyrBase* current = activeCommand();
    packet.doPointer2(current, &NavCommand::classRecord);
    wire::LoopMode::carry(packet, loopMode);
    wire::Orientation::carry(packet, orientation);
    if (!packet.bWriting && !packet.failed()) {
        host = static_cast<GameObject*>(newHost);
        keepPrevious(static_cast<NavCommand*>(previous));
        active.set(current);
    }
}
