#include "objects/AddonPanShield.h"

#include <cmath>

#include "core/InterpolatedValue.h"
#include "core/Packet.h"
#include "core/RandomSeed.h"
#include "effects/EffectSupport.h"
#include "media/Texture.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/AddonCalls.h"
#include "session/GameController.h"
#include "session/PlayerInfo.h"

VYR_REGISTER(AddonPanShield, Addon);

namespace {
const V3 kCircleOffset(-14, 0, 0);
}

AddonPanShield::AddonPanShield()
    : animation(findSheet(u"fryingPan")), animPhase(static_cast<float>(nextRandom()) / 65536.0f)
{
    setSkin(sheetFrameAt(animation, 0));
}

void AddonPanShield::construct(PlayerInfo* owner, float radius, float speed, float offset)
{
    RPCAddonPanShieldConstruct(this, owner, radius, speed, offset).invoke();
}

void AddonPanShield::local_construct(PlayerInfo* owner, float radius, float speed, float offset)
{
    setPlayerOwner(owner);
    angularSpeed = speed;
    angleOffset = offset;
    orbitRadius = radius;
    addCollisionCircle(kCircleOffset, kCircleRadius);
}

void AddonPanShield::setAngle(float angle) { RPCAddonPanShieldSetAngle(this, angle).invoke(); }

void AddonPanShield::local_setAngle(float angle) { orbitAngle = angle; }

void AddonPanShield::tick(double, double dt)
{
    orbit(dt);
    {
        ServerOnlyScope scope;
        if (!scope.skip) {
            if (THEROLE && THEROLE->bNetworkFrame && THEROLE->networkFrame % kSyncFrames == 0) {
                setAngle(orbitAngle);
            }
            checkCrashCollisions();
        }
    }
    ClientOnlyScope scope;
    if (!scope.skip) {
        animate(dt);
    }
}

void AddonPanShield::orbit(double dt)
{
    orbitAngle = InterpolatedValue::wrapAngle(orbitAngle + static_cast<float>(angularSpeed * dt));
    const float a = angleOffset + orbitAngle;
    rotation.z = a - kPi / 2;
    auto* ship = playerOwner.get() ? dynamic_cast<GameObject*>(getPlayerOwner()->ship.get()) : nullptr;
    if (ship) {
        position = ship->position + V3(std::cos(a), std::sin(a), 0) * orbitRadius;
    }
    onXformChanged();
}

void AddonPanShield::animate(double dt)
{
    animPhase = std::fmod(animPhase + static_cast<float>(dt), 1.0f);
    const float p = animPhase < 0.5f ? animPhase : 1.0f - animPhase;
    const int32_t frame = static_cast<int32_t>(static_cast<float>(sheetFrameCount(animation) - 1) * 2 * p);
    Skin* shown = animation->skins[static_cast<size_t>(frame)];
    if (shown != pSkin) {
        setSkin(shown);
        onXformChanged();
    }
}

void AddonPanShield::local_onCrash(CollisionCircle*, CollisionCircle*)
{
    ServerOnlyScope scope;
    if (!scope.skip) {
        bPendingDelete = true;
    }
}

void AddonPanShield::netReplicate(Packet& packet)
{
    Addon::netReplicate(packet);
    packet.doFloat16(angularSpeed);
    packet.doFloat16(orbitAngle);
    packet.doFloat16(angleOffset);
    packet.doFloat16(orbitRadius);
}

void AddonPanShield::netPostReplicate()
{
    if (GameController* controller = GC) {
        listCollisionCircles(controller->playerCircles);
    }
}
