/*
 * Assembles the earth level with one LevelBuilder and hands the finished document to the caller.
 * The rail comes first, because the scenery, waves, streams, boss and zones are all placed by
 * distances measured along it. The scenery is then dressed and tinted layer by layer, WavePlan
 * adds the waves from three enemy makers, and the loops lay extra streams on top. Taking the level
 * is the last step, as the builder gives it up there.
 */
#include "EarthLevel.h"

#include "Flights.h"
#include "LevelBuilder.h"
#include "WavePlan.h"
#include "level/EditorEnemyBossCoop.h"
#include "level/EditorEnemyChick.h"
#include "level/EditorEnemyChicken.h"
#include "level/EditorEnemyChickenPilot.h"
#include "level/EditorEnemySphereShip5.h"
#include "level/EditorEnemyUfoSaucerChick.h"

namespace {

constexpr float kSection = 1300;
// The waves' coded grids fill the view's middle: the level's own formations come thinner.
constexpr float kLevelDensity = 0.5f;
constexpr uint32_t kCloud = 0x90FFFFFF;
constexpr uint32_t kHighCloud = 0xFFB0C8E8;

// Thirteen nodes going down: the lead-in half a section above stop 0, eleven stops swinging
// between x 0 and 200, and the run-out one section below stop 10. Stop 3, for example, lies at
// (200, -3900) with speed 92. The zoom of 1.2 belongs to stop 9, where the boss section starts.
void layRail(LevelBuilder& b)
{
    b.layRail(
        V3(0, kSection / 2, 0),
        [](int32_t i) -> LevelBuilder::RailStop {
            return {V3(i % 2 == 0 ? 0.0f : 200.0f, -kSection * float(i), 0), 80.0f + 4.0f * float(i),
                    i == 9 ? 1.2f : 1.0f};
        },
        V3(0, -kSection * 11, 0));
}

void dressScenery(LevelBuilder& b)
{
    // This reads the laid rail; without nodes the length would be 0 and the earth would sit at the
    // start.
    const float end = b.railLength();
    b.sprite(EditorLevel::LAYER_REARPARALLAX, u"sun:0",
             b.layerPoint(EditorLevel::LAYER_REARPARALLAX, 0) + V3(260, 140, 0), 1.5f);
    // Placed 120 below the point where the view's centre falls on this layer at the rail's end, so
    // the camera closes in on it.
    b.sprite(EditorLevel::LAYER_REARPARALLAX, u"earth:0",
             b.layerPoint(EditorLevel::LAYER_REARPARALLAX, end) + V3(0, -120, 0), 5.0f);
    b.dress(EditorLevel::LAYER_REARPARALLAX, u"stormCloud:0", 520, V3(-250, 0, 0), 2.5f);
    // A tint colours what its layer holds at that moment, so it follows the layer's last picture;
    // here the sun and the earth take the colour too.
    b.tint(EditorLevel::LAYER_REARPARALLAX, kHighCloud);
    b.dress(EditorLevel::LAYER_REAR, u"stormCloud:0", 460, V3(330, 0, 0), 2.0f);
    b.dress(EditorLevel::LAYER_REAR, u"stormCloud:0", 610, V3(-330, 80, 0), 2.0f);
    b.tint(EditorLevel::LAYER_REAR, kCloud);
    b.dress(EditorLevel::LAYER_FRONT, u"stormCloud:0", 730, V3(-380, -60, 0), 1.8f);
    b.tint(EditorLevel::LAYER_FRONT, kCloud);
    b.dress(EditorLevel::LAYER_FRONTPARALLAX, u"stormCloud:0", 880, V3(420, 0, 0), 3.0f);
    b.tint(EditorLevel::LAYER_FRONTPARALLAX, kCloud);
}

}  // namespace

EditorLevel* EarthLevel::build()
{
    LevelBuilder b;
    layRail(b);
    dressScenery(b);
    WavePlan::build(b,
                    {
                        [](LevelBuilder& l, int32_t) { return l.add<EditorEnemyChick>(l.misc(), V3()); },
                        [](LevelBuilder& l, int32_t w) {
                            auto* chicken = l.add<EditorEnemyChicken>(l.misc(), V3());
                            chicken->subSkin = 4 * w;
                            return chicken;
                        },
                        [](LevelBuilder& l, int32_t) {
                            auto* pilot = l.add<EditorEnemyChickenPilot>(l.misc(), V3());
                            pilot->torsoStyle = 1;
                            pilot->faceStyle = 1;
                            return pilot;
                        },
                    },
                    kLevelDensity);
    // Saucers sweep across the upper view, sphere ships dive in the later waves.
    for (int32_t wave = 2; wave < WavePlan::kPlannedWaves; wave += 2) {
        // Waves divisible by four send their saucers in from the right, the other even waves from
        // the left. The third saucer follows the first by 1.6 seconds.
        b.streamAt(b.intoWave(wave, 0.45f), b.add<EditorEnemyUfoSaucerChick>(b.misc(), V3()), 3, 0.8,
                   Flights::across(wave % 4 == 0, 200, 6.0f));
    }
    // Even waves dive from x 240 and odd ones from -240, so the side changes with each wave.
    for (int32_t wave = 5; wave < WavePlan::kPlannedWaves; ++wave) {
        b.streamAt(b.intoWave(wave, 0.6f), b.add<EditorEnemySphereShip5>(b.misc(), V3()), 2, 1.5,
                   Flights::dive(wave % 2 == 0 ? 240.0f : -240.0f, 7.0f));
    }
    b.bossAt(b.add<EditorEnemyBossCoop>(b.misc(), V3()), u"BUBBLEBOSSQUIPA6", LevelBuilder::kBossInView);
    b.zoneAt(b.intoWave(4, 0.02f), V3(0, -150, 0), 200, true);
    b.zoneAt(b.intoWave(7, 0.4f), V3(0, 160, 0), 200, false);
    return b.take();
}
