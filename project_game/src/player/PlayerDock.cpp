/*
 * Carries a satellite beside the owner's ship and replicates which one is docked. `construct` and
 * `dock` are calls that end in their `local_` counterparts. A docked satellite is taken out of its
 * former parent, and from then on the dock's own `tick` and `render` drive it through the
 * `satellite` link.
 */
#include "player/PlayerDock.h"

#include "core/Packet.h"
#include "objects/FieldReplication.h"
#include "objects/ReplicatedArguments.h"
#include "objects/ReplicatedCall.h"
#include "objects/Satellite.h"
#include "player/PlayerObject.h"
#include "session/GameController.h"
#include "session/PlayerInfo.h"

GAME_CALL(RPCPlayerDockConstruct, &PlayerDock::local_construct, wire::Packed, wire::Ref<PlayerInfo>, wire::XY);
GAME_CALL(RPCPlayerDockDock, &PlayerDock::local_dock, wire::Ref<Satellite>);

VYR_REGISTER(PlayerDock, Renderable);
VYR_REGISTER_HASHED(RPCPlayerDockConstruct, RPC);
VYR_REGISTER_HASHED(RPCPlayerDockDock, RPC);

void PlayerDock::construct(int32_t newKind, PlayerInfo* newOwner, const V3& newOffset)
{
    RPCPlayerDockConstruct(this, newKind, newOwner, newOffset).invoke();
}

void PlayerDock::dock(Satellite* newSatellite) { RPCPlayerDockDock(this, newSatellite).invoke(); }

void PlayerDock::local_construct(int32_t newKind, PlayerInfo* newOwner, const V3& newOffset)
{
    kind = newKind;
    owner.set(newOwner);
    offset = newOffset;
}

PlayerInfo* PlayerDock::getOwner() const { return static_cast<PlayerInfo*>(owner.get()); }
Satellite* PlayerDock::getSatellite() const { return static_cast<Satellite*>(satellite.get()); }

void PlayerDock::local_dock(Satellite* newSatellite)
{
    // The old satellite is released into the world's group before the link is overwritten, so it
    // goes on being held there.
    if (Satellite* old = getSatellite()) {
        old->install(nullptr);
        GC->satelliteGroup->addChild(old);
    }
    satellite.set(newSatellite);
    if (!newSatellite) {
        return;
    }
    // The satellite must leave its parent first, or it would be ticked and drawn both there and by
    // the dock.
    if (newSatellite->parent) {
        newSatellite->getParent()->removeChild(newSatellite);
    }
    newSatellite->install(this);
    // The bonus is given at every docking, and a dock without an owner gives none.
    if (PlayerInfo* player = getOwner()) {
        player->giveBonus(PlayerInfo::BONUS_SATELLITE, newSatellite->type);
    }
}

void PlayerDock::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    PlayerInfo* player = getOwner();
    PlayerObject* ship = player ? player->getShip() : nullptr;
    // With no owner or no ship the dock stays where it last was, and its satellite still ticks.
    if (ship) {
        setPosition(ship->position + offset.rotateZ(GC->starfieldDirection.value));
    }
    Satellite* docked = getSatellite();
    if (!docked) {
        return;
    }
    docked->tick(time, dt);
    // Tested right after the satellite's tick, so one that ended during it is not drawn again. The
    // link is cleared before `destroy`, so the dock does not point at a destroyed object.
    if (docked->bPendingDelete) {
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
    // The order of these fields is the wire format, so both ends must keep it.
    packet.doPackedInt(kind);
    carryLink(packet, owner, &PlayerInfo::classRecord);
    ReplicatedArguments::carryPlanar(packet, offset, ReplicatedArguments::Rounding::toWire);
    carryLink(packet, satellite, &Satellite::classRecord);
}
