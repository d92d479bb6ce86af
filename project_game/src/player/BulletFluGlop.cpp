/*
 * Gives the blast bullet a skin that swings through its sheet and an impact that adds an area
 * blast to the direct hit. The flight itself is the base's fly, and launch goes out through a call
 * type of the glop's own.
 */
#include "player/BulletFluGlop.h"

#include "base/DamageKind.h"
#include "base/EffectSupport.h"
#include "base/GameSounds.h"
#include "base/SessionWorld.h"
#include "core/ResourceManager.h"
#include "effects/BurstEffect.h"
#include "media/Quad.h"
#include "media/Sound.h"
#include "net/ClientOnlyScope.h"
#include "player/BulletBlastCalls.h"

VYR_REGISTER(BulletFluGlop, BulletBlast);
GAME_OWN_CALL(RPCBulletFluGlopLaunch, BulletFluGlop, BulletBlastLaunch);
VYR_REGISTER_HASHED(RPCBulletFluGlopLaunch, RPC);

BulletFluGlop::BulletFluGlop()
{
    damage = 1000;
    damageKind = DamageKind::CORN;
    setSheet(u"bulletFluGlop");
}

void BulletFluGlop::tick(double time, double dt) { fly(time, dt, VYR_SITE); }

void BulletFluGlop::clientTick(double, double dt)
{
    phase = wrapPhase(phase + static_cast<float>(dt));
    // Forward through the frames in the first half of the second, back in the second.
    const float there = phase < 0.5f ? phase : 1.0f - phase;
    // Phases 0.25 and 0.75 both give 0.5, so the way back mirrors the way out and the wrap does
    // not jump.
    setSkin(sheetFrameAt(sheet, 2 * there));
}

void BulletFluGlop::local_onCollideAt(CollisionCircle* circle, const V3& at)
{
    BulletBlast::local_onCollideAt(circle, at);
    // Comes before the client scope, whose early return would skip it. The ring below repeats the
    // 250 units and the rate of 1.0, so change them together.
    server_blast(250.0f, 700, 100, DamageKind::CORN, 1.0, VYR_SITE);
    ClientOnlyScope scope;
    if (scope.skip || !SessionWorld::current()) {
        return;
    }
    SessionWorld::current()->effectGroup->addChild(new BurstEffect(static_cast<const Quad*>(findFrame(u"ringC:0")), 6,
                                                                   position.x, position.y, position.z, 0xFF80FF00,
                                                                   250.0f, 0.5, 1.0));
    playSoundAt(FIND_RESOURCE(Sound, u"bulletFluGlopSound"), position, -0.1f, 0.1f);
}

void BulletFluGlop::launch(PlayerInfo* owner, const V3& at, float angle, float launchSpeed)
{
    RPCBulletFluGlopLaunch(this, owner, at, angle, launchSpeed).invoke();
}
