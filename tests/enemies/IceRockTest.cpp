/*
 * Tests ice rocks in open space: their values by size, their fall, how they split when shot or
 * struck, and what a client accepts when told to make one. Rocks are made on the server, and most
 * tests then compare the clients' copies with them. Two breakups are told apart: a shot rock gives
 * two pieces on either side of its flight, while a strike gives two or three around the surface
 * normal at half speed. Cases that leave pieces delete them before the next case, since pieces are
 * found by listing all rocks in the enemy group. The last test writes a creation message by hand
 * to try sizes outside the valid range.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/EffectSupport.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "enemies/IceRockCalls.h"
#include "enemies/IceRockVariant.h"
#include "media/Camera.h"
#include "scene/ContextBlender.h"
#include "support/EnemyPlay.h"

namespace {

class IceRocks : public EnemyPlay {
protected:
    void SetUp() override
    {
        EnemyPlay::SetUp();
        static constexpr std::u16string_view kResources[] =
            {u"iceRocks", u"rock1", u"rock2", u"rock3", u"rocks", u"impactRockLarge", u"impactRockMedium", u"coin"};
        declareArchiveResources(kResources);
    }

    // A rock made by the creation sequence, before any frame has run: one that leaves the view may be gone after
    // the next.
    template <class T = IceRock>
    T* spawnRock(const V3& at, int32_t size, float speed = 0, float angle = 0)
    {
        return spawn<T>(&GameController::enemyGroup, [&](T* r) { r->construct(size, at, speed, angle); });
    }

    template <class T = IceRock>
    T* rockAt(const V3& at, int32_t size, float speed = 0, float angle = 0)
    {
        T* rock = spawnRock<T>(at, size, speed, angle);
        // The rock already moves and falls during these two frames, so tests that need its
        // velocity read it afterwards instead of relying on the values passed in.
        frames(2);
        return rock;
    }

    // The rocks of a role's enemy group other than the one of id `except`, in the order they were made.
    static std::vector<IceRock*> rocksOf(NetRole& role, int32_t except = -1)
    {
        std::vector<IceRock*> found;
        for (ChildIterator it(controllerOf(role).enemyGroup); !it.bDone; it.next()) {
            auto* rock = dynamic_cast<IceRock*>(it.current);
            // A destroyed rock can still be in the group until it is deleted, so callers looking
            // for pieces pass its id to leave it out.
            if (rock && rock->objectUID != except) {
                found.push_back(rock);
            }
        }
        return found;
    }

    // The angle is in radians, from -pi to pi, and comes from the current velocity, so it changes
    // as gravity bends the flight.
    static float flightOf(const IceRock& rock) { return std::atan2(rock.velocity.y, rock.velocity.x); }

    // Every client holds the same rocks as the server: the same ids, classes, sizes and shapes.
    void expectClientsHoldTheSameRocks()
    {
        const std::vector<IceRock*> onServer = rocksOf(serverRole());
        for (auto& peer : clients) {
            const std::vector<IceRock*> seen = rocksOf(*peer);
            // The rocks are compared index by index, so the group order has to match too. A failed
            // size check leaves only this helper, which keeps the loop from reading past the
            // shorter list; the calling test goes on.
            ASSERT_EQ(seen.size(), onServer.size());
            for (size_t i = 0; i < seen.size(); ++i) {
                EXPECT_EQ(seen[i]->objectUID, onServer[i]->objectUID);
                EXPECT_EQ(seen[i]->getClass(), onServer[i]->getClass());
                EXPECT_EQ(seen[i]->rockSize, onServer[i]->rockSize);
                EXPECT_EQ(seen[i]->chunk, onServer[i]->chunk);
            }
        }
    }
};

TEST_F(IceRocks, SizeSetsScaleAndPointsAndTheDrawsAgreeOnEveryPeer)
{
    struct Case {
        int32_t size;
        float scale;
        int32_t points;
    };
    for (const Case& c : {Case{0, 0.25f, 500}, Case{1, 0.5f, 1000}, Case{2, 1.0f, 2000}}) {
        SCOPED_TRACE(c.size);
        for (NetRole* role : roles()) {
            // Wave 9 is set on every role, so that no copy works out its points from another wave.
            // It adds 90 points: a rock of size 0 is worth 500 + 90 = 590.
            controllerOf(*role).waveInPlanet = 9;
        }
        IceRock* rock = rockAt(V3(0, 100, 0), c.size, 100, -kPi / 4);
        onEveryCopy(rock, [&](IceRock& seen) {
            EXPECT_EQ(seen.rockSize, c.size);
            EXPECT_EQ(seen.chunk, rock->chunk);
            // The spin is allowed a small difference between peers, but the chunk must match
            // exactly because it selects the skin.
            EXPECT_NEAR(seen.spin, rock->spin, 0.01f);
            EXPECT_LE(std::fabs(seen.spin), kPi / 4);
            EXPECT_FLOAT_EQ(seen.scale.x, c.scale);
            EXPECT_EQ(seen.points, c.points + 90);
            EXPECT_EQ(seen.health, 10);
            EXPECT_EQ(seen.pSkin, findSheet(u"iceRocks")->skins[size_t(rock->chunk)]);
        });
    }
}

TEST_F(IceRocks, RocksFallAndGoOnceTheyLeaveTheViewMovingAway)
{
    IceRock* falling = rockAt(V3(0, 0, 0), 2);
    const float before = falling->velocity.y;
    frames(30);
    // Gravity takes 64 units per second from the vertical velocity each second, so half a second
    // of frames lowers it by 32.
    EXPECT_NEAR(falling->velocity.y, before - 64 * 30 * kStep, 0.5f);
    const WorldRect view = serverController().visibleRect;
    // Visibility is measured through the active camera, as where the game is drawn; no frame is drawn here.
    Camera::active = serverController().scene->camera;
    // Both rocks start 300 units beyond the right edge. Angle 0 carries this one further out,
    // while pi brings the next one back, so the direction alone decides which is removed.
    const int32_t leavingId = spawnRock(V3(view.right + 300, 0, 0), 0, 100, 0)->objectUID;
    const int32_t returningId = spawnRock(V3(view.right + 300, 0, 0), 0, 100, kPi)->objectUID;
    frames(3);
    for (NetRole* role : roles()) {
        EXPECT_EQ(role->lookupObject(leavingId), nullptr);
        EXPECT_NE(role->lookupObject(returningId), nullptr);
    }
    // The pointer is static and outlasts the test, so it is cleared before the scene that owns the
    // camera goes away.
    Camera::active = nullptr;
}

TEST_F(IceRocks, AKilledRockSplitsIntoTwoSmallerOnesAsideItsFlightAndALargeOneLetsACoinGo)
{
    struct Case {
        bool variant;
        int32_t size;
        float turn;
        int32_t coins;
    };
    // A large rock turns its pieces by 22.5 degrees and a medium one by 11.25, while the smallest
    // leaves none. Only the plain large rock gives a coin; the variant of the same size does not.
    for (const Case& c :
         {Case{false, 2, kPi / 8, 1}, Case{false, 1, kPi / 16, 0}, Case{false, 0, 0, 0}, Case{true, 2, kPi / 8, 0}}) {
        SCOPED_TRACE(testing::Message() << c.variant << " " << c.size);
        IceRock* rock = c.variant ? rockAt<IceRockVariant>(V3(0, 100, 0), c.size, 300, 0.3f)
                                  : rockAt<IceRock>(V3(0, 100, 0), c.size, 300, 0.3f);
        const int32_t coinsBefore = floatingCoins(serverRole());
        // Flight, hit and pieces are handled in one server call with no frame in between, so
        // gravity has not yet changed the pieces' velocities and narrow tolerances hold.
        onServer([&] {
            const float flight = flightOf(*rock);
            // Pieces take only the whole part of the rock's speed: a rock at 299.6 would give
            // pieces at 299.
            const float speed = std::trunc(rock->velocity.length());
            circleOf(*rock)->damageHost(shooter, 1000, 0, false, rock->position);
            const std::vector<IceRock*> pieces = rocksOf(serverRole(), rock->objectUID);
            ASSERT_EQ(pieces.size(), c.size > 0 ? 2u : 0u);
            for (size_t i = 0; i < pieces.size(); ++i) {
                EXPECT_EQ(pieces[i]->rockSize, c.size - 1);
                EXPECT_EQ(pieces[i]->getClass(), rock->getClass());
                EXPECT_NEAR(pieces[i]->velocity.length(), speed, 0.01f);
                // The first piece made turns by the negative angle and the second by the positive
                // one, so the check depends on the order of the group.
                EXPECT_NEAR(flightOf(*pieces[i]), flight + (i == 0 ? -c.turn : c.turn), 1e-3f);
            }
        });
        frames(3);
        expectClientsHoldTheSameRocks();
        // Coins of earlier cases may still be floating, so only the increase is compared with the
        // case.
        EXPECT_EQ(floatingCoins(serverRole()) - coinsBefore, c.coins);
        for (auto& peer : clients) {
            EXPECT_EQ(floatingCoins(*peer), floatingCoins(serverRole()));
        }
        for (IceRock* piece : rocksOf(serverRole())) {
            // A large rock's pieces are medium and worth 1000, a medium rock's are small and worth
            // 500, and a variant's pieces are worth a single point whatever their size.
            EXPECT_EQ(piece->points, c.variant ? 1 : (c.size == 2 ? 1000 : 500));
            onServer([&] { piece->bPendingDelete = true; });
        }
        frames(2);
    }
}

TEST_F(IceRocks, AStrikeShattersTheRockIntoTwoOrThreeAroundTheNormalAtHalfItsSpeed)
{
    struct Case {
        int32_t size;
        float spread;
    };
    for (const Case& c : {Case{2, kPi / 4}, Case{1, kPi / 8}, Case{0, 0}}) {
        SCOPED_TRACE(c.size);
        IceRock* rock = rockAt(V3(0, 0, 0), c.size);
        const int32_t struck = rock->objectUID;
        onServer([&] {
            // Both vectors are about 51 units long, so half the speed is 25.5 for either. The
            // angle of half pi is the surface normal, pointing straight up.
            rock->bounce(V3(10, -50, 0), V3(0, -51, 0), kHalfPi);
            rock->bPendingDelete = true;
        });
        frames(3);
        const std::vector<IceRock*> pieces = rocksOf(serverRole(), struck);
        if (c.size == 0) {
            EXPECT_TRUE(pieces.empty());
        } else {
            EXPECT_TRUE(pieces.size() == 2 || pieces.size() == 3) << pieces.size();
        }
        for (IceRock* piece : pieces) {
            EXPECT_EQ(piece->rockSize, c.size - 1);
            // Three frames of gravity have bent the flight since the strike.
            EXPECT_LE(std::fabs(std::remainder(
                          std::atan2(piece->velocity.y + 64 * 3 * float(kStep), piece->velocity.x) - kHalfPi, kTwoPi)),
                      c.spread + 0.01f);
            // Three frames of gravity take 64 * 3 / 60 = 3.2 from the vertical velocity. They are
            // added back first, as a piece sent straight up at 25.5 would otherwise measure about
            // 22.3.
            EXPECT_NEAR(std::hypot(piece->velocity.x, piece->velocity.y + 64 * 3 * float(kStep)), 25.5f, 0.1f);
        }
        expectClientsHoldTheSameRocks();
        for (IceRock* piece : pieces) {
            onServer([&] { piece->bPendingDelete = true; });
        }
        frames(2);
    }
}

TEST_F(IceRocks, ASizeOutOfRangeFromAPeerIsRefusedWhereItIsRead)
{
    IceRock* rock = rockAt(V3(), 2);
    // Size 2 is the largest valid one and shows that the message is otherwise well formed; 3 and
    // -1 lie just outside the range at either end.
    for (const int32_t size : {2, 3, -1}) {
        SCOPED_TRACE(size);
        Packet written(Packet::KIND_NETWORK);
        onServer([&] {
            VyrBase* target = rock;
            int32_t sent = size;
            V3 at;
            float half = 0;
            // The fields have to be written in the order and widths in which the call reads them:
            // target, packed size, position x and y, then two more half-precision floats.
            written.doPointer2(target, &IceRock::classRecord);
            written.doPackedInt(sent);
            written.doFloat16(at.x);
            written.doFloat16(at.y);
            written.doFloat16(half);
            written.doFloat16(half);
        });
        // The bytes are loaded into a second packet made for reading, as if they had arrived from
        // a peer.
        Packet message(Packet::KIND_NETWORK, written.contentLength());
        message.loadFrom(written.data(), size_t(written.contentLength()));
        onClient([&] {
            RPCIceRockConstruct call;
            // The arguments are only read, on the client where the target has a copy, and the call
            // is not carried out, so a refusal must already show in the packet's failed state.
            call.doArgs(message);
            EXPECT_EQ(message.failed(), size != 2);
        });
    }
}

}  // namespace
