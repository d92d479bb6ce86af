/*
 * Ends a tentacle's chain with a claw and drives its throwing through script states.
 * startLaunching stores the rate, shots and cargo and enters LAUNCH after the delay. LAUNCH goes
 * on to RELOAD while shots are left and otherwise to REST; RELOAD loads and aims the claw and goes
 * back to LAUNCH. The variant's posePresets supplies the angles that go with the steps.
 */
#include "enemies/CrabTentacle5Launch.h"

#include "base/GameObjectCalls.h"
#include "base/ReplicatedArguments.h"
#include "base/ReplicatedCall.h"
#include "base/SessionRoot.h"
#include "core/LerpFunctions.h"
#include "core/Packet.h"
#include "enemies/CrabSegment5Launch.h"
#include "enemies/CrabTentacle5Calls.h"
#include "enemies/EnemyLook.h"
#include "enemies/ScriptState.h"

VYR_REGISTER(CrabTentacle5Launch, CrabTentacle5);
GAME_REGISTER_OWN_CALL(RPCCrabTentacle5LaunchOnStateChange, CrabTentacle5Launch, RPCGameObjectStateChange);

namespace {
constexpr float kCrabClawX = 96;
constexpr float kCrabClawScaleAfterTwo = 0.75f;
constexpr float kCrabClawScaleOtherwise = 0.5625f;
}

void CrabTentacle5Launch::construct(const V3& at, float angle, int32_t kind)
{
    RPCCrabTentacle5LaunchConstruct(this, at, angle, kind).invoke();
}

void CrabTentacle5Launch::local_constructTentacle(const V3& at, float angle, int32_t kind)
{
    CrabTentacle5::local_constructTentacle(at, angle, kind);
    // Counted before the claw joins the chain. Two segments give a claw scale of 0.75, any other
    // number 0.5625, which is 0.75 * 0.75.
    int32_t members = 0;
    for (BasicLink* child = firstChild; child; child = child->next) {
        ++members;
    }
    const float clawScale = members == 2 ? kCrabClawScaleAfterTwo : kCrabClawScaleOtherwise;
    // A tentacle placed at a negative x gets a flipped claw.
    appendSegment(new CrabSegment5Launch, V3(kCrabClawX, 0, 0), clawScale, 1.0f, at.x < 0);
    local_gotoState(REST, 0);
}

void CrabTentacle5Launch::netReplicate(Packet& packet)
{
    // The order of these fields is the wire format, so writer and reader must change together.
    CrabTentacle5::netReplicate(packet);
    carryScriptState(packet, *this);
    ReplicatedArguments::carryHalf(packet, poseRate);
    packet.doPackedInt(shotsLeft);
    wire::PackedIn<CrabSegment5Launch::CARGO_NONE, CrabSegment5Launch::CARGO_ENERGY_BALL>::carry(packet, cargoType);
}

// The claw is recognised as the last child, so nothing may be appended after it. An empty chain or
// a last child of another type gives null.
CrabSegment5Launch* CrabTentacle5Launch::getLaunchSegment() const
{
    return dynamic_cast<CrabSegment5Launch*>(static_cast<VyrBase*>(lastChild));
}

void CrabTentacle5Launch::startLaunching(float rate, int32_t shots, int32_t cargo, double delay)
{
    RPCCrabTentacle5LaunchStartLaunching(this, rate, delay, shots, cargo).invoke();
}

void CrabTentacle5Launch::local_startLaunching(float rate, double delay, int32_t shots, int32_t cargo)
{
    poseRate = rate;
    shotsLeft = shots;
    cargoType = cargo;
    local_gotoState(LAUNCH, delay);
}

// Presets count from 1 and rows from 0, so PRESET_AIM (3) reads row 2. Without a table, as in this
// class, no pose is sent.
void CrabTentacle5Launch::setPosePreset(int32_t preset)
{
    const Poses* poses = posePresets();
    if (poses && preset >= PRESET_REST && preset <= PRESET_AIM) {
        const float* a = (*poses)[preset - PRESET_REST];
        setPose(a[0], a[1], a[2], a[3], poseRate);
    }
}

void CrabTentacle5Launch::local_onStateChange()
{
    // A tentacle made without its construct call (sent by a faulty or hostile peer) has no claw to work.
    CrabSegment5Launch* claw = getLaunchSegment();
    if (!claw) {
        return;
    }
    switch (state) {
    case REST: setPosePreset(PRESET_REST); break;
    case LAUNCH:
        claw->setLaunchRequest(true);
        if (shotsLeft > 0) {
            // With shotsLeft at 2 the states run LAUNCH, RELOAD, LAUNCH, RELOAD, LAUNCH, REST: the
            // count drops on the way into a reload, and the LAUNCH that finds 0 ends the series.
            --shotsLeft;
            setPosePreset(PRESET_THROWN);
            local_gotoState(RELOAD, 1.0 / poseRate);
        } else {
            local_gotoState(REST, 0);
        }
        break;
    case RELOAD: {
        // Cargo and target are set here so that the claw has them before the next LAUNCH requests
        // the throw.
        claw->setCargoType(cargoType);
        SessionRoot* root = SessionRoot::current();
        // The target is picked anew at each reload, and is null without a session.
        claw->setCargoTarget(root ? root->findRandomPlayerInfo() : nullptr);
        setPosePreset(PRESET_AIM);
        // Faster tentacles swish higher: a rate of 0.5 or less gives 0, 0.75 gives 0.5, and 1 or
        // more gives 1.
        const float pitch = inverseLerpClamped(0.5f, 1.0f, poseRate);
        playNamedSoundAt(u"swish", position, pitch, pitch);
        local_gotoState(LAUNCH, 1.0 / poseRate);
        break;
    }
    default: break;
    }
}
