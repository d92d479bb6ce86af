/*
 * Runs the cave boss's fight as a chain of timed states. Entering a state does its work at once
 * and books the next state with a delay; moving is the exception, since it ends when the navigator
 * has no move left, which the server checks in tick before it picks the next attack. Attacks leave
 * the state handler as a number, and local_attack turns that number and a start point into pollen,
 * a beam or crystals. The curve position where the last move ended is kept between states, because
 * the next move has to begin there.
 */
#include "enemies/BossCaveA.h"

#include "base/GameObjectCalls.h"
#include "base/GameSounds.h"
#include "base/GlobalFunctions.h"
#include "base/ObjectRegistration.h"
#include "base/ReplicatedArguments.h"
#include "base/ReplicatedCall.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "enemies/BulletPollen.h"
#include "enemies/CrystalLaunched.h"
#include "enemies/EnemyLook.h"
#include "enemies/ScriptState.h"
#include "enemies/WarningBeams.h"
#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"
#include "objects/NavGotoBezier.h"
#include "objects/Navigator.h"

VYR_REGISTER(BossCaveA, BossCave);
GAME_REGISTER_OWN_CALL(RPCBossCaveAAttack, BossCaveA, RPCEnemyAttack);
GAME_REGISTER_OWN_CALL(RPCBossCaveAOnStateChange, BossCaveA, RPCGameObjectStateChange);
GAME_REGISTER_OWN_CALL(RPCBossCaveAConstruct, BossCaveA, RPCEnemyConstruct);

namespace {

// Parked out of sight until its entrance 4 s after it is made.
constexpr float kCaveParkedY = -4096;
constexpr double kCaveFirstState = 4.0;
// The curve runs from 1.5 half-widths left of the view's middle to as far right, bowing up (tangents 300 units).
constexpr float kCaveCurveSpeed = 100;
constexpr float kCaveCurveReach = 1.5f;
constexpr float kCaveTangent = 300;
constexpr float kCaveMiddle = 0.5f;
// Each move stops somewhere in the curve's middle half.
constexpr float kCaveStopRange = 0.5f;
constexpr float kCaveStopFrom = 0.25f;
constexpr double kCaveEnterToSatellite = 5.0;
constexpr double kCaveSatelliteToPollen = 0.5;
constexpr double kCavePollenToMove = 3.0;
constexpr double kCaveWarnToThrust = 1.0;
// The crystal lasts 1 + 1 + 4 = 6 s, so the boss sets off again during the last second of its
// retreat.
constexpr double kCaveThrustToMove = 5.0;
// Shorter than a fan crystal's 0.5 + 10 + 2 = 12.5 s, so the boss moves on while the fan is still
// held out.
constexpr double kCaveFanToMove = 6.0;
constexpr float kCaveLoud = 1.0f;
// Nearly silent, yet still playing, while it attacks.
constexpr float kCaveQuiet = 0.001f;
constexpr double kCaveVolumeSlide = 0.25;
// Pollen: six grains into the lower half-circle, 100 to 300 units out.
constexpr float kCavePollenReach = 100;
constexpr float kCavePollenSpread = 200;
constexpr uint32_t kCaveWarningColour = 0xFFFF0000;
// Equal to kCaveWarnToThrust, so the beam runs out as the crystal starts; change the two together.
constexpr double kCaveWarningLife = 1.0;
// The thrust: one big crystal down from the top of the view, out in 1 s, held 1 s, back in 4 s.
constexpr float kCaveThrustScale = 1.3f;
constexpr double kCaveThrustExtend = 1.0;
constexpr double kCaveThrustHold = 1.0;
constexpr double kCaveThrustRetract = 4.0;
// The fan: five crystals within 3π/4 below and behind it, 0.5 to 0.9 in size, starting within half a second;
// out in 0.5 s, held 10 s, back in 2 s.
constexpr float kCaveFanSpread = 3 * kPi / 4;
// With a facing of 0 the angles run from 9π/8 (202.5°) to 15π/8 (337.5°), centred on 3π/2,
// straight down.
constexpr float kCaveFanFrom = 9 * kPi / 8;
constexpr float kCaveFanScaleSpread = 0.39999998f;
constexpr float kCaveFanScaleFrom = 0.5f;
constexpr float kCaveFanStagger = 0.5f;
constexpr double kCaveFanExtend = 0.5;
constexpr double kCaveFanHold = 10.0;
constexpr double kCaveFanRetract = 2.0;
constexpr float kCaveFanPitch = 0.5f;
constexpr double kCavePulseStart = 1.0;

WorldRect caveView() { return SessionWorld::current()->getVisibleRect(); }

}  // namespace

