#include "WaterLevel.h"

#include "Flights.h"
#include "LevelBuilder.h"
#include "WavePlan.h"
#include "level/EditorBendingPlant.h"
#include "level/EditorBezierPath.h"
#include "level/EditorEnemyBossJellyfish.h"
#include "level/EditorEnemyChickScuba.h"
#include "level/EditorEnemyChicken.h"
#include "level/EditorEnemyChickenMetal.h"
#include "level/EditorEnemyChickenPilot.h"
#include "level/EditorEnemyJellyfish.h"
#include "level/EditorEnemySubmarine.h"
#include "level/EditorTentacle.h"
#include "media/Quad.h"

namespace {

constexpr int32_t kDiveHelmet = 2;
constexpr float kSection = 1500;
constexpr uint32_t kDeepWater = 0x7060A0C0;
// How far ahead of its trigger a tentacle is rooted, so that it reaches into the view as the camera comes; how far
// below the rail there its root lies (the view's lower edge is 240 below the rail), and how high it reaches.
constexpr float kTentacleLead = 300;
constexpr float kTentacleRootDepth = 330;
constexpr float kTentacleReach = 340;
// The share of its wave's section at which the first tentacle has reached well into the view.
constexpr float kFirstTentacleNear = 0.45f;

template <class T>
EditorEnemyChicken* diver(LevelBuilder& b, int32_t torso, int32_t frame)
{
    auto* chicken = b.add<T>(b.misc(), V3());
    chicken->torsoStyle = torso;
    chicken->faceStyle = kDiveHelmet;
    chicken->subSkin = frame;
    return chicken;
}

void layRail(LevelBuilder& b)
{
    b.layRail(
        V3(-kSection / 2, 60, 0),
        [](int32_t i) -> LevelBuilder::RailStop {
            const float sway = (i % 3 == 1) ? 120.0f : (i % 3 == 2 ? -60.0f : 0.0f);
            return {V3(kSection * float(i), -220.0f * float(i) + sway, 0), 65.0f + 5.0f * float(i),
                    i == 9 ? 1.2f : 1.0f};
        },
        V3(kSection * 11, -2300, 0));
}

void dressScenery(LevelBuilder& b)
{
    b.dress(EditorLevel::LAYER_REARPARALLAX, u"waterCaustics:0", 420, V3(0, 150, 0), 2.5f);
    b.dress(EditorLevel::LAYER_REARPARALLAX, u"underwaterRock:0", 640, V3(0, -250, 0), 2.2f);
    // The light from above shimmers faintly through deep water.
    b.tint(EditorLevel::LAYER_REARPARALLAX, kDeepWater);
    // The floor and its trimmed edge lie behind the play, which rises from under it and sinks into it.
    b.dress(EditorLevel::LAYER_REAR, u"underwaterRock:0", 380, V3(0, -330, 0), 1.6f);
    b.dress(EditorLevel::LAYER_REAR, u"underwaterRockTrims:0", 240, V3(0, -300, 0), 2.0f);
    // A large bubble of the sheet, whose frames double in size from the smallest.
    b.dress(EditorLevel::LAYER_FRONTPARALLAX, u"airBubble:2", 330, V3(120, -40, 0), 1.4f);
    b.dress(EditorLevel::LAYER_FRONTPARALLAX, u"bubble:0", 910, V3(-260, 90, 0), 1.2f);
    // Weed on the floor, bending either way.
    for (int32_t i = 0; float(i) * 170 < b.railLength(); ++i) {
        auto* weed = b.add<EditorBendingPlant>(b.layer(EditorLevel::LAYER_REAR),
                                               b.layerPoint(EditorLevel::LAYER_REAR, float(i) * 170) + V3(0, -250, 0));
        weed->pRefQuad = LevelBuilder::quad(u"seaweed:0");
        weed->baseBendAngle = (i % 2 == 0 ? 0.15f : -0.1f);
        weed->bMirrorSkin = i % 3 == 0;
    }
}

// Rocks standing on the floor in the lower corners of the view in the later waves: placed where the camera shows
// them whole, each passes through the view with the rock above the view's lower edge. The floor follows the rail,
// which climbs and dives, so a rock stands as high above the rail point under it as the others do.
void placeRocks(LevelBuilder& b)
{
    constexpr float kAside = 300;
    constexpr float kBelowRail = 150;
    for (int32_t wave = 3; wave < 9; wave += 2) {
        const float side = wave % 4 == 1 ? -1.0f : 1.0f;
        const float distance = b.intoWave(wave, 0.5f);
        const float floorRise = b.railPoint(distance + side * kAside).y - b.railPoint(distance).y;
        b.obstacleAt(distance, V3(side * kAside, floorRise - kBelowRail, 0), u"underwaterRock:0", 1.5f, side * 0.2f,
                     70);
    }
}

}  // namespace

