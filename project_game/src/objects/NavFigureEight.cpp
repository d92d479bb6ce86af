/*
 * Swings the pose around a centre on two waves while a linear envelope shrinks both. The
 * parameters must arrive before local_start, which copies the phase offset into the running phase
 * and refills the envelope; apply then advances the two together.
 */
#include "objects/NavFigureEight.h"

#include <cmath>

#include "core/Packet.h"
#include "objects/ActionNavigationCalls.h"
#include "base/ReplicatedArguments.h"

VYR_REGISTER(NavFigureEight, NavCommand);

namespace {
constexpr float kSixPi = 18.849556f;
constexpr float kFourPi = 12.566371f;
}

void NavFigureEight::setParameters(float newAmplitude, float newCycleRate, float fadeRate, float newPhaseOffset)
{
    RPCNavFigureEightSetParameters(this, newAmplitude, newCycleRate, fadeRate, newPhaseOffset).invoke();
}

void NavFigureEight::local_setParameters(float newAmplitude, float newCycleRate, float fadeRate, float newPhaseOffset)
{
    amplitude = newAmplitude;
    cycleRate = newCycleRate;
    phaseOffset = newPhaseOffset;
    envelope.speed = fadeRate;
    // A rate of 0.5 gives 2 seconds, the time the envelope takes from 1 to 0. A zero rate would
    // divide by zero, so the earlier duration stays.
    if (fadeRate != 0) {
        setDuration(1.0 / static_cast<double>(fadeRate));
    }
}

void NavFigureEight::local_start(const V3& point, float startAngle, Renderable*)
{
    phase = phaseOffset;
    centre = point;
    position = point;
    angle = startAngle;
    envelope.setValue(1.0f);
    envelope.setTarget(0.0f, 0.0f);
}

void NavFigureEight::apply(double time, double dt)
{
    envelope.tick(time, dt);
    phase = std::fmod(phase + static_cast<float>(cycleRate * dt), 1.0f);
    if (phase < 0) {
        phase += 1.0f;
    }
    // The quarter shift puts phase 0 on the centre, as cos(-1.5 pi) and sin(-pi) are both 0. Each
    // wave makes whole turns per cycle, so wrapping at 1 causes no jump.
    const double f = static_cast<double>(phase) - 0.25;
    const double m = static_cast<double>(envelope.value) * amplitude;
    position = centre + V3(static_cast<float>(m * std::cos(kSixPi * f)), static_cast<float>(m * std::sin(kFourPi * f)), 0);
}

void NavFigureEight::netReplicate(Packet& packet)
{
    NavCommand::netReplicate(packet);
    ReplicatedArguments::carryPlanar(packet, centre);
    packet.doFloat16(amplitude);
    packet.doFloat16(cycleRate);
    envelope.netReplicate(packet);
    packet.doFloat16(phaseOffset);
    packet.doFloat16(phase);
}
