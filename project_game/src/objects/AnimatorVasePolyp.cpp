#include "objects/AnimatorVasePolyp.h"

#include <cstdint>

#include "core/Packet.h"
#include "core/ResourceManager.h"
#include "media/Sound.h"
#include "net/ClientOnlyScope.h"
#include "objects/BendingPlant.h"
#include "base/GameSounds.h"
#include "objects/VasePolypDefinition.h"

VYR_REGISTER(AnimatorVasePolyp, VyrBase);

void AnimatorVasePolyp::setDefinition(const VasePolypDefinition* newDefinition)
{
    definition = newDefinition;
    timeLeft = definition ? definition->settings.initialDelay : 0;
}

void AnimatorVasePolyp::tick(double time, double dt)
{
    {
        ClientOnlyScope scope;
        if (!scope.skip && definition && convulsionsDone < definition->settings.numConvulsions) {
            timeLeft -= dt;
            if (timeLeft <= 0) {
                convulse();
            }
        }
    }
    VyrBase::tick(time, dt);
}

void AnimatorVasePolyp::convulse()
{
    const AnimatorVasePolypSettings& settings = definition->settings;
    if (definition->pScenery) {
        definition->pScenery->addBendImpulse(settings.convulsionIntensity, settings.convulsionTimeFactor);
    }
    ++convulsionsDone;
    timeLeft = settings.separationDelay;
    playSoundAt(FIND_RESOURCE(Sound, u"vasePolypSpawn"), definition->position, 0, 0);
}

void AnimatorVasePolyp::netReplicate(Packet& packet)
{
    VyrBase::netReplicate(packet);
    auto wait = static_cast<float>(timeLeft);
    packet.doFloat16(wait);
    packet.doPackedIntIn(convulsionsDone, 0, INT32_MAX);
    if (!packet.bWriting && !packet.failed()) {
        timeLeft = wait;
    }
}
