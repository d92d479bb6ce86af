#include "StormLevel.h"

#include "LevelBuilder.h"
#include "WavePlan.h"
#include "level/EditorEnemyBossIce.h"
#include "level/EditorEnemyChick.h"
#include "level/EditorEnemyChickenMetal.h"
#include "level/EditorEnemyChickenPilot.h"
#include "level/EditorEnemyGroupDelay.h"
#include "level/EditorIceRock.h"

namespace {

constexpr float kSection = 1600;
constexpr uint32_t kFarCloud = 0x90708090;
constexpr uint32_t kNearCloud = 0x60E0E8F0;

// The rail always climbs, gently, and every third section steeply (a gust): the ship, which fires along the rail,
// then fires level or a little upwards and reaches what holds its place near the top of the view.
float heightAt(int32_t stop)
{
    float height = 0;
    for (int32_t i = 1; i <= stop; ++i) {
        height += i % 3 == 2 ? 500.0f : 150.0f;
    }
    return height;
}

void layRail(LevelBuilder& b)
{
    b.layRail(
        V3(-kSection / 2, -100, 0),
        [](int32_t i) -> LevelBuilder::RailStop {
            return {V3(kSection * float(i), heightAt(i), 0), 85.0f + 6.0f * float(i), i == 9 ? 1.25f : 1.0f};
        },
        V3(kSection * 11, heightAt(11), 0));
}

void dressScenery(LevelBuilder& b)
{
    b.dress(EditorLevel::LAYER_REARPARALLAX, u"stormCloud:0", 420, V3(0, 180, 0), 2.4f);
    b.dress(EditorLevel::LAYER_REARPARALLAX, u"stormCloud:0", 610, V3(0, -220, 0), 2.2f);
    b.tint(EditorLevel::LAYER_REARPARALLAX, kFarCloud);
    for (int32_t frame = 0; frame < 5; ++frame) {
        const std::u16string rock = u"iceRocks:" + std::u16string(1, char16_t(u'0' + frame));
        b.dress(EditorLevel::LAYER_REAR, rock.c_str(), 1700,
                V3(-300.0f + 150.0f * float(frame), 60.0f * float(frame % 3), 0), 1.2f);
    }
    b.dress(EditorLevel::LAYER_REAR, u"stormCloud:0", 420, V3(0, -300, 0), 2.0f);
    b.dress(EditorLevel::LAYER_FRONT, u"stormCloud:0", 380, V3(0, -330, 0), 2.2f);
    b.dress(EditorLevel::LAYER_FRONTPARALLAX, u"stormCloud:0", 700, V3(0, -420, 0), 3.2f);
    b.dress(EditorLevel::LAYER_FRONTPARALLAX, u"snowFlake:0", 190, V3(200, 100, 0), 0.8f);
    b.tint(EditorLevel::LAYER_FRONTPARALLAX, kNearCloud);
}

// Big ice rocks that drift high through one side of the view: placed where the camera shows them whole.
void placeIce(LevelBuilder& b)
{
    for (int32_t wave = 2; wave <= 8; wave += 2) {
        const float side = wave % 4 == 0 ? 1.0f : -1.0f;
        b.obstacleAt(b.intoWave(wave, 0.6f), V3(side * 280, 150, 0), u"iceRocks:4", 1.8f, side * 0.4f, 50);
    }
}

}  // namespace

EditorLevel* StormLevel::build()
{
    LevelBuilder b;
    layRail(b);
    dressScenery(b);
    placeIce(b);
    WavePlan::build(b, {
                           [](LevelBuilder& l, int32_t) { return l.add<EditorEnemyChick>(l.misc(), V3()); },
                           [](LevelBuilder& l, int32_t w) {
                               auto* pilot = l.add<EditorEnemyChickenPilot>(l.misc(), V3());
                               pilot->torsoStyle = 1;
                               pilot->faceStyle = 1;
                               pilot->subSkin = -8 + w;
                               return pilot;
                           },
                           [](LevelBuilder& l, int32_t w) {
                               auto* metal = l.add<EditorEnemyChickenMetal>(l.misc(), V3());
                               metal->torsoStyle = 2;
                               metal->faceStyle = 3;
                               metal->subSkin = -16 + 2 * w;
                               return metal;
                           },
                       });
    // Lightning strikes down through the view, more of them as the storm grows.
    for (int32_t wave = 1; wave < WavePlan::kPlannedWaves; ++wave) {
        for (int32_t strike = 0; strike <= wave / 3; ++strike) {
            b.strikeAt(b.intoWave(wave, 0.25f + 0.2f * float(strike)), strike % 2 == 0 ? -150.0f : 180.0f);
        }
    }
    // Ice rocks tumble down through the view from above it in the later waves. They drift right as they fall, so
    // they are thrown from over the view's left and middle: one thrown over its right end would pass the corner.
    for (int32_t wave = 3; wave < WavePlan::kPlannedWaves; ++wave) {
        const float distance = b.intoWave(wave, 0.55f);
        const V3 view = b.railPoint(distance);
        auto* rock = b.add<EditorIceRock>(b.misc(), view + V3(0, 320, 0));
        rock->setSpawnPath(b.path(view, {V3(-450, 320, 0), V3(100, 320, 0)}));
        b.trigger(distance, {b.group(rock, 2 + wave / 2, 1.5)});
    }
    b.bossAt(b.add<EditorEnemyBossIce>(b.misc(), V3()), u"BUBBLEBOSSQUIPA9", LevelBuilder::kBossInView);
    b.zoneAt(b.intoWave(1, 0.3f), V3(0, -150, 0), 200, false);
    b.zoneAt(b.intoWave(4, 0.02f), V3(0, -150, 0), 200, true);
    b.zoneAt(b.intoWave(7, 0.3f), V3(0, 180, 0), 200, false);
    // The ship shivers as it comes into the storm.
    b.sayAt(b.intoWave(0, 0.02f), u"BUBBLESTORM");
    return b.take();
}