void BossCaveA::local_construct()
{
    BossCave::local_construct();
    maxHealth = kHealth;
    setHealth(kHealth, -1);
    // The navigator exists only once the boss has been constructed, so the base's construct has to
    // run before this line uses it.
    navigator->jumpTo(V3(0, kCaveParkedY, 0), 0, nullptr);
    local_gotoState(ENTER, kCaveFirstState);
}

void BossCaveA::netReplicate(Packet& packet)
{
    EnemyGroupDamageStage::netReplicate(packet);
    carryScriptState(packet, *this);
    // Sent because the next move starts from it. attackCycle is not sent, as it is read only in
    // the server's part of tick.
    ReplicatedArguments::carryHalf(packet, curveStop);
}

void BossCaveA::tick(double time, double dt)
{
    BossCave::tick(time, dt);
    ServerOnlyScope scope;
    if (scope.skip || state != MOVE || !navigator || !hasNoMoveLeft(navigator)) {
        return;
    }
    // The first pollen comes from the SATELLITE state, so the table starts with the thrust's
    // warning. Finished moves then lead to WARN (0), FAN (1), POLLEN (2) and, through the
    // remainder, WARN again.
    static constexpr int32_t kAfterMove[] = {WARN, FAN, POLLEN};
    local_gotoState(kAfterMove[attackCycle], 0);
    attackCycle = (attackCycle + 1) % int32_t(std::size(kAfterMove));
}

void BossCaveA::local_onStateChange()
{
    // A copy made without its construct call (sent by a faulty or hostile peer) has no navigator to script.
    if (!navigator) {
        return;
    }
    switch (state) {
    case ENTER:
        setEngineVolume(kCaveLoud);
        curveStop = kCaveMiddle;
        moveAlongCurve(InterpolationCurve::SineOut, 0, kCaveMiddle);
        local_gotoState(SATELLITE, kCaveEnterToSatellite);
        break;
    case SATELLITE:
        server_dropSatellite();
        local_gotoState(POLLEN, kCaveSatelliteToPollen);
        break;
    case MOVE:
        // No next state is booked here: a move's length depends on the drawn stop, so tick ends it
        // when the navigator is done.
        moveToRandomStop();
        break;
    case POLLEN:
        setEngineVolume(kCaveQuiet);
        attackFromServer(*this, ATTACK_POLLEN);
        local_gotoState(MOVE, kCavePollenToMove);
        break;
    case WARN:
        setEngineVolume(kCaveQuiet);
        attackFromServer(*this, ATTACK_WARNING);
        local_gotoState(THRUST, kCaveWarnToThrust);
        break;
    case THRUST:
        // The engine is already quiet from WARN, the one state that leads here; the move that
        // follows makes it loud again.
        attackFromServer(*this, ATTACK_THRUST);
        local_gotoState(MOVE, kCaveThrustToMove);
        break;
    case FAN:
        setEngineVolume(kCaveQuiet);
        attackFromServer(*this, ATTACK_FAN);
        local_gotoState(MOVE, kCaveFanToMove);
        break;
    default:
        break;
    }
}

void BossCaveA::moveToRandomStop()
{
    const float from = curveStop;
    // A draw of 0.3 gives a stop of 0.55. It may lie on either side of the old stop, and a start
    // above the stop runs the curve backwards.
    const float stop = THEROLE->random.getF(kCaveStopRange) + kCaveStopFrom;
    moveAlongCurve(InterpolationCurve::SineInOut, from, stop);
    curveStop = stop;
    // A pulse starts at once, running the way the boss goes.
    pulseTimer = kCavePulseStart;
    pulseReversed = from > stop;
    setEngineVolume(kCaveLoud);
}

