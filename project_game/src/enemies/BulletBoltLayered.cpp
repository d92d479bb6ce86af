/*
 * Adds a second, separately coloured layer to the bolt. The base class does the flying, hitting
 * and phase; the front layer only follows, taking its place from the bolt's transform and its
 * frame from the bolt's phase, so both sheets run through their cycles together.
 */
#include "enemies/BulletBoltLayered.h"

#include "core/Packet.h"
#include "base/EffectSupport.h"
#include "enemies/BulletBoltLayeredCalls.h"
#include "media/Skin.h"
#include "net/ClientOnlyScope.h"

VYR_REGISTER(BulletBoltLayered, BulletBolt);

BulletBoltLayered::BulletBoltLayered() { front.bSkipVisibility = true; }

void BulletBoltLayered::setSheets(const std::u16string& back, const std::u16string& frontName)
{
    setSheet(back);
    frontSheet = findSheet(frontName);
}

void BulletBoltLayered::launchLayered(const V3& at, float angle, float launchSpeed, float launchScale, uint32_t colour,
                                      uint32_t frontColour)
{
    RPCBulletBoltLayeredLaunchLayered(this, at, angle, launchSpeed, launchScale, colour, frontColour).invoke();
}

void BulletBoltLayered::local_launchLayered(const V3& at, float angle, float launchSpeed, float launchScale,
                                            uint32_t colour, uint32_t frontColour)
{
    // Calls the local launch, not the replicated one, because this already runs inside a
    // replicated call.
    local_launch(at, angle, launchSpeed, launchScale, colour);
    front.color = frontColour;
}

void BulletBoltLayered::tick(double time, double dt)
{
    // The base goes first: it advances the phase and picks the skin that the front layer reads
    // below.
    BulletBolt::tick(time, dt);
    ClientOnlyScope scope;
    if (scope.skip || !frontSheet || !pSkin) {
        return;
    }
    front.position = pSkin->origin;
    front.onXformChanged();
    front.setParentMatrix(xform);
    Skin* frame = sheetFrameAt(frontSheet, phase);
    if (frame != front.pSkin) {
        front.setSkin(frame);
    }
}

void BulletBoltLayered::render()
{
    // The back layer is drawn first so that the front one covers it.
    BulletBolt::render();
    front.render();
}

void BulletBoltLayered::netReplicate(Packet& packet)
{
    BulletBolt::netReplicate(packet);
    packet.doRaw32(front.color);
}
