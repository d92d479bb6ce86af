/*
 * Places a dock beside its owner's ship, finds which loose satellite it may take, and carries the
 * docked one. lightFor decides over all docks of a ship at once: it picks one satellite and one
 * dock, shows the result, and lets the server call dock. That replicated call runs local_dock,
 * which moves the satellite out of the world's group and into the dock's link. From then on the
 * dock's own tick and render drive the satellite.
 */
#include "objects/PlayerDock.h"

#include "core/ObjectPacket.h"
#include "base/EffectSupport.h"
#include "media/Texture.h"
#include "net/ServerOnlyScope.h"
#include "base/FieldReplication.h"
#include "base/ReplicatedArguments.h"
#include "objects/Satellite.h"
#include "objects/PlayerDockCalls.h"
#include "base/PlayerShip.h"
#include "base/SessionWorld.h"
#include "base/PlayerInfo.h"

VYR_REGISTER(PlayerDock, Renderable);

namespace {

// A selected dock spins at this many radians per second.
constexpr float kSpinRate = 2.0f;

} // namespace

PlayerDock::PlayerDock() : sheet(findSheet(u"dock"))
{
    // Matches the initial dockState, since show, which keeps the two in step, has not run yet.
    bHidden = true;
}

void PlayerDock::construct(int32_t newKind, PlayerInfo* newOwner, PlayerDock* newPartner, const V3& newOffset)
{
    RPCPlayerDockConstruct(this, newKind, newOwner, newPartner, newOffset).invoke();
}

void PlayerDock::dock(Satellite* newSatellite) { RPCPlayerDockDock(this, newSatellite).invoke(); }
void PlayerDock::setLocked(bool flag) { RPCPlayerDockSetLocked(this, flag).invoke(); }

void PlayerDock::local_construct(int32_t newKind, PlayerInfo* newOwner, PlayerDock* newPartner, const V3& newOffset)
{
    kind = newKind;
    owner.set(newOwner);
    partner.set(newPartner);
    offset = newOffset;
}

void PlayerDock::local_setLocked(bool flag) { locked = flag; }

PlayerInfo* PlayerDock::getOwner() const { return static_cast<PlayerInfo*>(owner.get()); }
Satellite* PlayerDock::getSatellite() const { return static_cast<Satellite*>(satellite.get()); }

// Docks without asking canTake, so the caller decides whether the satellite fits. An earlier
// satellite is released first and goes back to the loose group, where lightFor can find it again;
// a null argument stops after that release.
void PlayerDock::local_dock(Satellite* newSatellite)
{
    if (Satellite* old = getSatellite()) {
        old->install(nullptr);
        SessionWorld::current()->satelliteGroup->addChild(old);
    }
    satellite.set(newSatellite);
    if (!newSatellite) {
        return;
    }
    // A docked satellite must leave its group, because the dock ticks and draws it; staying there
    // would have it handled twice.
    if (newSatellite->parent) {
        newSatellite->getParent()->removeChild(newSatellite);
    }
    newSatellite->install(this);
    if (PlayerInfo* player = getOwner()) {
        player->giveBonus(PlayerInfo::BONUS_SATELLITE, newSatellite->type);
    }
}

// With a partner set, an empty partner refuses every satellite here, even one of the right kind;
// once the partner is filled, this dock opens.
bool PlayerDock::canTake(const Satellite& candidate) const
{
    const auto* waitFor = static_cast<const PlayerDock*>(partner.get());
    return !locked && !getSatellite() && kind == candidate.kind && (!waitFor || waitFor->getSatellite());
}

void PlayerDock::show(State newState)
{
    dockState = newState;
    bHidden = newState == STATE_HIDDEN;
    if (newState != STATE_HIDDEN) {
        // Frame 1 of the sheet is the selected look and frame 0 the merely lit one. A hidden dock
        // keeps its last skin.
        setSkin(sheetFrameAt(sheet, newState == STATE_SELECTED ? 1.0f : 0.0f));
    }
}