void BossCaveA::moveAlongCurve(InterpolationCurve easing, float start, float stop)
{
    const WorldRect r = caveView();
    // In a view 800 units wide the reach is 1.5 * 800 / 2 = 600, so both ends lie 200 beyond the
    // edges and the entrance begins out of sight.
    const float reach = kCaveCurveReach * (r.right - r.left) / 2;
    navigator->appendCommand(createRegistered<NavGotoBezier>(nullptr, [&](NavGotoBezier& move) {
        move.setSpeed(kCaveCurveSpeed, false);
        move.setCurveEasing(easing);
        move.setCurveRange(start, stop);
        move.addPoint(V3(-reach, 0, 0), V3(kCaveTangent, kCaveTangent, 0));
        move.addPoint(V3(reach, 0, 0), V3(kCaveTangent, -kCaveTangent, 0));
    }));
}

void BossCaveA::setEngineVolume(float volume) { engineSound.setVolume(volume, kCaveVolumeSlide); }

void BossCaveA::local_attack(const V3& from, int32_t parameter)
{
    switch (parameter) {
    case ATTACK_POLLEN:
        spitPollen(from);
        break;
    case ATTACK_WARNING:
        showWarningBeam(this, from, -kHalfPi, kCaveWarningColour, kCaveWarningLife, 0, WarningSpan::SCREEN_HEIGHT);
        break;
    case ATTACK_THRUST:
        thrustCrystal(from);
        break;
    case ATTACK_FAN:
        fanCrystals(from);
        break;
    default:
        break;
    }
}

void BossCaveA::spitPollen(const V3& from)
{
    for (int32_t i = 0; i < kPollen; ++i) {
        // The angle falls between π and 2π, where the sine is negative: a draw of π/2 gives 3π/2,
        // straight down.
        const float angle = THEROLE->random.getF(kPi) + kPi;
        const float reach = THEROLE->random.getF(kCavePollenSpread) + kCavePollenReach;
        addRegistered(SessionWorld::currentGroup(&SessionScene::enemyBulletGroup), new BulletPollen,
                      [&](BulletPollen& grain) { grain.launch(from, angle, reach); });
    }
    playNamedSoundAt(u"pollenSpit", from, 0, 0);
}

void BossCaveA::thrustCrystal(const V3& from)
{
    const WorldRect r = caveView();
    // A view 600 units high puts the crystal's root at y = 300. Its x is the boss's own, and it
    // matches the warning beam because the script queues no move between WARN and THRUST.
    const V3 top(from.x, (r.top - r.bottom) / 2, 0);
    addRegistered(this, new CrystalLaunched, [&](CrystalLaunched& crystal) {
        crystal.construct(top, -kHalfPi, kCaveThrustScale, randomBrightColor(), 0, kCaveThrustExtend, kCaveThrustHold,
                          kCaveThrustRetract);
    });
    playNamedSoundAt(u"crystalThrust", from, 0, 0);
    shakeBackground(0.1f, 1.0f);
}

void BossCaveA::fanCrystals(const V3& from)
{
    // An attack can reach a copy that has no navigator; it then throws its fan as if facing 0.
    const float facing = navigator ? navigator->angle : 0.0f;
    for (int32_t i = 0; i < kFanCrystals; ++i) {
        NetRandom& random = THEROLE->random;
        // C++ does not fix the order in which one call's arguments are evaluated. Drawing angle,
        // size and delay in separate statements keeps their order, so one random sequence gives
        // one fan.
        const float angle = facing + random.getF(kCaveFanSpread) + kCaveFanFrom;
        const float size = random.getF(kCaveFanScaleSpread) + kCaveFanScaleFrom;
        const double delay = random.getF(kCaveFanStagger);
        addRegistered(this, new CrystalLaunched, [&](CrystalLaunched& crystal) {
            crystal.construct(from, angle, size, randomBrightColor(), delay, kCaveFanExtend, kCaveFanHold,
                              kCaveFanRetract);
        });
    }
    playNamedSoundAt(u"crystalThrust", from, kCaveFanPitch, kCaveFanPitch);
}
