/*
 * Ties a crystal's picture and hit circles to its damage stage. The sheet's frame count sets the
 * number of stages, and local_construct lays the circles from base to tip. When the stage changes,
 * the circles beyond the remaining length are switched off and shards fly from the break. Death
 * shatters the crystal from its base circle.
 */
#include "enemies/CrystalBase.h"

#include <array>

#include "base/CollisionCircle.h"
#include "base/EffectSupport.h"
#include "base/RegistrationLabel.h"
#include "base/ReplicatedCall.h"
#include "core/ChildIterator.h"
#include "core/ErrorManager.h"
#include "core/MathConstants.h"
#include "effects/CrystalDebrisEmitter.h"
#include "effects/ShowEffect.h"
#include "enemies/EnemyLook.h"
#include "media/Texture.h"
#include "objects/EnemyCalls.h"

// No factory: only the placed and the launched crystals are made.
VYR_REGISTER_ABSTRACT(CrystalBase, EnemyDamageStage);
GAME_REGISTER_OWN_CALL(RPCCrystalBaseOnDamageTaken, CrystalBase, RPCEnemyOnDamageTaken);
GAME_REGISTER_OWN_CALL(RPCCrystalBaseOnDeath, CrystalBase, RPCEnemyOnDeath);
GAME_REGISTER_OWN_CALL(RPCCrystalBaseConstruct, CrystalBase, RPCEnemyConstruct);

namespace {
struct CrystalCircle {
    float x;
    float y;
    float radius;
};
constexpr std::array<CrystalCircle, CrystalBase::kCircles> kCrystalCircles = {{
    {81, -3, 40},
    {146, -13, 38},
    {199, -17, 38},
    {228, 23, 34},
    {265, -4, 51},
    {319, -5, 31},
    {356, -3, 20},
}};
}  // namespace

CrystalBase::CrystalBase()
{
    crystalSheet = findSheet(u"crystal");
    classprop_numDamageStages = sheetFrameCount(crystalSheet);
    // A stage beyond the chain of circles would have nothing left to switch off.
    VYR_CHECK(classprop_numDamageStages <= kCircles);
    crystalSprite.bSkipVisibility = true;
    // In a constructor this virtual call runs the version of this class, so an override in a
    // derived class is not reached here.
    updateStageLook();
}

void CrystalBase::local_construct()
{
    Enemy::local_construct();
    const RegistrationLabel label(VYR_SITE);
    maxHealth = kHealth;
    setHealth(kHealth, -1);
    // The circles must be added from the base outwards, because circleAt and onDamageStageChanged
    // number them by their order in the list.
    for (const CrystalCircle& c : kCrystalCircles) {
        addCollisionCircle(V3(c.x, c.y, 0), c.radius);
    }
}

void CrystalBase::tick(double time, double dt)
{
    // The sprite is a separate renderable and follows the crystal through this matrix, so xform
    // has to be up to date before the tick gets here.
    crystalSprite.setParentMatrix(xform);
    Enemy::tick(time, dt);
}

void CrystalBase::render()
{
    crystalSprite.render();
    Enemy::render();
}

void CrystalBase::updateStageLook()
{
    // A stage past the last frame keeps the picture already shown, and a frame already in use is
    // not set again.
    Skin* frame = sheetFrameCount(crystalSheet) > damageStage ? crystalSheet->skins[size_t(damageStage)] : nullptr;
    if (frame && frame != crystalSprite.pSkin) {
        crystalSprite.setSkin(frame);
        crystalSprite.onXformChanged();
    }
}

// Walks the list and counts, so an index outside it, such as 7 in a full chain, gives null.
CollisionCircle* CrystalBase::circleAt(int32_t index)
{
    int32_t i = 0;
    for (ChildIterator it(&collisionCircles); !it.bDone; it.next(), ++i) {
        if (i == index) {
            return static_cast<CollisionCircle*>(it.current);
        }
    }
    return nullptr;
}

void CrystalBase::onDamageStageChanged()
{
    // With seven stages, stage 2 keeps five circles: 0 to 4 stay on, 5 and 6 are off, and the
    // shards come from circle 5, the one next to the break. Setting the whole chain anew also
    // covers a jump over several stages.
    const int32_t kept = classprop_numDamageStages - damageStage;
    int32_t i = 0;
    for (ChildIterator it(&collisionCircles); !it.bDone; it.next(), ++i) {
        static_cast<CollisionCircle*>(it.current)->setEnabled(i < kept);
    }
    shatter(kept, 4, u"glassShatterLight", 0.5f);
}

void CrystalBase::shatter(int32_t circle, int32_t pieces, const char16_t* sound, float shake)
{
    const CollisionCircle* from = circleAt(circle);
    // Without such a circle the shards start at the crystal's own position.
    const V3 at = from ? from->centre : position;
    // The shards grow with the crystal: at a scale of 2 the two size arguments become 0.5 and 1.5.
    const float size = scale.x;
    const uint32_t tint = crystalSprite.color;
    showEffect(&SessionScene::topEffectGroup, [&] {
        return new CrystalDebrisEmitter(pieces, at.x, at.y, at.z, kHalfPi, 3 * kHalfPi, 100, 300, 0.25f * size,
                                        0.75f * size, tint, 1.0, 0.0);
    });
    playNamedSoundAt(sound, position, -0.25f, -0.25f);
    shakeBackground(0.025f, shake);
}

void CrystalBase::local_onDamageTaken(GameObject* attacker, const V3& hitPosition, bool killed)
{
    EnemyDamageStage::local_onDamageTaken(attacker, hitPosition, killed);
    playGroupSoundAt(u"impactCrystals", hitPosition, -0.25f, 0.25f);
}

void CrystalBase::local_onDeath(GameObject* attacker)
{
    Enemy::local_onDeath(attacker);
    // Twice the pieces and twice the shake argument of a stage break.
    shatter(0, 8, u"glassShatterHeavy", 1.0f);
}
