#pragma once
#include <cstdint>

#include "enemies/CrabTentacle5.h"

class CrabSegment5Launch;

// A crab tentacle that ends in a claw and throws what it is loaded with: at rest until told to start, it then
// reloads, aims at a player and throws, a given number of times, one step every 1 / rate seconds.
class CrabTentacle5Launch : public CrabTentacle5 {
    VYR_CLASS(CrabTentacle5Launch)
public:
    enum LaunchState : int32_t { REST = 1, LAUNCH = 2, RELOAD = 3 };
    enum Preset : int32_t { PRESET_REST = 1, PRESET_THROWN = 2, PRESET_AIM = 3 };

    void netReplicate(Packet& packet) override;
    void onStateChange() override { local_onStateChange(); }
    void local_onStateChange() override;
    void local_constructTentacle(const V3& at, float angle, int32_t kind) override;
    // Replicated construction through the launching tentacle's own call, with the arguments of the tentacle's.
    void construct(const V3& at, float angle, int32_t kind);
    // Takes the pose of a preset (rest, after a throw, aim) at the pose rate; other numbers do nothing.
    void setPosePreset(int32_t preset);
    // The variants' presets: four angles each, root first, for rest, thrown and aim; none here.
    using Poses = float[3][4];
    virtual const Poses* posePresets() const { return nullptr; }

    // Replicated call: `shots` throws of the cargo at the rate, the first reload after the delay.
    void startLaunching(float rate, int32_t shots, int32_t cargo, double delay);
    // The arguments in the order they travel.
    void local_startLaunching(float rate, double delay, int32_t shots, int32_t cargo);

    // The claw at the end of the chain, or null in a tentacle without one.
    CrabSegment5Launch* getLaunchSegment() const;

    float poseRate = 1.0f;
    int32_t shotsLeft = 0;
    int32_t cargoType = 0;
};
