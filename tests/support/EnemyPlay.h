#pragma once
#include <cmath>
#include <functional>

#include "../support/TestSheet.h"
#include "support/PickupFixture.h"
#include "support/TestResources.h"
#include "support/TestCraft.h"
#include "core/ChildIterator.h"
#include "objects/CollectibleFloatingCoin.h"
#include "base/CollisionCircle.h"
#include "objects/Enemy.h"
#include "objects/Navigator.h"

// A hosted game of two players with the images and sounds of the ordinary enemies declared from the data set,
// and a craft of player 0 to credit hits to. Hits go through the hit circle's replicated damage call, as a
// bullet's hit does.
class EnemyPlay : public PickupFixture {
protected:
    void SetUp() override
    {
        PickupFixture::SetUp();
        static constexpr std::u16string_view kEnemyResources[] = {
            u"chick", u"chickScuba", u"chickFrozen", u"chickenWings", u"chickenBodyZigzag", u"chickenBodyUnderwear",
            u"chickenBodyMetal", u"chickenFace", u"chickenFacePilotHelmet",
            u"chickenFaceDiveHelmet", u"chickenFaceElmo", u"egg", u"eggBreak", u"eggShell", u"barrier5",
            u"barrier5damageLeds", u"barrierSphere", u"football", u"henterpriseCutscene", u"feather", u"smoke",
            u"explosion", u"debrisNut", u"debrisScrew", u"debrisPanel", u"debrisEggshell", u"sparkB", u"spark",
            u"flareBig", u"flareSmall", u"bulletDroppings", u"bulletBolt4", u"debugGroup",
            u"droppingsSound", u"eggDrop", u"eggBreakSound", u"zap3", u"glassShatterLight", u"eggShellCrack",
            u"eggShellBreak", u"impactFeather", u"footballKick", u"pop", u"impactMetal1", u"explosionMedium",
            u"vanish",
            u"chickDie1", u"chickDie2", u"chickDie3", u"chickDie4", u"chickDie5", u"chickDie6", u"chickDies",
            u"chickenPluck1", u"chickenPluck2", u"chickenPluck3", u"chickenPluck4", u"chickenPluck5",
            u"chickenPluck6", u"chickenPlucks",
            u"chickenDie1", u"chickenDie2", u"chickenDie3", u"chickenDie4", u"chickenDie5", u"chickenDie6",
            u"chickenDies",
            u"ricochet1", u"ricochet2", u"ricochet3", u"ricochets", u"yolkCrack1", u"yolkCrack2", u"yolkCrack3",
            u"yolkCracks", u"impactIron1", u"impactIron2", u"impactIron3", u"impactIrons",
        };
        declareArchiveResources(kEnemyResources);
        // A body sheet of several frames, for the frame choice.
        bodySheet = registerTestSheet(u"chickenBodyPilot", 4, 32, 0);
        shooter = spawn<TestCraft>(&GameController::shipGroup, [&](TestCraft* craft) {
            craft->construct(false, 0, -200, 1, 5);
            craft->setPlayerOwner(playerOf(0));
        });
    }

    // The damage to send for a hit to take `wanted` from an enemy: damage is shared out among the two players.
    static int32_t forTwoPlayers(int32_t wanted)
    {
        int32_t raw = wanted;
        while (static_cast<int32_t>(static_cast<float>(raw) / 1.3f) < wanted) {
            ++raw;
        }
        return raw;
    }

    // Puts the current wave (and its planet) on the server and every client.
    void setWave(int32_t wave)
    {
        for (NetRole* role : roles()) {
            controllerOf(*role).wave = wave;
            controllerOf(*role).planet = wave / 10;
            controllerOf(*role).waveProgress = static_cast<float>(wave) / 119.0f;
        }
    }

    std::vector<NetRole*> roles()
    {
        std::vector<NetRole*> all{&serverRole()};
        for (auto& peer : clients) {
            all.push_back(peer.get());
        }
        return all;
    }

    // An enemy spawned into the scene by the creation sequence: `setup` sends its construct and set-up calls.
    template <class T>
    T* spawnAt(const V3& at, const std::function<void(T*)>& setup)
    {
        T* enemy = spawn<T>(&GameController::enemyGroup, [&](T* e) {
            setup(e);
            e->navigator->jumpTo(at, 0, nullptr);
        });
        frames(2);
        return enemy;
    }

    static CollisionCircle* circleOf(GameObject& object)
    {
        return static_cast<CollisionCircle*>(object.collisionCircles.firstChild);
    }

    // A hit of the shooter's on the first circle, at a point (the centre when none is given).
    void hit(GameObject& target, int32_t damage, int32_t kinds = 0, bool cap = false)
    {
        hitAt(target, target.position, damage, kinds, cap);
    }
    void hitAt(GameObject& target, const V3& at, int32_t damage, int32_t kinds = 0, bool cap = false)
    {
        onServer([&] { circleOf(target)->damageHost(shooter, damage, kinds, cap, at); });
    }

    // Runs the code on the server's and every client's copy of the object.
    template <class T, class Code>
    void onEveryCopy(T* object, Code code)
    {
        code(*object);
        for (auto& peer : clients) {
            T* copy = copyOn(*peer, object);
            ASSERT_NE(copy, nullptr);
            code(*copy);
        }
    }

    void TearDown() override
    {
        PickupFixture::TearDown();
        bodySheet.reset();
    }

    // The floating coins in a role's collectibles group.
    int32_t floatingCoins(NetRole& role)
    {
        int32_t count = 0;
        for (ChildIterator it(controllerOf(role).collectibleGroup); !it.bDone; it.next()) {
            count += dynamic_cast<CollectibleFloatingCoin*>(it.current) != nullptr ? 1 : 0;
        }
        return count;
    }

    TestCraft* shooter = nullptr;
    std::unique_ptr<Texture> bodySheet;
};
