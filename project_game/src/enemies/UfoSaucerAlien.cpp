#include "enemies/UfoSaucerAlien.h"

#include "base/EffectSupport.h"
#include "base/ObjectRegistration.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Vyr.h"
#include "effects/BeamEffect.h"
#include "effects/BeamSkin.h"
#include "effects/ShowEffect.h"
#include "enemies/BulletTaperBlue.h"
#include "enemies/EnemyLook.h"
#include "media/Quad.h"
#include "media/VyrGraphics.h"
#include "objects/Navigator.h"

VYR_REGISTER(UfoSaucerAlien, UfoSaucer);

namespace {
constexpr int32_t kAlienPoints = 9999;
constexpr int32_t kAlienWeakKinds = 4;
constexpr int32_t kAlienResistantKinds = 128;
constexpr float kWarningScroll = -0.25f;
constexpr uint32_t kWarningColour = 0xFF0080FF;
constexpr double kWarningLife = 1.0;
constexpr float kBeamSpread = kPi / 16;
constexpr double kBeamRate = 2.0;
constexpr double kBeamFade = 0.25;
}  // namespace

UfoSaucerAlien::UfoSaucerAlien()
{
    setPilotSkins(0);
    points = kAlienPoints;
    weakMask = kAlienWeakKinds;
    resistantMask = kAlienResistantKinds;
    dropChance[CARRIED_COIN] = 1.0f;
    dropCount[CARRIED_COIN] = 1;
}

void UfoSaucerAlien::local_construct()
{
    UfoSaucer::local_construct();
    setStageHealth(250 * (campaignPlace().planet + 6));
}

void UfoSaucerAlien::local_attack(const V3& from, int32_t parameter)
{
    if (parameter == ATTACK_WARNING) {
        showWarningBeam(from);
    } else if (parameter == ATTACK_BEAM) {
        fireBeam(from);
    }
}

void UfoSaucerAlien::fireBeam(const V3& from)
{
    // Straight down the screen, held for half a second and fading over its last quarter.
    addRegistered(SessionWorld::current()->enemyBulletGroup, new BulletTaperBlue, [&](BulletTaperBlue& beam) {
        beam.launch(this, from, -kHalfPi, kBeamSpread, kBeamRate, kBeamFade);
    });
}

void UfoSaucerAlien::showWarningBeam(const V3& from)
{
    const SessionWorld* world = SessionWorld::current();
    const float zoom = world ? world->zoomFactor : 1.0f;
    showEffect(&SessionScene::particleGroup, [&] {
        auto* beam = new BeamEffect(static_cast<const Quad*>(findFrame(u"warningBeam:0")), kWarningScroll);
        beam->target.set(this);
        beam->followTarget = true;
        beam->beamSkin()->setLength(static_cast<float>(vyr->pVyrGraphics->virtualHeight));
        beam->pSkin->setAnchor(4);
        beam->position = from;
        beam->rotation.z = -kHalfPi;
        beam->scale = V3(zoom, zoom, 1);
        beam->color = kWarningColour;
        beam->life = kWarningLife;
        beam->onXformChanged();
        return beam;
    });
}
