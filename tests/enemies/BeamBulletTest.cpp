/*
 * Launches beam bullets from an anchor craft on the server and checks where and when they hit, how
 * their copies on the clients look, and how they end. A beam gets a rate, whose inverse is its
 * life in seconds, and a fade, a share of that life spent at each end. The tests run frame by
 * frame, at 60 ticks a second, and compare the server's beam with its copies. Beams depend on
 * their anchor and go with it, so the anchor has to stay until a test wants them gone.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/MathConstants.h"
#include "core/Packet.h"
#include "enemies/BulletElectricityArcBeam1.h"
#include "enemies/BulletElectricityArcBeam2b.h"
#include "enemies/BulletElectricityArcCalls.h"
#include "enemies/BulletElectricityArcChainedBeam2b.h"
#include "enemies/BulletElectricityArcChainedCalls.h"
#include "enemies/BulletForceFieldBeam4.h"
#include "enemies/BulletForceFieldBlue.h"
#include "enemies/BulletForceFieldCalls.h"
#include "enemies/BulletForceFieldGold.h"
#include "enemies/BulletTaperBlue.h"
#include "enemies/BulletTaperCalls.h"
#include "enemies/BulletTaperChainedBeam3.h"
#include "enemies/BulletTaperChainedCalls.h"
#include "enemies/BulletTaperGold.h"
#include "enemies/BulletTaperPink.h"
#include "enemies/BulletTaperRings.h"
#include "support/ArmsFixture.h"
#include "support/FatalMessage.h"

namespace beam_bullets {

// How a beam went: the server ticks at which it hit the ship, and the tick at which it was gone everywhere.
struct BeamRun {
    // A tick of -1 means that it did not happen; ticks count from 1.
    int32_t firstHit = -1;
    int32_t lastHit = -1;
    int32_t hits = 0;
    int32_t goneAt = -1;
};

class BeamBulletTest : public ArmsFixture {
protected:
    void SetUp() override
    {
        ArmsFixture::SetUp();
        // The shared anchor stands a little above the beams' usual starting point at y 200.
        anchor = craftAt(0, 250, 10, true);
    }

    template <class T>
    T* beam(const std::function<void(T&)>& launch)
    {
        return fire<T>(false, [&](T* made) { launch(*made); });
    }

    // Runs frames until the beam is gone from every peer (at most `limit`), watching its hits on the ship.
    BeamRun watch(const Bullet* shot, TestCraft* ship, int32_t limit)
    {
        BeamRun run;
        // The id is read before the first frame, because the beam is deleted while the loop runs
        // and must not be touched after that.
        const int32_t uid = shot->objectUID;
        for (int32_t tick = 1; tick <= limit && run.goneAt < 0; ++tick) {
            // A hit is seen as a rise in damage over one frame, so several in one tick would count
            // as one.
            const int32_t before = ship->damageTaken;
            frame();
            if (ship->damageTaken > before) {
                run.firstHit = run.firstHit < 0 ? tick : run.firstHit;
                run.lastHit = tick;
                ++run.hits;
            }
            // If the beam outlives the limit, goneAt stays -1 and the caller's check fails.
            if (goneEverywhere(uid)) {
                run.goneAt = tick;
            }
        }
        return run;
    }

    TestCraft* anchor = nullptr;
};

TEST_F(BeamBulletTest, AnArcHitsWhileItHoldsAndGoesAtTheEndOfItsLife)
{
    // The ship boss's arc: 4 s, fading over 0.2 s at each end; the ship stays in it.
    TestCraft* ship = craftAt(0, -100, 10, false);
    auto* arc =
        beam<BulletElectricityArcBeam1>([&](auto& b) { b.launch(anchor, V3(0, 200, 0), -kHalfPi, 0.25, 0.05); });
    const BeamRun run = watch(arc, ship, 300);
    // A rate of 0.25 makes a life of 4 s, or 240 ticks. The fade of 0.05 takes 12 ticks at each
    // end, so the beam can hit from about tick 12 to tick 228.
    EXPECT_NEAR(run.firstHit, 12, 1);
    EXPECT_NEAR(run.lastHit, 228, 1);
    EXPECT_EQ(run.hits, run.lastHit - run.firstHit + 1) << "a ship in the beam is hit at every tick";
    EXPECT_NEAR(run.goneAt, 240, 2);
    EXPECT_EQ(copyOn(client(0), ship)->damageTaken, ship->damageTaken);
}

TEST_F(BeamBulletTest, EachKindHitsWhereItsShapeReaches)
{
    struct Row {
        const char* what;
        V3 shipAt;
        std::function<Bullet*()> launch;
        bool hits;
    };
    const V3 from(0, 200, 0);
    auto arc = [&](double fadeShare) {
        // The inner function runs later, in the loop, after this parameter is gone, so the values
        // are captured by copy.
        return [this, from, fadeShare] {
            return beam<BulletElectricityArcBeam2b>([&](auto& b) { b.launch(anchor, from, -kHalfPi, 2.0, fadeShare); });
        };
    };
    auto field = [&](double fadeShare) {
        return [this, from, fadeShare] {
            return beam<BulletForceFieldBeam4>([&](auto& b) { b.launch(anchor, from, 310, 2.0, fadeShare); });
        };
    };
    auto taper = [&](double fadeShare) {
        return [this, from, fadeShare] {
            return beam<BulletTaperBlue>([&](auto& b) { b.launch(anchor, from, -kHalfPi, kPi / 16, 2.0, fadeShare); });
        };
    };
    // The misses lie clear of the ship's radius of 10: the far arc ship is 2500 from the start
    // against a length of 2400, and the outer field ship 330 against 310 + 10. A fade of 0.6 at
    // each end needs 1.2 lives, so the beam never holds in full: arc and taper then do not hit at
    // all, but the field still does.
    const std::vector<Row> rows = {
        {"arc along its line", V3(0, -100, 0), arc(0), true},
        {"arc beside its thin line", V3(30, -100, 0), arc(0), false},
        {"arc past its length (2400)", V3(0, -2300, 0), arc(0), false},
        {"arc fading longer than it lives", V3(0, -100, 0), arc(0.6), false},
        {"field inside its disc", V3(100, 150, 0), field(0), true},
        {"field outside its radius", V3(330, 200, 0), field(0), false},
        {"field fading longer than it lives", V3(50, 200, 0), field(0.6), true},
        {"taper far down its cone", V3(20, -150, 0), taper(0.1), true},
        {"taper beside its cone", V3(150, 0, 0), taper(0.1), false},
        {"taper fading longer than it lives", V3(0, -100, 0), taper(0.6), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TestCraft* ship = craftAt(row.shipAt.x, row.shipAt.y, 10, false);
        // Placed again a frame later, the circle has not moved since the frame began (no sweep across a beam).
        frame();
        onServer([&] { ship->setPosition(row.shipAt.x, row.shipAt.y); });
        // The launch is called only now, with the ship in place. At a rate of 2 the beam lives
        // half a second, 30 ticks, so 60 frames are enough to see it go.
        const BeamRun run = watch(row.launch(), ship, 60);
        EXPECT_EQ(run.hits > 0, row.hits);
        EXPECT_GT(run.goneAt, 0);
        // Removed so that the next row's beam meets only its own ship.
        onServer([&] { ship->destroy(); });
        frames(2);
    }
}

TEST_F(BeamBulletTest, EveryKindBuildsItsSkinOnEveryPeerAndGoesWithItsAnchor)
{
    const V3 from(0, 200, 0);
    // A rate of 0.1 gives ten seconds of life, so all the beams are still there after the 30
    // frames below. The sweeping taper must stay last, as it is fetched with back() and cast
    // without a check.
    std::vector<Bullet*> beams = {
        beam<BulletElectricityArcBeam1>([&](auto& b) { b.launch(anchor, from, 0, 0.1, 0.1); }),
        beam<BulletElectricityArcBeam2b>([&](auto& b) { b.launch(anchor, from, 0, 0.1, 0.1); }),
        beam<BulletElectricityArcChainedBeam2b>([&](auto& b) { b.launchChained(anchor, from, 0, 1, 0.1, 0.1); }),
        beam<BulletForceFieldBeam4>([&](auto& b) { b.launch(anchor, from, 310, 0.1, 0.25); }),
        beam<BulletForceFieldGold>([&](auto& b) { b.launch(anchor, from, 400, 0.1, 0.35); }),
        beam<BulletForceFieldBlue>([&](auto& b) { b.launch(anchor, from, 300, 0.1, 0.35); }),
        beam<BulletTaperBlue>([&](auto& b) { b.launch(anchor, from, 0, kPi / 16, 0.1, 0.25); }),
        beam<BulletTaperGold>([&](auto& b) { b.launch(anchor, from, 0, kPi / 16, 0.1, 0.25); }),
        beam<BulletTaperPink>([&](auto& b) { b.launch(anchor, from, 0, kPi / 16, 0.1, 0.25); }),
        beam<BulletTaperRings>([&](auto& b) { b.launch(anchor, from, 0, kPi / 16, 0.1, 0.25); }),
        beam<BulletTaperChainedBeam3>(
            [&](auto& b) { b.launchChained(anchor, from, 0, 2 * kPi / 5, kPi / 16, 0.1, 0.25); }),
    };
    frames(30);
    renderFrame();
    for (Bullet* shot : beams) {
        SCOPED_TRACE(shot->objectUID);
        EXPECT_NE(shot->pSkin, nullptr);
        const Bullet* seen = copyOn(client(0), shot);
        ASSERT_NE(seen, nullptr);
        EXPECT_NE(seen->pSkin, nullptr);
        // A beam has to survive its hits, or it could not strike again at the next tick.
        EXPECT_FALSE(shot->removeOnHit);
    }
    // The chained beams sweep: a fifth of their way (eased) after 0.5 s of a 10 s life has them barely turned.
    auto* sweeping = static_cast<BulletTaperChainedBeam3*>(beams.back());
    EXPECT_GT(sweeping->heading, 0);
    // A twentieth of the life has passed. The turn must have begun but be under a tenth of the
    // sweep, about 0.126 radians, which shows the slow start.
    EXPECT_LT(sweeping->heading, 2 * kPi / 5 * 0.1f);
    EXPECT_NEAR(copyOn(client(0), sweeping)->heading, sweeping->heading, 1e-3f);
    // The anchor goes: every beam goes at the next server tick, without its fade-out.
    onServer([&] { anchor->destroy(); });
    frames(3);
    // Three frames are far less than any of the fades, the shortest being a tenth of ten seconds,
    // so a beam that faded out would still be counted here.
    EXPECT_EQ(serverController().enemyBulletGroup->countChildren(), 0);
    EXPECT_EQ(controllerOf(client(0)).enemyBulletGroup->countChildren(), 0);
}

TEST_F(BeamBulletTest, ATaperLaunchedWhileTheViewZoomsOutReachesAcrossTheViewItZoomsTo)
{
    // The zoom needs longer than the few frames run here, so the beam is launched while the view
    // is still growing.
    onServer([&] { serverController().setZoom(3.0f, 2.0f); });
    frames(2);
    auto* taper = beam<BulletTaperPink>([&](auto& b) { b.launch(anchor, V3(0, 200, 0), 0, kPi / 16, 0.1, 0.25); });
    frames(2);
    for (NetRole* role : std::vector<NetRole*>{&serverRole(), &client(0)}) {
        const GameController& controller = controllerOf(*role);
        const WorldRect aim = controller.getVisibleRect();
        const WorldRect shown = controller.visibleRect;
        // Makes sure the zoom is still under way. Once both rectangles were equal, the length
        // check could not tell which of them the beam had used.
        ASSERT_LT(shown.right, aim.right);
        // The length is the diagonal of the final view, long enough to cross it from any point
        // inside and in any direction.
        EXPECT_FLOAT_EQ(copyOn(*role, taper)->length, std::hypot(aim.right - aim.left, aim.top - aim.bottom));
    }
}

TEST_F(BeamBulletTest, APlayerWhoJoinsWhileABeamLivesBuildsItAndGoesOnFromItsProgress)
{
    auto* field = beam<BulletForceFieldBeam4>([&](auto& b) { b.launch(anchor, V3(0, 100, 0), 310, 0.5, 0.25); });
    auto* taper = beam<BulletTaperChainedBeam3>(
        [&](auto& b) { b.launchChained(anchor, V3(0, 100, 0), 0, 1, kPi / 16, 0.5, 0.25); });
    // Half a second of a two-second life, so the joiner must take up both beams about a quarter of
    // the way through, not at their start.
    frames(30);
    addPlayer();
    // The new player's role is the last in the list.
    NetRole& joiner = *clients.back();
    for (BulletBeam* shot : std::initializer_list<BulletBeam*>{field, taper}) {
        const auto* seen = copyOn(joiner, shot);
        ASSERT_NE(seen, nullptr);
        EXPECT_NE(seen->pSkin, nullptr);
        EXPECT_NEAR(seen->progress, shot->progress, 0.01f);
        // 0.5 and 0.25 are exact in binary even in a short float, so they are compared exactly;
        // headings and spreads are not and get a margin.
        EXPECT_EQ(seen->rate, 0.5);
        EXPECT_EQ(seen->fade, 0.25);
    }
    EXPECT_EQ(copyOn(joiner, field)->maxRadius, 310);
    EXPECT_NEAR(copyOn(joiner, taper)->heading, taper->heading, 1e-2f);
    EXPECT_NEAR(copyOn(joiner, taper)->maxSpread, kPi / 16, 1e-3f);
}

// Launches that a server (or someone posing as one) sends a client with what no launcher sends: an anchor that
// is no game object is refused where it is read; none, or values at the ends of a half float, are harmless.
TEST_F(BeamBulletTest, HostileLaunchesAreRefusedOrHarmless)
{
    // Proper launches first, so that the forged calls find a living target. At a rate of 0.5 the
    // server's beams live 120 ticks, and the 30 messages below with two frames each take 60; a
    // longer table must keep within that.
    Bullet* arc = beam<BulletElectricityArcBeam2b>([&](auto& b) { b.launch(anchor, V3(), 0, 0.5, 0.1); });
    Bullet* field = beam<BulletForceFieldBlue>([&](auto& b) { b.launch(anchor, V3(), 300, 0.5, 0.1); });
    Bullet* taper = beam<BulletTaperPink>([&](auto& b) { b.launch(anchor, V3(), 0, 1, 0.5, 0.1); });
    Bullet* sweepingArc =
        beam<BulletElectricityArcChainedBeam2b>([&](auto& b) { b.launchChained(anchor, V3(), 0, 1, 0.5, 0.1); });
    Bullet* sweepingTaper =
        beam<BulletTaperChainedBeam3>([&](auto& b) { b.launchChained(anchor, V3(), 0, 1, 1, 0.5, 0.1); });
    frames(2);
    struct Row {
        const RuntimeClass* call;
        Bullet* target;
        // How many half floats follow the anchor in the call. The counts fit two for the starting
        // point and one for each further number: heading, rate and fade make 5 for the arc, and
        // the taper's spread makes it 6.
        int32_t halves;
    };
    const Row rows[] = {
        {&RPCBulletElectricityArcLaunch::classRecord, arc, 5},
        {&RPCBulletForceFieldLaunch::classRecord, field, 5},
        {&RPCBulletTaperLaunch::classRecord, taper, 6},
        {&RPCBulletElectricityArcChainedLaunchChained::classRecord, sweepingArc, 6},
        {&RPCBulletTaperChainedLaunchChained::classRecord, sweepingTaper, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(&row - rows);
        for (VyrBase* named : {static_cast<VyrBase*>(playerOf(0)), static_cast<VyrBase*>(nullptr)}) {
            // The same value fills all the numbers of a call, so 0 also means a rate and a fade of
            // zero.
            for (float value : {131000.0f, -131000.0f, 0.0f}) {
                Packet written(Packet::KIND_NETWORK);
                // Written in the server's role, so that the object references are those a client
                // would get from its server.
                onServer([&] {
                    // The order is the one the client reads in: command, class, target, anchor,
                    // numbers. A field left out or moved would shift all that follows, and the
                    // message would fail for the wrong reason.
                    uint8_t code = NetRole::COMMAND_RPC;
                    written.doBits(code, 2);
                    // Local copies are passed, so whatever the packet does with its arguments
                    // cannot change the table.
                    const RuntimeClass* callClass = row.call;
                    written.doClassID(callClass);
                    VyrBase* target = row.target;
                    written.doPointer2(target, &VyrBase::classRecord);
                    VyrBase* anchorRef = named;
                    written.doPointer2(anchorRef, &VyrBase::classRecord);
                    for (int32_t i = 0; i < row.halves; ++i) {
                        float half = value;
                        written.doFloat16(half);
                    }
                });
                // A second packet is filled with the written bytes and sized to them, so the
                // client reads from the start and cannot run on into unused space.
                Packet message(Packet::KIND_NETWORK, written.contentLength());
                message.loadFrom(written.data(), size_t(written.contentLength()));
                onClient([&] { client().processMessage(message); });
                // A player record can be looked up but is no game object, so the read has to fail.
                // A null anchor is accepted.
                EXPECT_EQ(message.failed(), named != nullptr) << "a player record is no anchor";
                frames(2);
                // The frames and the drawing are part of the test: accepted values must also
                // survive movement and the building of the skin.
                renderFrame();
            }
        }
    }
    // The server's beams still go with their anchor.
    onServer([&] { anchor->destroy(); });
    frames(3);
    EXPECT_EQ(controllerOf(client(0)).enemyBulletGroup->countChildren(), 0);
}

TEST_F(BeamBulletTest, ABeamWithoutItsReferenceFrameIsFatalUnderItsKindsLabel)
{
    // The beams are local and never launched or registered; the check for the reference frame
    // needs nothing more.
    BulletElectricityArcBeam1 arc;
    BulletForceFieldBlue field;
    BulletTaperBlue taper;
    const std::pair<BulletBeam*, const char16_t*> beams[] = {
        {&arc, u"Function: BulletElectricityArc::netPostReplicate()"},
        {&field, u"Function: BulletForceField::netPostReplicate()"},
        {&taper, u"Function: BulletTaper::netPostReplicate()"},
    };
    for (const auto& [beam, function] : beams) {
        beam->pRefQuad = nullptr;
        // A name from a structured binding cannot be captured directly before C++20, so the lambda
        // makes its own copy of the pointer.
        const std::u16string message = fatalMessage([beam = beam] { beam->netPostReplicate(); });
        // Only parts of the message are looked for, so the rest of its text may change freely.
        EXPECT_NE(message.find(u"Statement: classprop_pRefQuad != NULL"), std::u16string::npos) << wideToUtf8(message);
        EXPECT_NE(message.find(function), std::u16string::npos) << wideToUtf8(message);
    }
}

}  // namespace beam_bullets
