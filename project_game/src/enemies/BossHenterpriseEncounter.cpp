/*
 * Turns state numbers into moves, attacks and rewards for the meetings with the ship. Entering a
 * state appends commands to the navigator and either schedules the next state through
 * local_gotoState or, in states 5 and 9, leaves that to tickLaterMeeting, which goes on once the
 * navigator is empty. Positions come from faceSignX and faceSignY, so face has to run before a
 * station, a drift or the wreck's exit is built. attackNow and leaveWreck do their work behind a
 * ServerOnlyScope, while moves are appended without one.
 */
#include "enemies/BossHenterpriseEncounter.h"

#include <algorithm>
#include <cmath>

#include "base/GameSounds.h"
#include "base/ObjectRegistration.h"
#include "base/SessionWorld.h"
#include "core/ErrorManager.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "enemies/BossHenterpriseWreck.h"
#include "enemies/ScriptState.h"
#include "media/SoundStream.h"
#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/GiftWeapon.h"
#include "objects/NavFigureEight.h"
#include "objects/NavGotoBezierAngled.h"
#include "objects/NavGotoBezierRandom.h"
#include "objects/NavGotoLine.h"
#include "objects/NavRemoveOwner.h"
#include "objects/NavStatic.h"
#include "objects/Navigator.h"
#include "objects/Satellite.h"

namespace {

// Where the ship is parked before it enters, beyond its edge.
constexpr float kParkedBeyond = 550;
// The line the ship withdraws to and drifts along, beyond its edge.
constexpr float kWithdrawnBeyond = 256;
// The rate times kStationSeconds is 1 (0.25 * 4), and state 1 waits the same 4 seconds before it
// goes on, so the three values belong together.
constexpr float kStationRate = 0.25f;
constexpr double kStationSeconds = 4.0;
constexpr float kWreckSpeed = 50;
constexpr int32_t kStageGifts = 3;
constexpr int32_t kSwarms = 8;

template <class Command, class Setup>
Command* makeMove(Setup setup)
{
    return createRegistered<Command>(nullptr, setup);
}

}  // namespace

void BossHenterpriseEncounter::netReplicate(Packet& packet)
{
    BossHenterprise::netReplicate(packet);
    carryScriptState(packet, *this);
}

void BossHenterpriseEncounter::face(int32_t signX, int32_t signY)
{
    faceSignX = signX;
    faceSignY = signY;
    // Top (0, 1) gives 0 * π/2 = 0, bottom (0, -1) gives 2 * π/2 = π, right (1, 0) gives -π/2 and
    // left (-1, 0) gives π/2. One of the two signs has to be 0.
    angleOffset = signX == 0 ? float(1 - signY) * kHalfPi : -float(signX) * kHalfPi;
}

V3 BossHenterpriseEncounter::edgePoint(float k) const
{
    const WorldRect r = world().getVisibleRect();
    // Only the size of the view is used, so the point is relative to the world's origin. The zero
    // sign cancels its axis: in a view of 800 by 600 with k = 256, the top gives (0, 556) and the
    // left (-656, 0).
    return V3(((r.right - r.left) / 2 + k) * float(faceSignX), ((r.top - r.bottom) / 2 + k) * float(faceSignY), 0);
}

void BossHenterpriseEncounter::enterStage(int32_t health)
{
    maxHealth = health;
    setHealth(health, -1);
    // The jump target depends on the current edge, so the caller sets the face signs before it
    // enters a stage.
    navigator->jumpTo(edgePoint(kParkedBeyond), 0, nullptr);
    local_gotoState(1, 0);
}

void BossHenterpriseEncounter::appendStation(float k, float angle, InterpolationCurve easing)
{
    const V3 at = edgePoint(k);
    navigator->appendCommand(makeMove<NavStatic>([&](NavStatic& command) {
        command.setParameters(at, angle);
        command.setInfluence(easing, kStationRate);
        command.setDuration(kStationSeconds);
    }));
}

void BossHenterpriseEncounter::appendEntrance() { appendStation(0, 0, InterpolationCurve::QuadOut); }

void BossHenterpriseEncounter::appendWithdrawal()
{
    // angleOffset + π/2 is the direction out of the view: π/2 (up) for the top edge, 0 for the
    // right, π for the left and 3π/2 for the bottom. appendDrift uses the same angle for its
    // swoop.
    appendStation(kWithdrawnBeyond, angleOffset + kHalfPi, InterpolationCurve::SineInOut);
}