EditorLevel* WaterLevel::build()
{
    LevelBuilder b;
    layRail(b);
    dressScenery(b);
    placeRocks(b);
    WavePlan::build(b, {
                           [](LevelBuilder& l, int32_t) { return l.add<EditorEnemyChickScuba>(l.misc(), V3()); },
                           [](LevelBuilder& l, int32_t w) { return diver<EditorEnemyChicken>(l, 0, 4 * w); },
                           [](LevelBuilder& l, int32_t w) {
                               return w < 5 ? diver<EditorEnemyChickenPilot>(l, 1, -8)
                                            : diver<EditorEnemyChickenMetal>(l, 2, -4 * w);
                           },
                       });
    // Jellyfish drift up from the deep in the later waves.
    for (int32_t wave = 3; wave < WavePlan::kPlannedWaves; ++wave) {
        b.streamAt(b.intoWave(wave, 0.75f), b.add<EditorEnemyJellyfish>(b.misc(), V3()), 2 + wave / 2, 1.2,
                   Flights::rise(wave % 2 == 0 ? -200.0f : 200.0f, 10.0f));
    }
    // A submarine cruises through the view in each of the last waves, facing the way it goes.
    for (int32_t wave = 6; wave < WavePlan::kPlannedWaves; ++wave) {
        const bool fromRight = wave % 2 == 0;
        auto* submarine = b.add<EditorEnemySubmarine>(b.misc(), V3());
        submarine->bFlipHorizonal = fromRight;
        b.streamAt(b.intoWave(wave, 0.3f), submarine, 1, 0, Flights::across(fromRight, -120, 14.0f));
    }
    // Tentacles reach up from the floor and are gone again well before the camera reaches the next wave.
    for (int32_t wave = 4; wave < WavePlan::kPlannedWaves; wave += 2) {
        const float appear = b.intoWave(wave, 0.35f);
        const float side = wave % 4 == 0 ? -1.0f : 1.0f;
        // Rooted under the floor below the place it stands when the camera comes, it reaches up through the
        // lower half of the view there.
        const V3 root = b.railPoint(appear + kTentacleLead) + V3(side * 200, -kTentacleRootDepth, 0);
        auto* tentacle = b.add<EditorTentacle>(b.misc(), root);
        tentacle->pRefQuad = LevelBuilder::quad(u"bossJellyfishTentacle:1");
        EditorBezierPath* path = b.path(root, {V3(0, 0, 0), V3(side * 60, 150, 0), V3(-side * 20, kTentacleReach, 0)});
        tentacle->setPath(path);
        // Its mesh repeats the picture every picture's width at its scale, ending at the tip: scaled to the
        // path's length, the tentacle is drawn once from its root to its tip.
        tentacle->overallScaling = path->totalLength / tentacle->pRefQuad->width;
        tentacle->appearRail.activationLength = appear;
        tentacle->disappearRail.activationLength = b.intoWave(wave, 0.7f);
        b.trigger(appear, {tentacle});
    }
    b.bossAt(b.add<EditorEnemyBossJellyfish>(b.misc(), V3()), u"BUBBLEBOSSQUIPA5", LevelBuilder::kBossInView);
    b.zoneAt(b.intoWave(2, 0.45f), V3(0, -150, 0), 200, false);
    b.zoneAt(b.intoWave(5, 0.02f), V3(0, -150, 0), 200, true);
    b.zoneAt(b.intoWave(8, 0.45f), V3(0, -150, 0), 200, false);
    // The ship cries out as the first tentacle reaches for it.
    b.sayAt(b.intoWave(4, kFirstTentacleNear), u"BUBBLESUCKER");
    return b.take();
}
