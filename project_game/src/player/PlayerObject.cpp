#include "player/PlayerObject.h"

#include <algorithm>

#include "core/Packet.h"
#include "net/NetRole.h"
#include "objects/CollisionCircle.h"
#include "objects/ObjectRegistration.h"
#include "objects/ReplicatedCall.h"
#include "objects/FieldReplication.h"
#include "objects/Weapon.h"
#include "session/GameController.h"
#include "session/PlayerInfo.h"

GAME_CALL(RPCPlayerObjectConstruct, &PlayerObject::local_construct, wire::Ref<PlayerInfo>);
GAME_CALL(RPCPlayerObjectSetHeatReserve, &PlayerObject::local_setHeatReserve, wire::Half);
GAME_CALL(RPCPlayerObjectSetOverheated, &PlayerObject::local_setOverheated, wire::Bit);
GAME_CALL(RPCPlayerObjectInstallWeapon, &PlayerObject::local_installWeapon, wire::PackedIn<0, Weapon::NONE - 1>,
          wire::Packed);

VYR_REGISTER(PlayerObject, GameObject);
VYR_REGISTER_HASHED(RPCPlayerObjectConstruct, RPC);
VYR_REGISTER_HASHED(RPCPlayerObjectSetHeatReserve, RPC);
VYR_REGISTER_HASHED(RPCPlayerObjectSetOverheated, RPC);
VYR_REGISTER_HASHED(RPCPlayerObjectInstallWeapon, RPC);

void PlayerObject::construct(PlayerInfo* owner) { RPCPlayerObjectConstruct(this, owner).invoke(); }
void PlayerObject::setHeatReserve(float value) { RPCPlayerObjectSetHeatReserve(this, value).invoke(); }
void PlayerObject::setOverheated(bool flag) { RPCPlayerObjectSetOverheated(this, flag).invoke(); }
void PlayerObject::installWeapon(int32_t type, int32_t level) { RPCPlayerObjectInstallWeapon(this, type, level).invoke(); }

void PlayerObject::local_construct(PlayerInfo* owner)
{
    setPlayerOwner(owner);
    owner->ship.set(this);
    addCollisionCircle(V3(), kCollectorRadius)->setCollectsPickups(true);
}

void PlayerObject::local_setHeatReserve(float value)
{
    heatReserve = static_cast<int32_t>(std::clamp(value, 0.0f, 1.0f) * kFullReserve);
}

void PlayerObject::local_setOverheated(bool flag) { overheated = flag ? 1 : 0; }

void PlayerObject::local_installWeapon(int32_t type, int32_t level)
{
    // Game types 0 and 1 are the games played at one machine.
    if (THEROLE->gameType <= 1 && Weapon::minimumLevel() > 0) {
        level = std::max(level, Weapon::minimumLevel());
    }
    if (weapon) {
        weapon->destroy();
        weapon = nullptr;
    }
    weapon = Weapon::createByType(type);
    registerNewObject(weapon);
    weapon->install(getPlayerOwner());
    weapon->local_netPostReplicate();
    weapon->local_netPostReplicateLate();
    weapon->setPowerLevel(level);
    local_addChild(weapon);
    setHeatReserve(1.0f);
}

void PlayerObject::tick(double time, double dt)
{
    setHeading(GC->starfieldDirection.value);
    GameObject::tick(time, dt);
}

void PlayerObject::netReplicate(Packet& packet)
{
    GameObject::netReplicate(packet);
    carryState(packet, *this);
    VyrBase* installed = weapon;
    packet.doPointer2(installed, &Weapon::classRecord);
    weapon = static_cast<Weapon*>(installed);
    packet.doPackedInt(heatReserve);
    packet.doPackedInt(overheated);
}

void PlayerObject::netPostReplicate() { listCollisionCircles(GC->playerCircles); }
