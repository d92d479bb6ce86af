#pragma once
#include <memory>
#include <string>
#include <vector>

#include "support/GameFixture.h"
#include "support/TestCraft.h"
#include "support/TestEnemy.h"
#include "core/ResourceManager.h"
#include "media/FileManager.h"
#include "media/Quad.h"
#include "media/Sound.h"
#include "media/Texture.h"
#include "../support/TestSheet.h"
#include "base/CollisionCircle.h"
#include "platform/audio/OggEncoder.h"
#include "objects/EnemyGroup.h"

// A started game with the images the enemy framework looks up, test enemies and a shooter owned by a
// player. Hits go through the hit circle's replicated damage call, as bullets' hits do.
class EnemySession : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        for (const char16_t* name : {u"godcorona2", u"spawner", u"flareSmall", u"fryingPan"}) {
            declareSheet(name, 4);
        }
        const std::vector<uint8_t> silence = OggEncoder::encode(std::vector<float>(256, 0.0f), 1, 22050);
        writeFile(folder.path / "blip.ogg", std::string(silence.begin(), silence.end()));
        // The game's archive is not mounted: the sounds load from the disk.
        vyr->pFileManager->bDiskOnly = true;
        for (const char16_t* name : {u"spawnerSpawn", u"vanish"}) {
            sounds.push_back(std::make_unique<Sound>(0, 1, utf8ToWide((folder.path / "blip.ogg").string())));
            vyr->pResourceManager->addResource(sounds.back().get(), name);
        }
    }

    void TearDown() override
    {
        clients.clear();
        server.reset();
        sheets.clear();
        sounds.clear();
        GameFixture::TearDown();
    }

    // A sheet of `frames` 32 x 32 frames under its name, each frame also as "name:index".
    void declareSheet(const std::u16string& name, int32_t frames)
    {
        constexpr int32_t kSide = 32;
        auto texture = registerTestSheet(name, frames, kSide, 0);
        for (Skin* frame : texture->skins) {
            static_cast<Quad*>(frame)->setSize(kSide, kSide);
        }
        sheets.push_back(std::move(texture));
    }

    // A test enemy made inside the group: registered, constructed with its health and added as a member.
    TestEnemy* spawnMember(EnemyGroup* group, int32_t health = 10)
    {
        TestEnemy* member = nullptr;
        onServer([&] {
            member = new TestEnemy;
            registerNewObject(member);
            member->construct();
            member->setHealth(health, -1);
            member->local_netPostReplicate();
            member->local_netPostReplicateLate();
            group->addMember(member);
        });
        return member;
    }

    TestEnemy* spawnEnemy(float x, float y, int32_t health)
    {
        return spawn<TestEnemy>(&GameController::enemyGroup, [&](TestEnemy* enemy) {
            enemy->construct();
            enemy->setHealth(health, -1);
            enemy->setPosition(x, y);
        });
    }

    // A player-side craft that belongs to player `index`: what bullets credit their kills to.
    TestCraft* spawnShooter(size_t index = 0)
    {
        PlayerInfo* owner = playerOf(index);
        return spawn<TestCraft>(&GameController::shipGroup, [&](TestCraft* craft) {
            craft->construct(false, 0, -200, 1, 5);
            craft->setPlayerOwner(owner);
        });
    }

    static CollisionCircle* circleOf(GameObject& object)
    {
        return static_cast<CollisionCircle*>(object.collisionCircles.firstChild);
    }

    void hit(GameObject& target, GameObject* attacker, int32_t damage, int32_t kinds = 0, bool cap = false)
    {
        onServer([&] { circleOf(target)->damageHost(attacker, damage, kinds, cap, target.position); });
    }

    // Runs the code on the server's and every client's copy of the object.
    template <class T, class Code>
    void onEveryCopy(T* object, Code code)
    {
        code(*object);
        for (auto& peer : clients) {
            code(*copyOn(*peer, object));
        }
    }

    std::vector<std::unique_ptr<Texture>> sheets;
    std::vector<std::unique_ptr<Sound>> sounds;
};
