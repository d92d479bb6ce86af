/*
 * Checks what happens when an ice rock meets the ground of a planet level. Each case puts a rock
 * just inside the terrain strip, flying into the surface or away from it, runs three frames, and
 * looks at which rocks remain. The direction of flight is built from the terrain's own normal, and
 * the pieces are measured against that same normal. The enemy group is emptied after each case,
 * because the next one counts every other rock in it as a piece.
 */
#include <cmath>
#include <vector>

#include "core/MathConstants.h"
#include "enemies/IceRock.h"
#include "level/EditorTerrain.h"
#include "level/LevelSpace.h"
#include "support/PlanetLevelPlay.h"

namespace {

class RocksOnTerrain : public PlanetLevelPlay {
protected:
    // A rock of the size just inside the top of the level's terrain strip, flying at the angle.
    IceRock* rockInTerrain(int32_t size, float speed, float angle)
    {
        V3 at;
        // The point is given in level coordinates, 5 units below the terrain's top, and has to be
        // converted to play coordinates, which the rock's construct call takes.
        onServer([&] { at = LevelSpace::toPlay(V3(0, PlanetLevel::kTerrainTop - 5, 0)); });
        return spawn<IceRock>(&GameController::enemyGroup,
                              [&](IceRock* rock) { rock->construct(size, at, speed, angle); });
    }

    static std::vector<IceRock*> rocksOf(NetRole& role)
    {
        std::vector<IceRock*> found;
        for (ChildIterator it(controllerOf(role).enemyGroup); !it.bDone; it.next()) {
            if (auto* rock = dynamic_cast<IceRock*>(it.current)) {
                found.push_back(rock);
            }
        }
        return found;
    }

    float surfaceAngle()
    {
        const auto* ground = levelObject<EditorTerrain>(serverRole(), PlanetLevel::kTerrainUID);
        // The normal is read at the terrain's middle segment. A normal pointing straight up, (0,
        // 1), gives an angle of half pi.
        const V3 normal = ground->normals[0][size_t(ground->segments / 2)];
        return std::atan2(normal.y, normal.x);
    }
};

TEST_F(RocksOnTerrain, ARockStrikingTheTerrainGoesAndShattersWhenItWasFast)
{
    struct Case {
        int32_t size;
        float speed;
        bool intoTheSurface;
        bool stays;
        size_t leastPieces;
        size_t mostPieces;
    };
    // The number of pieces is a range because a shattering rock may give two or three. A slow rock
    // at speed 40 goes without pieces, and so does a small one at any speed tried, having no
    // smaller size to break into.
    const Case cases[] = {
        {IceRock::SIZE_LARGE, 100, true, false, 2, 3},
        {IceRock::SIZE_LARGE, 40, true, false, 0, 0},
        {IceRock::SIZE_MEDIUM, 100, true, false, 2, 3},
        {IceRock::SIZE_SMALL, 100, true, false, 0, 0},
        // Touching the terrain while moving away from it, a rock is left alone.
        {IceRock::SIZE_LARGE, 100, false, true, 0, 0},
    };
    const float normal = surfaceAngle();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.size << " " << c.speed << " " << c.intoTheSurface);
        // Adding pi to the normal's angle reverses it, which sends the rock into the ground; the
        // plain angle leads straight away from it.
        IceRock* rock = rockInTerrain(c.size, c.speed, c.intoTheSurface ? normal + kPi : normal);
        // The id is kept because the rock may be deleted during the frames below, after which its
        // pointer must not be used.
        const auto id = rock->objectUID;
        frames(3);
        EXPECT_EQ(serverRole().lookupObject(id) != nullptr, c.stays);
        std::vector<IceRock*> pieces;
        for (IceRock* other : rocksOf(serverRole())) {
            if (other->objectUID != id) {
                pieces.push_back(other);
            }
        }
        EXPECT_GE(pieces.size(), c.leastPieces);
        EXPECT_LE(pieces.size(), c.mostPieces);
        const float spread = c.size == IceRock::SIZE_LARGE ? kPi / 4 : kPi / 8;
        for (IceRock* piece : pieces) {
            EXPECT_EQ(piece->rockSize, c.size - 1);
            // The remainder brings the difference into the range from -pi to pi: angles of 3.1 and
            // -3.1 differ by 6.2, yet are only about 0.08 apart. The extra 0.1 allows for gravity
            // bending the flight after the impact.
            EXPECT_LE(std::fabs(std::remainder(std::atan2(piece->velocity.y, piece->velocity.x) - normal, kTwoPi)),
                      spread + 0.1f);
        }
        for (auto& peer : clients) {
            EXPECT_EQ(rocksOf(*peer).size(), rocksOf(serverRole()).size());
        }
        onServer([&] { serverController().enemyGroup->local_deleteChildren(); });
        frames(2);
    }
}

}  // namespace
