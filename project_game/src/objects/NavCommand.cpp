/*
 * Gives navigation commands their shared state: a pose relative to an optional formation, an
 * influence that can grow to 1 and an optional time limit. Changes arrive through replicated
 * calls; tick then runs the derived apply and updates the formation copy, influence and elapsed
 * time. That copy lets the pose outlast the formation it was attached to.
 */
#include "objects/NavCommand.h"

#include <algorithm>

#include "core/InterpolatedValue.h"
#include "media/Renderable.h"
#include "objects/NavigationCalls.h"
#include "objects/NavigationHost.h"
#include "objects/Navigator.h"

VYR_REGISTER(NavCommand, VyrBase);

namespace {
// The angle of the formation's own navigator (0 when it has none).
float navigatorAngleOf(Renderable* formation)
{
    const auto* host = dynamic_cast<NavigationHost*>(formation);
    const Navigator* navigator = host ? host->getNavigator() : nullptr;
    return navigator ? navigator->angle : 0;
}
}

NavCommand::NavCommand() = default;

void NavCommand::apply(double, double) {}

void NavCommand::start(const V3& point, float startAngle, Renderable* formation)
{
    RPCNavCommandStart(this, point, startAngle, formation).invoke();
}

void NavCommand::local_start(const V3&, float, Renderable*) {}

void NavCommand::setNavigator(Navigator* owner) { RPCNavCommandSetNavigator(this, owner).invoke(); }

void NavCommand::local_setNavigator(Navigator* owner) { navigator = owner; }

void NavCommand::rearm() { RPCNavCommandRearm(this).invoke(); }

void NavCommand::local_rearm()
{
    elapsed = 0;
    bDone = false;
    bStartPending = true;
    // Hold starts at full influence because tick does not raise it; other curves start at 0 and
    // grow.
    influence = influenceInterpolation != InterpolationCurve::Hold ? 0.0f : 1.0f;
}

void NavCommand::setDuration(double seconds) { RPCNavCommandSetDuration(this, seconds).invoke(); }

void NavCommand::local_setDuration(double seconds) { duration = seconds; }

void NavCommand::setInfluence(InterpolationCurve type, float rate)
{
    RPCNavCommandSetInfluence(this, static_cast<int32_t>(type), rate).invoke();
}

void NavCommand::local_setInfluence(int32_t type, float rate)
{
    influenceInterpolation = static_cast<InterpolationCurve>(type);
    influenceRate = rate;
    influence = 0;
}

void NavCommand::setAttachedFormation(Renderable* formation)
{
    RPCNavCommandSetAttachedFormation(this, formation).invoke();
}

void NavCommand::local_setAttachedFormation(Renderable* formation)
{
    attachedFormation.set(formation);
    // Detaching with null also drops the stored transform, so the position then counts as it
    // stands. A formation that merely disappears leaves the flag set and its last transform in
    // use.
    bHasFormationTransform = formation != nullptr;
    if (formation) {
        copyFormation(formation);
    }
}

void NavCommand::copyFormation(Renderable* formation)
{
    formationTransform = formation->xform;
    formationAngle = navigatorAngleOf(formation);
}

Renderable* NavCommand::formation() const { return static_cast<Renderable*>(attachedFormation.get()); }

V3 NavCommand::getPosition() const
{
    // The live formation comes first, then its last copy, then the bare position. getAngle follows
    // the same order, so position and angle stay in the same frame.
    if (Renderable* f = formation()) {
        return f->local2world(position);
    }
    return bHasFormationTransform ? formationTransform.transformCoord(position) : position;
}

float NavCommand::getAngle() const
{
    if (Renderable* f = formation()) {
        return navigatorAngleOf(f) + angle;
    }
    return bHasFormationTransform ? formationAngle + angle : angle;
}

void NavCommand::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    // Checked before apply, so a command without its path finishes without running the derived
    // movement.
    if (lacksItsPath()) {
        bDone = true;
        return;
    }
    apply(time, dt);
    // Refreshed every tick because the formation may be gone by the next one. It also sets the
    // flag on a peer that got the formation through netReplicate, which does not carry the flag.
    if (Renderable* f = formation()) {
        bHasFormationTransform = true;
        copyFormation(f);
    }
    if (influenceInterpolation != InterpolationCurve::Hold) {
        // The rate is per second: at 0.5 the influence goes from 0 to 1 in two seconds and stays
        // there.
        influence = std::min(1.0f, influence + static_cast<float>(influenceRate * dt));
    }
    // A negative duration means no time limit. Zero finishes on the first tick, after apply has
    // run once.
    if (duration >= 0) {
        elapsed += dt;
        if (elapsed >= duration) {
            bDone = true;
        }
    }
}

void NavCommand::netReplicate(Packet& packet)
{
    VyrBase::netReplicate(packet);
    ReplicatedArguments::carryPlanar(packet, position);
    packet.doFloat16(angle);
    VyrBase* formationObject = formation();
    packet.doPointer2(formationObject, &Renderable::classRecord);
    VyrBase* owner = navigator;
    packet.doPointer2(owner, &Navigator::classRecord);
    InterpolatedValue::replicateCurve(packet, influenceInterpolation);
    packet.doFloat16(influenceRate);
    packet.doFloat16(influence);
    ReplicatedArguments::carryHalfDouble(packet, duration);
    ReplicatedArguments::carryHalfDouble(packet, elapsed);
    // Both pointers are read into locals and stored only when the whole packet was read without
    // failure, so a bad packet leaves the existing links alone.
    if (!packet.bWriting && !packet.failed()) {
        attachedFormation.set(formationObject);
        navigator = static_cast<Navigator*>(owner);
    }
}
