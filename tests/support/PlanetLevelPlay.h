#pragma once
#include <functional>
#include <memory>

#include "../support/TestSheet.h"
#include "level/A99Object.h"
#include "level/EditorLevel.h"
#include "media/Quad.h"
#include "media/Texture.h"
#include "session/CameraRail.h"
#include "support/EnemyPlay.h"
#include "support/PlanetLevel.h"
#include "support/TestResources.h"

// A hosted game of two players whose session flies the planet level on every peer (each peer its own copy, as
// each reads the level file), with every picture and sound of the data set declared. The camera rail
// has no nodes: tests move the camera and its rail distance themselves.
class PlanetLevelPlay : public EnemyPlay {
protected:
    void SetUp() override
    {
        EnemyPlay::SetUp();
        declareAllArchiveResources();
        tentacleSheet = registerTestSheet(u"tentacleTest", 1, 64, 0);
        static_cast<Quad*>(tentacleSheet->skins[0])->setSize(PlanetLevel::kTentacleLength, 64);
        for (NetRole* role : roles()) {
            GameController& gc = controllerOf(*role);
            gc.level = PlanetLevel::build();
            gc.currentLevel = gc.level;
        }
    }

    void TearDown() override
    {
        EnemyPlay::TearDown();
        tentacleSheet.reset();
    }

    // Puts the camera at the level point and its rail distance on every peer.
    void moveCamera(const V3& at, float railDistance)
    {
        for (NetRole* role : roles()) {
            CameraRail* rail = controllerOf(*role).getCameraRail();
            rail->cameraPoint = at;
            rail->railDistance = railDistance;
        }
    }

    template <class T>
    T* levelObject(NetRole& role, int32_t uid)
    {
        return dynamic_cast<T*>(controllerOf(role).getLevel()->findByUID(uid));
    }

    // The server's level object with the identity spawns its in-game object on the server, which reaches the
    // clients as a spawned object with its construct call; `frameCount` frames run after.
    template <class T>
    T* spawnFromLevel(int32_t uid, int32_t sequence = 0, int frameCount = 2)
    {
        T* made = nullptr;
        onServer([&] {
            auto* definition = levelObject<A99Object>(serverRole(), uid);
            VyrBase* spawned = definition->spawnInGameObject(sequence);
            definition->getSpawnedObjectList()->local_addChild(spawned);
            made = dynamic_cast<T*>(spawned);
        });
        frames(frameCount);
        return made;
    }

    std::unique_ptr<Texture> tentacleSheet;
};
