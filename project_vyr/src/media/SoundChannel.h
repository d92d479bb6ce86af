#pragma once
#include <cstdint>

#include "core/VyrBase.h"
#include "platform/audio/AudioSystem.h"

class Sound;

// One playback of a Sound. Its rate, volume and pan are set at once or slid over a time. Destroying a channel
// that was never started stops it; a started one plays on to its end.
class SoundChannel : public VyrBase {
    VYR_CLASS(SoundChannel)
public:
    explicit SoundChannel(Sound* sound);
    ~SoundChannel() override;

    // Starts unless the sound started less than its minimum interval ago.
    void play();
    // A ratio of the sound's default rate, or a rate in Hz when above 100.
    void setPitch(float value, double time);
    void setVolume(float volume, double time);
    void setPan(float pan, double time);

    // Sets an attribute of a playback at once (time 0) or slides it there over `time` seconds. A volume slide
    // to 0 goes a little below, so that the playback stops when it ends.
    static void applyAttribute(uint32_t handle, AudioAttribute attribute, float value, double time);

    Sound* pSound = nullptr;
    bool bStarted = false;
    uint32_t channel = 0;
};
