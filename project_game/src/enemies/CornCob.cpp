/*
 * Gives cobs their collision circles and their burst, both built from one table of offsets, so
 * popcorn starts where the cob could be hit. The burst first makes the pick-ups and then adds the
 * flare, ring and sounds. It reads the cob's position, rotation and scale, so the cob has to exist
 * until it returns.
 */
#include "enemies/CornCob.h"

#include "base/EffectSupport.h"
#include "base/ObjectRegistration.h"
#include "base/SessionWorld.h"
#include "effects/BurstEffect.h"
#include "effects/FlareEffect.h"
#include "effects/ShowEffect.h"
#include "enemies/EnemyLook.h"
#include "media/Quad.h"
#include "objects/CollectiblePopcorn.h"
#include "objects/Enemy.h"

namespace {
constexpr float kCornCircleRadius = 22;
constexpr int32_t kCornPopcornPerCircle = 8;
// Centres 42 apart with a radius of 22 overlap by 2, which leaves no gap along the row.
const V3 kCornCircleOffsets[] = {V3(-68, 0, 0), V3(-26, 0, 0), V3(16, 0, 0), V3(58, 0, 0)};
}  // namespace

void addCornCircles(Enemy& cob)
{
    for (const V3& offset : kCornCircleOffsets) {
        cob.addCollisionCircle(offset, kCornCircleRadius);
    }
}

void burstIntoPopcorn(Enemy& cob, const std::function<CollectiblePopcorn*()>& make, const V3& flareAt, float ringSize)
{
    SessionWorld* world = SessionWorld::current();
    // Eight passes over four places give 32 pick-ups, the number Corn::kPopcorn states; the two
    // have to change together.
    for (int32_t pass = 0; pass < kCornPopcornPerCircle; ++pass) {
        for (const V3& offset : kCornCircleOffsets) {
            const V3 at = cob.local2world(offset);
            // Without a session world the group passed on is null.
            addRegistered(world ? world->collectibleGroup.get() : nullptr, make(),
                          [&](CollectiblePopcorn& popcorn) { popcorn.setup(at, 1.0f); });
        }
    }
    const V3 at = cob.position;
    const float flareSize = 4 * cob.scale.x;
    showEffect(&SessionScene::topEffectGroup,
               [&] { return new FlareEffect(flareAt.x, flareAt.y, flareAt.z, 0xFFFFFFFF, flareSize, 3.0); });
    showEffect(&SessionScene::topEffectGroup, [&] {
        return new BurstEffect(static_cast<const Quad*>(findFrame(u"ringC:0")), 6, at.x, at.y, at.z, 0xFFFFFFFF,
                               ringSize, 0.5, 2.0);
    });
    playNamedSoundAt(u"explosionSmall", at, 0, 0.25f);
    playNamedSoundAt(u"cornPop", at, 0, 0.25f);
}
