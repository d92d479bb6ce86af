/*
 * Drives the corn and its backdrop from one state: local_createWave ends in SUN_RISEN, tick on the
 * server moves to SUN_SETTING once the enemy group is empty, and local_onStateChange books
 * SUN_DOWN a second later. Where the wave is shown, netPostReplicate makes the two glows and tick
 * scales them by glowSize, which reads nothing but the state and the time spent in it.
 */
#include "waves/WaveCornSun.h"

#include <algorithm>

#include "base/EffectSupport.h"
#include "base/GameSounds.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/Vyr.h"
#include "effects/ShowEffect.h"
#include "enemies/Corn.h"
#include "enemies/ScriptState.h"
#include "language/TextIds.h"
#include "media/Quad.h"
#include "media/VyrGraphics.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/GroupFirstN.h"
#include "waves/Formation.h"
#include "waves/WaveCalls.h"
#include "widgets/RingPulse.h"

VYR_REGISTER(WaveCornSun, Wave);
GAME_REGISTER_OWN_CALL(RPCWaveCornSunCreateWave, WaveCornSun, RPCWaveCreateWave);
GAME_REGISTER_OWN_CALL(RPCWaveCornSunOnStateChange, WaveCornSun, RPCWaveOnStateChange);

namespace {
constexpr int32_t kCornSunGroups = 3;
constexpr float kCornSunSpeed = 50;
constexpr float kCornSunHeatRate = 0.5f;

// A glow above the view, invisible until the tick sizes it.
RingPulse* makeGlow(const char16_t* frame, float spin, uint32_t colour, float height)
{
    auto* glow = new RingPulse(*static_cast<const Quad*>(findFrame(frame)), spin, 1.0);
    glow->position = V3(0, 0.5f * 3.0f * height, 0);
    glow->color = colour;
    glow->setPostScale(V3());
    return glow;
}
}  // namespace

WaveCornSun::WaveCornSun()
{
    titleTextId = TXT_WAVECORNSUN1;
    subtitleTextId = TXT_WAVECORNSUN2;
}

WaveCornSun::~WaveCornSun()
{
    // The glows sit in the scene's effect group, so they are marked for removal here and not
    // deleted directly; where none were made, both references are null.
    for (RingPulse* glow : {corona1.get(), corona2.get()}) {
        if (glow) {
            glow->bPendingDelete = true;
        }
    }
}

void WaveCornSun::netReplicate(Packet& packet)
{
    serializeFields(packet);
    carryScriptState(packet, *this);
}

void WaveCornSun::netPostReplicate()
{
    Wave::netPostReplicate();
    whereShown([&] {
        // Keeps a repeated call from making a second pair.
        if (corona1) {
            return;
        }
        const SessionWorld* world = SessionWorld::current();
        const VyrGraphics* graphics = vyr->pVyrGraphics;
        const float height =
            2.0f * float((graphics ? graphics->virtualHeight : 0) / 2) * (world ? world->zoomFactor : 1.0f);
        corona1 =
            showEffect(&SessionScene::effectGroup, [&] { return makeGlow(u"godcorona1:0", 0, 0xFFFF0000, height); });
        corona2 =
            showEffect(&SessionScene::effectGroup, [&] { return makeGlow(u"godcorona2:0", 0.1f, 0xFFFF8000, height); });
    });
}

void WaveCornSun::tick(double time, double dt)
{
    Wave::tick(time, dt);
    {
        ServerOnlyScope scope;
        SessionWorld* world = SessionWorld::current();
        // The enemy group can be empty before the corn is built as well; the state test keeps that
        // from counting as the end.
        if (!scope.skip && state == SUN_RISEN && world && world->enemyGroup && !world->enemyGroup->firstChild) {
            local_gotoState(SUN_SETTING, 0.0);
        }
    }
    whereShown([&] {
        const float s = glowSize();
        for (RingPulse* glow : {corona1.get(), corona2.get()}) {
            if (glow) {
                glow->setPostScale(V3(8 * s, 4 * s, s));
            }
        }
    });
}

float WaveCornSun::glowSize() const
{
    // The glow rises fast and then slows, and sets slowly and then speeds up: half a second into
    // either phase its size is 0.75. The clamp at one second matches the delay before SUN_DOWN, so
    // the size has come down to 0 when that state begins.
    const float t = std::clamp(static_cast<float>(timeInState), 0.0f, 1.0f);
    if (state == SUN_RISEN) {
        return 1 - (1 - t) * (1 - t);
    }
    return state == SUN_SETTING ? 1 - t * t : 0.0f;
}

// The state test holds the wave open while the glows shrink, though the corn is already gone.
bool WaveCornSun::isFinished() { return state == SUN_DOWN && Wave::isFinished(); }

void WaveCornSun::local_onStateChange()
{
    if (state == SUN_SETTING) {
        local_gotoState(SUN_DOWN, 1.0);
    }
}

void WaveCornSun::local_createWave()
{
    Formation formation(controller());
    const float w = formation.w;
    const float h = formation.h;
    auto* root = formation.addToScene<GroupFirstN>([](GroupFirstN& g) { g.construct(1); });
    NetRandom& random = THEROLE->random;
    for (int32_t g = 0; g < kCornSunGroups; ++g) {
        auto* group = Formation::addMember<EnemyGroup>(*root, Formation::constructEnemy);
        for (int32_t c = 0; c < g + 3; ++c) {
            const float s = c % 2 == 0 ? -1.0f : 1.0f;
            // Keeps the entry within an eighth of the height either side of the middle. A cob
            // draws its height here and its size below, so reordering the draws changes the
            // pattern.
            const float y = 0.5f * h * (random.getF(0.5f) - 0.25f);
            Formation::addMember<Corn>(*group, [&](Corn& corn) {
                const float k = 0.65f + random.getF(0.35f);
                corn.construct(V3(0.5f * 1.2f * w * s, y, 0), kCornSunSpeed, s * kPi, k, kCornSunHeatRate);
            });
        }
    }
    // Comes after the corn is in place, as tick takes an empty enemy group in SUN_RISEN for the
    // end.
    local_gotoState(SUN_RISEN, 0.0);
}
