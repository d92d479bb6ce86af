#pragma once
#include <cstdint>
#include <string>

#include "core/RuntimeClass.h"
#include "platform/audio/AudioSystem.h"

class SoundStream;

// The audio service: starts the first output device that works (or the silent one when sound is off or
// none works), pauses and resumes all output with the engine's mode, and is pumped once per ticking frame.
class VyrAudio {
public:
    static RuntimeClass classRecord;

    VyrAudio();
    virtual const RuntimeClass* getClass() const { return &classRecord; }
    virtual ~VyrAudio();
    VyrAudio(const VyrAudio&) = delete;
    VyrAudio& operator=(const VyrAudio&) = delete;

    virtual void onVYRmodeChange(int32_t previousMode, int32_t newMode);
    // Stores the output rate in the user configuration, so that a rate chosen while running is used at the
    // next start. The engine calls it before it writes the file; the destructor calls it too.
    void saveConfiguration();

    // The name of an output error code; an unknown code is fatal.
    static std::u16string getBASSErrorString(int code);
    static std::u16string getBASSErrorString(AudioError code) { return getBASSErrorString(int(code)); }
    // Stops the music playing (if it is another) and plays this one from its start; null for silence.
    void setMusic(SoundStream* stream);
    // Stops every playback at once, music included.
    void stopAll();
    // Refills streams, runs slides and frees ended channels: once per ticking frame.
    void update() { output.update(); }
    float getCPU() const { return output.cpuPercent(); }
    // 0..10000 for every sound of one category.
    void setGlobalVolume(AudioCategory category, int volume) { output.setGlobalVolume(category, volume); }
    AudioSystem& getOutput() { return output; }

    int32_t frequency = 0;
    bool bNoAudio = false;
    SoundStream* currentMusic = nullptr;

private:
    void readConfiguration();
    int logDevices();
    void startDevice(int deviceCount);
    bool isSilentOutput(int device, int deviceCount);
    void logCapabilities();

    AudioSystem output;
};

// Whether sound is off for this run (or there is no audio service): samples and streams are never loaded.
bool isAudioOff();
// Prepares the loading of a sound or stream file: with delayed loading only checks that it exists (fatal when
// not) and returns false; otherwise returns true, and the caller loads it now.
bool loadsAtOnce(const std::u16string& fileName);

// The engine's sound output. While there is no audio service: an output that never started, on which every
// call fails quietly, as calls on a handle of 0 do.
AudioSystem& audioOutput();
