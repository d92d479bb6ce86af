#pragma once
#include "core/VyrBase.h"

class Sound;
class SoundChannel;

// Holds one playing (usually looped) sound of its owner, panned by a horizontal position. It plays only
// where client work runs (a client peer, or without a role) and never on the second in-process client of
// a machine, so each machine hears a sound once. Replacing or stopping the sound fades the old one out.
class LoopedSoundHolder : public VyrBase {
    VYR_CLASS(LoopedSoundHolder)
public:
    LoopedSoundHolder() = default;
    // Fades the sound out over a quarter of a second.
    ~LoopedSoundHolder() override;

    // Pan from x across the virtual screen (x unprojected); a positive fadeIn slides the volume up from 0.
    // The sound starts only when its minimum repeat interval has passed since it last started.
    void play(Sound* sound, float x, float y, float z, float pitch, float volume, double fadeIn);
    // Fades to 0 over the seconds (which stops the sound) and lets the channel go.
    void stop(double seconds);
    // Lets the channel go without fading it: the sound plays on to its end.
    void release();
    // Pan from a world x projected through the game scene's camera; nothing without a game controller.
    void updatePan(float x, float y, float z);
    void setPitch(float ratio, double seconds);
    void setVolume(float volume, double seconds);

    SoundChannel* channel = nullptr;
};