void BossHenterpriseEncounter::appendExit() { appendStation(kParkedBeyond, 0, InterpolationCurve::QuadIn); }

void BossHenterpriseEncounter::appendDrift(float speed, float spread)
{
    const WorldRect r = world().getVisibleRect();
    const float w = r.right - r.left;
    const float h = r.top - r.bottom;
    const V3 middle = edgePoint(kWithdrawnBeyond);
    // The signs are swapped on purpose, so that the stretch runs along the edge and not across it.
    // At the top, with a view 800 wide and a spread of 0.5, it is (200, 0), and the drift covers
    // 400 units around the middle.
    const V3 stretch(spread / 2 * w * float(faceSignY), spread / 2 * h * float(faceSignX), 0);
    const V3 a = middle + stretch;
    const V3 b = middle - stretch;
    navigator->appendCommand(makeMove<NavGotoBezierRandom>(
        [&](NavGotoBezierRandom& command) { command.setParameters(speed, false, a.x, a.y, b.x, b.y, speed); }));
    // The swoop runs from where the drift left the ship through the centre of the view and back out. Its command
    // puts the ship's pose in place of its first point when it starts, so the centre comes second: as the first
    // point it would be replaced, and the ship would go straight back to its line beyond the edge, where its hit
    // circle never reaches into the view.
    const float out = angleOffset + kHalfPi;
    const V3 outward(std::cos(out), std::sin(out), 0);
    navigator->appendCommand(makeMove<NavGotoBezierAngled>([&](NavGotoBezierAngled& command) {
        command.setParameters(speed, false, speed);
        command.addPoint(middle, outward);
        command.addPoint(V3(), V3(0, 1, 0));
        command.addPoint(middle, outward);
    }));
}

void BossHenterpriseEncounter::appendShake(float amplitude, float fadeRate)
{
    navigator->appendCommand(makeMove<NavFigureEight>(
        [&](NavFigureEight& command) { command.setParameters(amplitude, kTwoPi, fadeRate, 0); }));
}

// The scripts call this from state changes without a guard of their own; the scope here keeps
// every peer but the server from starting the attack.
void BossHenterpriseEncounter::attackNow(int32_t selector)
{
    ServerOnlyScope scope;
    if (!scope.skip) {
        attack(position, selector);
    }
}

void BossHenterpriseEncounter::timedShot(double time, double interval, int32_t selector)
{
    // The next shot is timed from now and not from the moment it was due, so a long frame causes
    // one late shot and no burst to catch up. nextShotTime is shared by all selectors: when two
    // shots are due in the same tick, the first call fires and holds back the second.
    if (nextShotTime < time) {
        attack(position, selector);
        nextShotTime = time + interval;
    }
}

bool BossHenterpriseEncounter::isIdle() const { return hasNoMoveLeft(navigator); }

void BossHenterpriseEncounter::repeatState(int32_t target, double delay)
{
    // State 0 has no case in the shared scripts, so passing through it does nothing except put a
    // different state between two entries of the target.
    local_gotoState(0, 0);
    local_gotoState(target, delay);
}

void BossHenterpriseEncounter::dropStageRewards()
{
    SessionWorld& w = world();
    w.dropPowerup(nullptr);
    for (int32_t i = 0; i < kStageGifts; ++i) {
        // The type is picked anew for each gift, so the three need not match.
        w.dropGift(pickGiftWeaponType(true));
    }
    Satellite::drop(int32_t(THEROLE->random.getI(Satellite::NONE)), position);
}

void BossHenterpriseEncounter::dropVictoryRewards()
{
    world().dropPowerup(nullptr);
    world().dropGift(pickGiftWeaponType(true));
}

void BossHenterpriseEncounter::faceByStage(const int32_t (&signs)[5][2])
{
    const int32_t numStages = 5;
    // A meeting may not have more damage stages than the table has rows. The clamp then maps a
    // stage outside 0 to 4 to the nearest row, so 7 would use row 4.
    VYR_CHECK(numStages >= classprop_numDamageStages);
    const int32_t stage = std::clamp(damageStage, 0, numStages - 1);
    face(signs[stage][0], signs[stage][1]);
}

