/*
 * Holds what waves share: replicated settings, the intro, the building and clearing of objects,
 * and warning banners. Methods such as createWave and showIntro invoke a replicated call, and the
 * local_ methods do the work against the current SessionWorld. A concrete wave must override
 * local_createWave, which local_buildWave runs under a label. The intro reads the boss flag, the
 * text ids and the world's wave counters, so these must be set before it runs.
 */
#include "waves/Wave.h"

#include <bit>
#include <cmath>

#include "base/RegistrationLabel.h"
#include "base/ReplicatedCall.h"
#include "base/SessionTexts.h"
#include "base/SessionWorld.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/Vyr.h"
#include "effects/ShowEffect.h"
#include "effects/WarningStrip.h"
#include "media/VyrGraphics.h"
#include "net/VyrBaseCalls.h"
#include "waves/WaveCalls.h"

VYR_REGISTER_ABSTRACT(Wave, VyrBase);

namespace {

constexpr double kIntroSeconds = 3.0;
// The starfield speed per wave of a planet: 25 for the first, 250 for the tenth.
constexpr float kStarfieldSpeedStep = 25.0f;

}  // namespace

Wave::Wave() = default;

void Wave::netReplicate(Packet& packet) { serializeFields(packet); }

void Wave::serializeFields(Packet& packet)
{
    // The base part comes first, and reading and writing share this one sequence, so a field added
    // here changes the format for both ends.
    VyrBase::netReplicate(packet);
    packet.doBool(cleanSweepSpoiled);
    packet.doBool(isBossWave);
    wire::Raw::carry(packet, zoom);
    wire::Raw::carry(packet, starfieldDirection);
    packet.doPackedInt(music);
    wire::WaveVariant::carry(packet, variant);
}

void Wave::onDelayedStateDue()
{
    // The state is set before the change is announced, so the handler of the second call comes
    // after the new state.
    RPCSetState(this, stateGoto).invoke();
    RPCWaveOnStateChange(this).invoke();
}

bool Wave::isFinished()
{
    const SessionWorld& gc = controller();
    // Both counts must reach 0; a remaining secondary enemy keeps the wave going.
    return gc.primaryEnemyCount == 0 && gc.secondaryEnemyCount == 0;
}

void Wave::local_setVariant(int32_t newVariant) { variant = newVariant; }

void Wave::local_showIntro()
{
    SessionWorld& gc = controller();
    if (isBossWave) {
        starfieldSpeed = 0;
        // A boss wave that already chose its music keeps it; only 0 is replaced by the boss music.
        music = music == 0 ? kBossMusic : music;
    } else {
        starfieldSpeed = kStarfieldSpeedStep * float(gc.waveInPlanet + 1);
    }
    if (introTextId != 0) {
        gc.setMessage(1, introTextId, kIntroSeconds, u"");
    } else {
        gc.setMessage(1, 0, kIntroSeconds, formatText(TXT_WAVEX, gc.wave + 1));
    }
    if (titleTextId != 0) {
        gc.setMessage(2, titleTextId, kIntroSeconds, u"");
    }
    if (subtitleTextId != 0) {
        gc.setMessage(3, subtitleTextId, kIntroSeconds, u"");
    }
}

void Wave::local_createWave() { VYR_FATAL(u"Attempt to create abstract wave."); }

void Wave::local_buildWave()
{
    // The label is a named local so that it lasts until local_createWave returns. It uses the
    // runtime class, so each concrete wave gets its own name.
    const RegistrationLabel label(getClass()->getName() + u"::local_createWave");
    local_createWave();
}

void Wave::clearWaveObjects()
{
    SessionWorld& gc = controller();
    // Enemies and formation pieces live in separate groups, so both must be emptied.
    gc.enemyGroup->local_deleteChildren();
    gc.formationGroup->local_deleteChildren();
}

// The position is cut to whole units towards zero, so x of -10.7 becomes -10; z is passed on
// unchanged.
void Wave::local_showBanner(V3 at, float length, bool safe)
{
    // A world whose scene a hostile host never built has no group to show it in.
    showEffect(&SessionScene::particleGroup,
               [&] { return WarningStrip::zoneBanner(std::trunc(at.x), std::trunc(at.y), at.z, length, safe); });
}

void Wave::setVariant(int32_t newVariant) { RPCWaveSetVariant(this, newVariant).invoke(); }
void Wave::showIntro() { RPCWaveShowIntro(this).invoke(); }
void Wave::createWave() { RPCWaveCreateWave(this).invoke(); }
void Wave::runClearWaveObjects() { RPCWaveClearWaveObjects(this).invoke(); }
void Wave::showBanner(const V3& at, float length, bool safe) { RPCWaveShowBanner(this, at, length, safe).invoke(); }

float Wave::displayHeight()
{
    const VyrGraphics* graphics = vyr->pVyrGraphics;
    // Without graphics the height is 0, which gives banners of no length or offset instead of a
    // null access.
    return graphics ? float(graphics->virtualHeight) : 0.0f;
}

// The length is an eighth of the display height: 135 for a height of 1080.
void Wave::showCentreSafeBanner() { showBanner(V3(), displayHeight() * 0.25f * 0.5f, true); }

void Wave::showBottomEdgeBanner(bool safe)
{
    const VyrGraphics* graphics = vyr->pVyrGraphics;
    const int32_t screenWidth = graphics ? graphics->virtualWidth : 0;
    // The height is scaled by the zoom to place the banner below the centre. The halving is done
    // in integers, so a width of 1281 gives 640.
    showBanner(V3(0, -displayHeight() * zoom, 0), float(screenWidth / 2), safe);
}

SessionWorld& Wave::controller()
{
    SessionWorld* gc = SessionWorld::current();
    // Callers use the returned reference without a test of their own, so a world must exist before
    // any of them runs.
    VYR_CHECK(gc != NULL);
    return *gc;
}