void PlayerDock::lightFor(const ObjectLink& docks, bool shipAlive)
{
    const auto eachDock = [&docks](auto visit) { PlayerShip::forEachPart<PlayerDock>(docks, visit); };
    // Hiding everything first means that each early return below leaves no dock lit from the call
    // before.
    eachDock([](PlayerDock& d) { d.show(STATE_HIDDEN); });
    if (!shipAlive || !SessionWorld::current()) {
        return;
    }
    // The loose satellite nearest to a dock that can take it, and that dock.
    Satellite* chosen = nullptr;
    PlayerDock* nearest = nullptr;
    // Starting from the reach makes it the limit as well as the first best. The comparison is
    // strict: a gap of (90, 120, 0) gives 8100 + 14400 = 22500 and is refused, while (90, 119, 0)
    // gives 22261 and is taken.
    float best = kReachSquared;
    for (BasicLink* child = SessionWorld::current()->satelliteGroup->firstChild; child; child = child->next) {
        auto* loose = dynamic_cast<Satellite*>(child);
        if (!loose || loose->bPendingDelete) {
            continue;
        }
        eachDock([&](PlayerDock& d) {
            const V3 gap = d.position - loose->position;
            const float distance = gap.x * gap.x + gap.y * gap.y + gap.z * gap.z;
            if (d.canTake(*loose) && distance < best) {
                best = distance;
                chosen = loose;
                nearest = &d;
            }
        });
    }
    if (!chosen) {
        return;
    }
    // Distance no longer matters here: every dock that can take the chosen satellite lights up,
    // even one beyond the reach.
    eachDock([&](PlayerDock& d) {
        if (d.canTake(*chosen)) {
            d.show(&d == nearest ? STATE_SELECTED : STATE_LIT);
        }
    });
    // Docking comes after the lighting because a filled dock fails canTake. nearest is set
    // together with chosen, so it is not null here.
    ServerOnlyScope scope;
    if (!scope.skip && nearest->isPointInsideCollisionBounds(chosen->position)) {
        nearest->dock(chosen);
    }
}

void PlayerDock::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    PlayerInfo* player = getOwner();
    PlayerShip* ship = player ? player->getShip() : nullptr;
    if (ship) {
        // The offset turns with the starfield, so the dock keeps its place relative to the
        // direction of flight. Without a ship the dock stays where it was.
        position = ship->getTarget() + offset.rotateZ(SessionWorld::current()->starfieldDirection.value);
        onXformChanged();
    }
    if (dockState == STATE_SELECTED) {
        rotation.z += kSpinRate * static_cast<float>(dt);
        onXformChanged();
    }
    Satellite* docked = getSatellite();
    if (!docked) {
        return;
    }
    // Ticked after the dock has moved, since a riding satellite reads the dock's position as its
    // target in this same tick.
    docked->tick(time, dt);
    if (docked->bPendingDelete) {
        // The link is cleared before the satellite is destroyed, so the dock does not go on
        // pointing at it.
        satellite.set(nullptr);
        docked->destroy();
    }
}

void PlayerDock::render()
{
    Renderable::render();
    if (Satellite* docked = getSatellite()) {
        docked->render();
    }
}

void PlayerDock::netReplicate(Packet& packet)
{
    Renderable::netReplicate(packet);
    packet.doPackedInt(kind);
    carryLink(packet, owner, &PlayerInfo::classRecord);
    carryLink(packet, partner, &PlayerDock::classRecord);
    ReplicatedArguments::carryPlanar(packet, offset);
    carryLink(packet, satellite, &Satellite::classRecord);
    packet.doPackedInt(dockState);
    packet.doBool(locked);
}

std::function<void()> PlayerDock::serializeSavedGame(int32_t, ObjectPacket& packet)
{
    packet.doObjectRef(this);
    VyrBase* docked = satellite.get();
    packet.doPointer2(docked, &Satellite::classRecord);
    if (packet.bWriting || packet.failed()) {
        return {};
    }
    // Docking waits until the caller runs the returned function. It holds plain pointers to the
    // dock and the satellite, so both must still exist then; a null satellite empties the dock.
    return [this, docked] { local_dock(static_cast<Satellite*>(docked)); };
}