bool BossHenterpriseEncounter::runSharedState()
{
    // A copy made without its construct call (sent by a faulty or hostile peer) has no navigator to script.
    if (!navigator) {
        return true;
    }
    // The waits add up to 4 + 2 + 4 = 10 seconds from entering state 1 to entering state 4.
    switch (state) {
    case 1:
        appendEntrance();
        local_gotoState(2, 4.0);
        return true;
    case 2:
        attackNow(ATTACK_CHARGE_WARNING);
        local_gotoState(3, 2.0);
        return true;
    case 3:
        attackNow(ATTACK_LIGHTNING);
        local_gotoState(4, 4.0);
        return true;
    default:
        return false;
    }
}

void BossHenterpriseEncounter::withdrawWithStorm(int32_t next)
{
    appendWithdrawal();
    attackNow(ATTACK_FEATHER_STORM);
    // The wait is a second longer than the station's 4 seconds, so the ship has finished its
    // withdrawal when the next state begins.
    local_gotoState(next, 5.0);
}

// Relies on cannonCounter being 0 at the first entry, which states 5 and 6 see to. Entries 1 to 7
// come back after 0.25 s and the eighth goes on, so the last entry is 7 * 0.25 = 1.75 s after the
// first, and with a nextDelay of 5 the next state starts 6.75 s after it.
void BossHenterpriseEncounter::swarmStep(int32_t self, int32_t next, double nextDelay)
{
    ++cannonCounter;
    if (cannonCounter < kSwarms) {
        repeatState(self, 0.25);
    } else {
        local_gotoState(next, nextDelay);
    }
}

void BossHenterpriseEncounter::runLaterMeetingState(const LaterMeeting& meeting)
{
    if (runSharedState()) {
        return;
    }
    switch (state) {
    case 4:
        withdrawWithStorm(5);
        break;
    case 5:
        cannonCounter = 0;
        // No next state is scheduled here: the drift lasts as long as its commands do, and
        // tickLaterMeeting enters state 6 when they run out. States 5 to 8 then form a loop, and
        // nothing in this switch enters 9, so leaving the loop is up to the meeting itself.
        appendDrift(meeting.driftSpeed, meeting.driftSpread);
        break;
    case 6:
        cannonCounter = 0;
        local_gotoState(7, 1.0);
        break;
    case 7:
        swarmStep(7, 8, 5.0);
        // swarmStep has already counted this entry, so 1 marks the first of the eight and the
        // shake is appended once per cycle.
        if (cannonCounter == 1) {
            appendShake(9.0f, 1.0f);
        }
        attackNow(meeting.swarm);
        break;
    case 8:
        attackNow(ATTACK_FEATHER_STORM);
        local_gotoState(5, 5.0);
        break;
    case 9:
        appendExit();
        break;
    case 10:
        // Has to come first: the parking point, the starfield direction and the entrance in state
        // 1 all follow from the new edge.
        updateFaceSigns();
        navigator->jumpTo(edgePoint(kParkedBeyond), 0, nullptr);
        world().setStarfieldDirection(angleOffset + kHalfPi, 0.25f);
        local_gotoState(1, 2.0);
        break;
    default:
        break;
    }
}

void BossHenterpriseEncounter::finishStageReaction()
{
    whereShown([] { playStream(FIND_RESOURCE(SoundStream, u"soundSuspense")); });
    world().setBackgroundTransition(0.05f, 1.0f);
    BossHenterprise::onDamageStageChanged();
}

void BossHenterpriseEncounter::leaveWreck(bool finalWreck)
{
    ServerOnlyScope scope;
    if (scope.skip) {
        return;
    }
    // construct runs inside addRegistered, before the navigator is used below, and hands over the
    // ship's facing so that the wreck lies as the ship did.
    auto* wreck = addRegistered(nullptr, new BossHenterpriseWreck,
                                [&](BossHenterpriseWreck& made) { made.construct(angleOffset, finalWreck); });
    world().addEnemyDeferred(wreck);
    wreck->navigator->setLoopMode(0);
    wreck->navigator->jumpTo(position, 0, nullptr);
    // The final wreck gets no commands beyond the jump, because its own script removes it after
    // the last blast.
    if (finalWreck) {
        return;
    }
    const V3 exit = edgePoint(kParkedBeyond);
    wreck->navigator->appendCommand(
        makeMove<NavGotoLine>([&](NavGotoLine& command) { command.setParameters(kWreckSpeed, false, exit); }));
    // A retreating wreck never gets past its burning state, so this command at the end of the line
    // is what takes it out of the game.
    wreck->navigator->appendCommand(makeMove<NavRemoveOwner>([](NavRemoveOwner&) {}));
}
