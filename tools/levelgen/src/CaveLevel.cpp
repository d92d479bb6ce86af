#include "CaveLevel.h"

#include <algorithm>
#include <cmath>

#include "LevelBuilder.h"
#include "WavePlan.h"
#include "core/MathConstants.h"
#include "level/EditorBezierPath.h"
#include "level/EditorCavePlant.h"
#include "level/EditorCrystal.h"
#include "level/EditorEnemyBossCave.h"
#include "level/EditorEnemyChickTumble.h"
#include "level/EditorEnemyChicken.h"
#include "level/EditorEnemyChickenMetal.h"
#include "media/Quad.h"

namespace {

constexpr float kSection = 1400;
// A crystal to shoot stands this far along the rail ahead of the camera when it is made.
constexpr float kCrystalLead = 450;
// A fruit plant stands this far ahead of the camera when its trigger fires, half-way through the wave's section:
// once the camera has stopped at the next wave's node, the fruit still stands where a ship lines up behind it.
constexpr float kFruitLead = 570;
// The share of a wave's section by which its crystals are gone.
constexpr float kCrystalsGoneBy = 0.95f;
constexpr uint32_t kRockTint = 0xFF705840;
constexpr uint32_t kDeepTint = 0xFF403028;
// A boulder stands out, pale, against the dark rock of the ceiling and the dark of the cave.
constexpr uint32_t kBoulderTint = 0xFFF0E0D0;
constexpr uint32_t kCrystalGlow = 0xFFC090FF;
// The cave boss swoops in from the side while the camera slows: the ship greets it once it is half in the view.
constexpr float kBossSeen = 0.52f;

EditorEnemyChicken* chickenOf(EditorEnemyChicken* chicken, int32_t torso, int32_t frame)
{
    chicken->torsoStyle = torso;
    chicken->subSkin = frame;
    return chicken;
}

void layRail(LevelBuilder& b)
{
    b.layRail(
        V3(-kSection / 2, 0, 0),
        [](int32_t i) -> LevelBuilder::RailStop {
            // The tunnel narrows (the camera closes in) in the middle waves and opens for the boss.
            const float zoom = i == 9 ? 1.25f : (i >= 3 && i <= 5 ? 0.9f : 1.0f);
            return {V3(kSection * float(i), i % 2 == 0 ? -180.0f : 180.0f, 0), 60.0f + 5.0f * float(i), zoom};
        },
        V3(kSection * 11, 0, 0));
}

// Rock above and below, darker further back, its edge trimmed; crystals jutting out of both. All of it lies behind
// the play: the ships, the enemies and their shots fly in and out over the ceiling and the floor, and nothing of
// the cave may hide them.
void dressScenery(LevelBuilder& b)
{
    for (float y : {-320.0f, 320.0f}) {
        b.dress(EditorLevel::LAYER_REARPARALLAX, u"underwaterRock:0", 360, V3(0, y * 0.9f, 0), 3.0f);
        b.dress(EditorLevel::LAYER_REAR, u"underwaterRock:0", 300, V3(0, y, 0), 2.0f);
        b.dress(EditorLevel::LAYER_REAR, u"underwaterRockTrims:0", 210, V3(0, y * 1.05f, 0), 2.2f);
    }
    b.tint(EditorLevel::LAYER_REARPARALLAX, kDeepTint);
    b.tint(EditorLevel::LAYER_REAR, kRockTint);
    for (int32_t i = 0; float(i) * 520 < b.railLength(); ++i) {
        const bool floor = i % 2 == 0;
        const V3 at = b.layerPoint(EditorLevel::LAYER_REAR, float(i) * 520 + 130) + V3(0, floor ? -230.0f : 230.0f, 0);
        // Scenery only: a picture of a crystal, not a crystal to shoot (which the editor alone draws).
        A99Object* crystal = b.sprite(EditorLevel::LAYER_REAR, u"crystal:5", at, 0.45f,
                                      floor ? kHalfPi - 0.3f * float(i % 3) : -kHalfPi + 0.25f * float(i % 3));
        crystal->color = UColor(kCrystalGlow);
    }
}

// Plants grown from the floor along short curved stems, each with its own fixed seed.
void growPlants(LevelBuilder& b)
{
    for (int32_t i = 0; float(i) * 700 < b.railLength(); ++i) {
        const V3 root = b.layerPoint(EditorLevel::LAYER_REAR, float(i) * 700 + 350) + V3(0, -250, 0);
        const float lean = i % 2 == 0 ? 30.0f : -30.0f;
        EditorBezierPath* stem = b.path(root, {V3(0, 0, 0), V3(lean, 60, 0), V3(-lean * 0.5f, 130, 0)});
        auto* plant = b.add<EditorCavePlant>(b.layer(EditorLevel::LAYER_REAR), root);
        plant->pRefQuad = LevelBuilder::quad(u"cavePlant:0");
        plant->setPath(stem);
        plant->randomSeed = 1000 + i;
        plant->fruitColor = UColor(i % 3 == 0 ? 0xFF80FFC0u : 0xFFFFC060u);
    }
}

// Crystals to shoot, jutting from the floor or the ceiling ahead of the camera: each comes into view as the camera
// moves on and is gone once it has left the view, or at the latest well before the camera reaches the next wave.
void growCrystals(LevelBuilder& b)
{
    for (int32_t wave = 1; wave < WavePlan::kPlannedWaves; ++wave) {
        for (int32_t k = 0; k <= wave / 4; ++k) {
            const float distance = b.intoWave(wave, 0.1f + 0.25f * float(k));
            // Floor and ceiling in turn, a wave's first crystal on the side away from the zone that wave may raise
            // early on (high in the odd waves, low in the even ones), so that the zone's caption is not hidden.
            const bool floor = (wave + k) % 2 == 1;
            auto* crystal = b.add<EditorCrystal>(b.misc(), b.railPoint(distance + kCrystalLead) +
                                                               V3(0, floor ? -210.0f : 210.0f, 0));
            crystal->rotation.z = floor ? kHalfPi - 0.25f : -kHalfPi + 0.25f;
            crystal->scale = V3(0.5f, 0.5f, 1);
            crystal->color = UColor(kCrystalGlow);
            // Gone before the camera stops at the next wave's node, where the last crystal of a late wave would
            // otherwise wait at the edge of the view, out of the ships' fire, and hold the wave up.
            crystal->disappearRail.activationLength =
                std::min(distance + 2 * kCrystalLead, b.intoWave(wave, kCrystalsGoneBy));
            b.trigger(distance, {crystal});
        }
    }
}

// Plants on the floor ahead of the camera that grow a fruit to shoot when their trigger fires: the fruit bursts
// into pick-ups and is gone once it has passed through the view.
void growFruit(LevelBuilder& b)
{
    for (int32_t wave = 2; wave < WavePlan::kPlannedWaves; wave += 2) {
        const float distance = b.intoWave(wave, 0.5f);
        // Rooted on the floor's edge, low in the view, its stem tall enough to hold the fruit up where the ships
        // fly: the stem shows under its fruit. It grows on the layer behind the enemies, so that the fruit is seen
        // whole on the base its stem ends in.
        const V3 root = b.railPoint(distance + kFruitLead) + V3(0, -250, 0);
        auto* plant = b.add<EditorCavePlant>(b.layer(EditorLevel::LAYER_REAR), root);
        plant->pRefQuad = LevelBuilder::quad(u"cavePlant:0");
        plant->setPath(b.path(root, {V3(0, 0, 0), V3(30, 80, 0), V3(-10, 170, 0)}));
        plant->randomSeed = 2000 + wave;
        plant->fruitColor = UColor(0xFFFF9060u);
        b.trigger(distance, {plant});
    }
}

// Boulders hang high at one side of the view where the camera closes in. The camera climbs through the even waves
// and falls through the odd ones, so a boulder drifts down and to the left in the one and up and to the left in the
// other: placed well inside the narrowed view, clear of its edges and of the score in its corner, each is seen
// whole for some seconds as it passes below the ceiling.
void placeBoulders(LevelBuilder& b)
{
    for (int32_t wave = 3; wave <= 7; ++wave) {
        const float side = wave % 2 == 0 ? -1.0f : 1.0f;
        b.obstacleAt(b.intoWave(wave, 0.4f), V3(side * 200, 80, 0), u"underwaterRock:0", 1.1f, kPi + side * 0.3f, 60)
            ->color = UColor(kBoulderTint);
    }
}

}  // namespace

EditorLevel* CaveLevel::build()
{
    LevelBuilder b;
    layRail(b);
    dressScenery(b);
    growPlants(b);
    placeBoulders(b);
    growCrystals(b);
    growFruit(b);
    WavePlan::build(b, {
                           [](LevelBuilder& l, int32_t) { return l.add<EditorEnemyChickTumble>(l.misc(), V3()); },
                           [](LevelBuilder& l, int32_t w) {
                               return chickenOf(l.add<EditorEnemyChicken>(l.misc(), V3()), 0, 8 + 4 * w);
                           },
                           [](LevelBuilder& l, int32_t w) {
                               return chickenOf(l.add<EditorEnemyChickenMetal>(l.misc(), V3()), 2, -2 * w);
                           },
                       });
    b.bossAt(b.add<EditorEnemyBossCave>(b.misc(), V3()), u"BUBBLEBOSSQUIPA0", kBossSeen);
    b.zoneAt(b.intoWave(3, 0.3f), V3(0, 200, 0), 180, false);
    b.zoneAt(b.intoWave(6, 0.02f), V3(0, -150, 0), 200, true);
    return b.take();
}
