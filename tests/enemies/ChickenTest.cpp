/*
 * Spawns plain, metal and pilot chickens through a shared fixture and checks the state that
 * construction, skin and brightness calls, hits and a hand-written packet leave behind. Set-up is
 * done while the chicken is being spawned, and the results are then read from the copies the peers
 * hold, so a value that is right on the server but lost on the way to a client also fails. Skins
 * are compared by pointer against the loaded sheets, or turned back into a frame number first.
 */
#include <cmath>

#include "support/EnemyPlay.h"
#include "core/MathConstants.h"
#include "base/EffectSupport.h"
#include "core/Packet.h"
#include "enemies/Chicken.h"
#include "enemies/ChickenCalls.h"
#include "enemies/ChickenMetal.h"
#include "enemies/ChickenPilot.h"
#include "media/Texture.h"

namespace {

class Chickens : public EnemyPlay {
protected:
    // The optional look runs directly after construct(), still inside the spawn callback, so the
    // skin, face and brightness calls made in it act on a constructed chicken and override what
    // construct() set.
    template <class T = Chicken>
    T* chickenAt(const V3& at, const std::function<void(Chicken*)>& look = nullptr)
    {
        return spawnAt<T>(at, [&](T* chicken) {
            chicken->construct();
            if (look) {
                look(chicken);
            }
        });
    }

    // Searches by pointer identity and gives -1 for a skin that is not in the sheet, so a frame
    // taken from the wrong sheet fails the comparison instead of passing as frame 0.
    static int32_t frameIndex(const char16_t* sheetName, const Skin* frame)
    {
        const auto& skins = findSheet(sheetName)->skins;
        for (size_t i = 0; i < skins.size(); ++i) {
            if (skins[i] == frame) {
                return static_cast<int32_t>(i);
            }
        }
        return -1;
    }
};

struct ChickenCase {
    const char* kind;
    int32_t wave;
    int32_t health;
    int32_t points;
    float powerupChance;
    float giftChance;
};

TEST_F(Chickens, HealthPointsAndDropChancesByKindPlanetAndProgressOnEveryPeer)
{
    // At both waves metal has 1.5 times the plain health (150 to 100, 1800 to 1200) and twice the
    // points; the pilot at wave 119 has 1.25 times the health and 1.5 times the points. The two
    // carried drop chances depend on the wave and not on the kind.
    const ChickenCase cases[] = {
        {"plain", 0, 100, 1000, 1.0f / 45, 1.0f / 50},   {"plain", 119, 1200, 2100, 1.0f / 30, 1.0f / 30},
        {"metal", 0, 150, 2000, 1.0f / 45, 1.0f / 50},   {"metal", 119, 1800, 4200, 1.0f / 30, 1.0f / 30},
        {"pilot", 119, 1500, 3150, 1.0f / 30, 1.0f / 30},
    };
    for (const ChickenCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.wave));
        // The wave is set before the chicken is made, because the expected health, points and
        // chances are those of the wave it is constructed in.
        setWave(c.wave);
        const std::string kind = c.kind;
        Chicken* chicken = kind == "pilot"   ? chickenAt<ChickenPilot>(V3())
                           : kind == "metal" ? chickenAt<ChickenMetal>(V3())
                                             : chickenAt(V3());
        onEveryCopy(chicken, [&](Chicken& seen) {
            EXPECT_EQ(seen.health, c.health);
            EXPECT_EQ(seen.points, c.points);
            EXPECT_FLOAT_EQ(seen.dropChance[Enemy::CARRIED_POWERUP], c.powerupChance);
            EXPECT_FLOAT_EQ(seen.dropChance[Enemy::CARRIED_GIFT], c.giftChance);
            // Slots 2 and 16 are expected to be the same in all the cases, whatever the kind or
            // wave.
            EXPECT_FLOAT_EQ(seen.dropChance[2], 1.0f / 70);
            EXPECT_FLOAT_EQ(seen.dropChance[16], 0.8f);
        });
    }
}

TEST_F(Chickens, TheBodyFrameWrapsIntoTheSheetOnEveryPeer)
{
    const auto frames = static_cast<int32_t>(findSheet(u"chickenBodyPilot")->skins.size());
    // With a single frame every request would wrap to 0 and the test could not tell wrapping from
    // ignoring the argument.
    ASSERT_GT(frames, 1);
    for (int32_t asked : {-1, frames + 1, 0, 2 * frames - 1}) {
        SCOPED_TRACE(asked);
        Chicken* chicken = chickenAt(V3(), [&](Chicken* c) { c->setBodySkin(Chicken::BODY_PILOT, asked); });
        // The C++ remainder keeps the sign of the dividend, so frames is added before a second
        // remainder. With 4 frames, -1 gives 3, 5 gives 1, 0 stays 0 and 7 gives 3.
        const int32_t expected = ((asked % frames) + frames) % frames;
        onEveryCopy(chicken, [&](Chicken& seen) { EXPECT_EQ(frameIndex(u"chickenBodyPilot", seen.pSkin), expected); });
    }
}

