/*
 * Counts down to each convulsion of a level's polyp and triggers it on clients. Binding stores the
 * editor identity, site() resolves it and starts the first wait, and tick runs the wait down until
 * the set number of convulsions is made. Replication hands the wait and the count to a joining
 * peer, which then carries on from there.
 */
#include "objects/AnimatorVasePolyp.h"

#include <cstdint>

#include "base/GameSounds.h"
#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "media/Sound.h"
#include "net/ClientOnlyScope.h"
#include "objects/AnimatorVasePolypCalls.h"
#include "objects/BendingPlant.h"
#include "objects/VasePolypSite.h"

VYR_REGISTER(AnimatorVasePolyp, VyrBase);

void AnimatorVasePolyp::setDefinition(int32_t editorUID)
{
    RPCAnimatorVasePolypSetDefinition(this, editorUID).invoke();
}

void AnimatorVasePolyp::local_setDefinition(int32_t editorUID)
{
    definition.bind(editorUID);
    // Set before site() runs, so that a polyp already in the level takes its initial delay at
    // once.
    initialDelayPending = true;
    site();
}

VasePolypSite* AnimatorVasePolyp::site()
{
    // A known identity without an object means the lookup came too early, so it is tried again on
    // each call; a negative identity has nothing to look up.
    if (!definition.get() && definition.uid() >= 0) {
        definition.bind(definition.uid());
    }
    VasePolypSite* polyp = definition.as<VasePolypSite>();
    // The first wait starts when the polyp is found, so that a late level still sees the initial delay.
    if (polyp && initialDelayPending) {
        initialDelayPending = false;
        timeLeft = polyp->definition().settings.initialDelay;
    }
    return polyp;
}

void AnimatorVasePolyp::tick(double time, double dt)
{
    {
        // The inner block ends the client-only scope before the base class ticks.
        ClientOnlyScope scope;
        VasePolypSite* polyp = scope.skip ? nullptr : site();
        if (polyp) {
            const VasePolypDefinition& now = polyp->definition();
            // With 3 convulsions, an initial delay of 2 and a separation of 1, they fall at about
            // 2, 3 and 4; after the third the countdown stops.
            if (convulsionsDone < now.settings.numConvulsions) {
                timeLeft -= dt;
                if (timeLeft <= 0) {
                    convulse(now);
                }
            }
        }
    }
    VyrBase::tick(time, dt);
}

void AnimatorVasePolyp::convulse(const VasePolypDefinition& polyp)
{
    const AnimatorVasePolypSettings& settings = polyp.settings;
    // A polyp without scenery bends nothing, yet the convulsion still counts and sounds.
    if (polyp.pScenery) {
        polyp.pScenery->addBendImpulse(settings.convulsionIntensity, settings.convulsionTimeFactor);
    }
    ++convulsionsDone;
    // The wait is set afresh, not added to, so the overshoot of a long tick is dropped rather than
    // made up.
    timeLeft = settings.separationDelay;
    playSoundAt(FIND_RESOURCE(Sound, u"vasePolypSpawn"), polyp.position, 0, 0);
}

void AnimatorVasePolyp::netReplicate(Packet& packet)
{
    VyrBase::netReplicate(packet);
    definition.carry(packet);
    // The packet works on a float copy, so writing leaves the sender's double untouched and a
    // failed read does not reach timeLeft.
    auto wait = static_cast<float>(timeLeft);
    packet.doFloat16(wait);
    packet.doPackedIntIn(convulsionsDone, 0, INT32_MAX);
    if (!packet.bWriting && !packet.failed()) {
        timeLeft = wait;
        // The received wait already covers the initial delay; left pending, site() would overwrite
        // it with the full delay.
        initialDelayPending = false;
    }
}
