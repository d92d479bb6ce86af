/*
 * Gives the alien's saucer its pilot skins, score, drop and health, and turns attack numbers into
 * effects. The constructor sets what does not depend on the campaign, and local_construct adds the
 * health, which does. local_attack then picks the warning or the beam by its parameter. Nothing
 * here links the two, so whoever asks for the attacks must leave time between them.
 */
#include "enemies/UfoSaucerAlien.h"

#include "base/ObjectRegistration.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "enemies/BulletTaperBlue.h"
#include "enemies/EnemyLook.h"
#include "enemies/WarningBeams.h"
#include "objects/EnemyCalls.h"
#include "objects/Navigator.h"

VYR_REGISTER(UfoSaucerAlien, UfoSaucer);
GAME_REGISTER_OWN_CALL(RPCUfoSaucerAlienAttack, UfoSaucerAlien, RPCEnemyAttack);
GAME_REGISTER_OWN_CALL(RPCUfoSaucerAlienConstruct, UfoSaucerAlien, RPCEnemyConstruct);

namespace {
constexpr int32_t kAlienPoints = 9999;
constexpr int32_t kAlienWeakKinds = 4;
constexpr int32_t kAlienResistantKinds = 128;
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
    // Health grows by 250 a planet: planet 0 gives 250 * 6 = 1500 and planet 2 gives 2000.
    setStageHealth(250 * (campaignPlace().planet + 6));
}

// Any parameter other than -1 or 0 does nothing. Both branches use the fixed angle -kHalfPi, so a
// tilted saucer's warning still lies along the beam's path.
void UfoSaucerAlien::local_attack(const V3& from, int32_t parameter)
{
    if (parameter == ATTACK_WARNING) {
        showWarningBeam(this, from, -kHalfPi, kWarningColour, kWarningLife, 0, WarningSpan::SCREEN_HEIGHT);
    } else if (parameter == ATTACK_BEAM) {
        fireBeam(from);
    }
}

void UfoSaucerAlien::fireBeam(const V3& from)
{
    // Straight down the screen, held for half a second and fading over its last quarter.
    addRegistered(SessionWorld::currentGroup(&SessionScene::enemyBulletGroup), new BulletTaperBlue, [&](BulletTaperBlue& beam) {
        beam.launch(this, from, -kHalfPi, kBeamSpread, kBeamRate, kBeamFade);
    });
}