TEST_F(Chickens, BrightnessIsClampedAndTintsTheChickenGrey)
{
    // Values outside 0 to 1 stop at the ends of the byte. The middle case shows that the fraction
    // is dropped and not rounded: 0.5 * 255 is 127.5 and is stored as 127.
    const std::pair<float, uint8_t> cases[] = {{1.7f, 255}, {-0.3f, 0}, {0.5f, 127}};
    for (const auto& entry : cases) {
        const float grey = entry.first;
        const uint8_t stored = entry.second;
        SCOPED_TRACE(grey);
        Chicken* chicken = chickenAt(V3(), [&](Chicken* c) { c->setBrightness(grey); });
        onEveryCopy(chicken, [&](Chicken& seen) {
            EXPECT_EQ(seen.brightness, stored);
            EXPECT_EQ(seen.color, 0xFF000000u | stored << 16 | stored << 8 | stored);
        });
    }
}

TEST_F(Chickens, ThePlainBodyIsUnderwearOnlyUnderItsRuleOption)
{
    for (bool option : {false, true}) {
        // The option is written into the controller of each role before the chicken is made, so
        // the server and the clients choose the body sheet under the same rule.
        for (NetRole* role : roles()) {
            controllerOf(*role).unlockables[unlockables::kUnderwear] = option ? 1 : 0;
        }
        Chicken* chicken = chickenAt(V3(), [](Chicken* c) { c->setBodySkin(Chicken::BODY_PLAIN, 0); });
        onEveryCopy(chicken, [&](Chicken& seen) {
            EXPECT_EQ(seen.pSkin, findSheet(option ? u"chickenBodyUnderwear" : u"chickenBodyZigzag")->skins[0]);
        });
    }
}

TEST_F(Chickens, FacesTakeTheirSheetAndAHeldFaceLooksDown)
{
    Chicken* chicken = chickenAt(V3(), [](Chicken* c) {
        c->setBodySkin(Chicken::BODY_METAL, 0);
        c->setFaceSkin(2);
        c->setTurnMode(Chicken::TURN_HELD);
    });
    frames(3);
    onEveryCopy(chicken, [](Chicken& seen) {
        EXPECT_EQ(seen.faceSheet, findSheet(u"chickenFaceDiveHelmet"));
        EXPECT_EQ(seen.pSkin, findSheet(u"chickenBodyMetal")->skins[0]);
    });
    const Chicken* seen = copyOn(client(0), chicken);
    // Three quarter turns point straight down. The angle is wrapped before the comparison, so one
    // that differs by whole turns still counts as equal.
    EXPECT_NEAR(InterpolatedValue::wrapAngle(seen->faceAngle.value), 3 * kHalfPi, 1e-5);
    EXPECT_GE(frameIndex(u"chickenFaceDiveHelmet", seen->face.pSkin), 0);
}

TEST_F(Chickens, AHitPushesTheChickenEightUnitsAwayAndALethalOneDoesNot)
{
    Chicken* chicken = chickenAt(V3(0, 0, 0));
    hitAt(*chicken, V3(0, 300, 0), 10);
    frames(1);
    onEveryCopy(chicken, [](Chicken& seen) {
        // The hit comes from straight above at (0, 300), so the push must point down. A length of
        // 8 together with a y below -7.9 pins both the distance and the direction.
        EXPECT_NEAR(std::hypot(seen.knockBack.start.x, seen.knockBack.start.y), 8, 0.01);
        EXPECT_LT(seen.knockBack.start.y, -7.9);
    });
    Chicken* doomed = chickenAt(V3(50, 0, 0));
    onServer([&] {
        // The hit point lies 20 units to the left, so a push would show in x. The knock-back is
        // read in the same server block, before another frame can remove the dead chicken.
        circleOf(*doomed)->damageHost(shooter, 100000, 0, false, V3(30, 0, 0));
        EXPECT_EQ(doomed->knockBack.start.x, 0);
    });
}

TEST_F(Chickens, ABodyKindOutOfRangeFromAPeerIsRefusedWhereItIsRead)
{
    Chicken* chicken = chickenAt(V3());
    for (const int32_t kind : std::initializer_list<int32_t>{Chicken::BODY_METAL, Chicken::BODY_METAL + 1, -1}) {
        SCOPED_TRACE(kind);
        Packet written(Packet::KIND_NETWORK);
        onServer([&] {
            VyrBase* target = chicken;
            int32_t frame = 0;
            int32_t sent = kind;
            // Target, kind and frame are written in the order in which the call reads its
            // arguments; another order would make the read fail for the wrong reason.
            written.doPointer2(target, &Chicken::classRecord);
            written.doPackedInt(sent);
            written.doPackedInt(frame);
        });
        Packet message(Packet::KIND_NETWORK, written.contentLength());
        message.loadFrom(written.data(), size_t(written.contentLength()));
        onClient([&] {
            RPCChickenSetBodySkin call;
            // Only the arguments are read and the call itself is not carried out, so the refusal
            // has to come from the reading. BODY_METAL is the highest kind accepted; one above it
            // and -1 must both mark the packet as failed.
            call.doArgs(message);
            EXPECT_EQ(message.failed(), kind != Chicken::BODY_METAL);
        });
    }
}

}  // namespace
