#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/audio/AudioTypes.h"

// The sound output of the program: a facade over a backend (`AudioBackend`: OpenAL Soft for the system's outputs,
// a silent one and a render one) with OGG Vorbis decoded by libvorbisfile.
//
// Samples are decoded once into the output; each hands out at most its maximum number of channels, and when all
// are busy the one furthest along is taken over. Streams decode a file held in memory while they play; `update`
// refills them, runs attribute slides and frees ended channels. Handles are 32-bit numbers that go stale safely
// when their object is freed or taken over: calls on them fail with `AudioError::Handle`.
//
// Devices: 0 is the silent device (it mixes into nothing but keeps time, so channels still end), 1..n are the
// system's outputs, -1 is the system's default output. A render device mixes only when asked (`render`): its
// clock is the rendered sample count, which gives tests and benchmarks exact, repeatable time steps.
class AudioSystem {
public:
    static constexpr uint32_t kFlagLoop = 4;
    static constexpr uint32_t kFlagOverridePosition = 0x20000;
    static constexpr uint32_t kFlagVam = 0x40;
    // The interface level of this layer, packed one byte each: major, minor, revision, build.
    static constexpr uint32_t kVersion = 0x02040a08;

    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static uint32_t version() { return kVersion; }
    AudioError errorCode() const { return lastError; }

    // Device n (0 silent, 1.. system outputs); false past the last one.
    bool getDeviceInfo(int device, AudioDeviceInfo& info);
    bool init(int device, int frequency);
    // A device that mixes only through `render` (stereo, 16-bit), for tests and offline output.
    bool initRender(int frequency);
    bool isInitialised() const;
    bool getInfo(AudioOutputInfo& info) const;
    void free();

    // Pauses and resumes all output; `stop` ends every playback and halts the output until `start`.
    bool pause();
    bool start();
    bool stop();
    bool isPaused() const { return paused; }

    // 0..10000 per category, multiplied into every channel of it.
    void setGlobalVolume(AudioCategory category, int volume);
    int getGlobalVolume(AudioCategory category) const;

    // Refills streams, runs slides and frees ended channels. Call once per frame.
    void update();
    // Share of the time between updates spent inside them, in percent.
    float cpuPercent() const { return cpu; }
    // Mixes `frames` stereo frames of a render device into `out` (2 x frames values) and advances its clock.
    bool render(int16_t* out, int frames);
    // The clock that slides and the silent device follow, in seconds; tests may replace it.
    std::function<double()> clock;

    uint32_t sampleLoad(const void* data, size_t size, int maxPlaybacks, uint32_t flags);
    bool sampleGetInfo(uint32_t sample, AudioSampleInfo& info);
    uint32_t sampleGetChannel(uint32_t sample);
    int sampleGetChannels(uint32_t sample);
    bool sampleFree(uint32_t sample);

    // The block is read while the stream plays: it must stay valid until `streamFree`.
    uint32_t streamCreate(const void* data, size_t size, uint32_t flags);
    bool streamFree(uint32_t stream);

    bool channelPlay(uint32_t handle, bool restart);
    bool channelStop(uint32_t handle);
    ChannelState channelIsActive(uint32_t handle);
    bool channelSetAttribute(uint32_t handle, AudioAttribute attribute, float value);
    bool channelGetAttribute(uint32_t handle, AudioAttribute attribute, float& value);
    // Moves the attribute to `value` over `milliseconds`, replacing any slide of it; a volume slide to a
    // negative value stops the channel when it ends.
    bool channelSlideAttribute(uint32_t handle, AudioAttribute attribute, float value, uint32_t milliseconds);
    bool channelIsSliding(uint32_t handle, AudioAttribute attribute);
    // Lengths and positions in bytes of 16-bit PCM; -1 on failure.
    int64_t channelGetLength(uint32_t handle);
    int64_t channelGetPosition(uint32_t handle);
    bool channelSetPosition(uint32_t handle, int64_t bytes);

private:
    struct State;
    bool fail(AudioError code);
    std::unique_ptr<State> state;
    AudioError lastError = AudioError::Ok;
    bool paused = false;
    float cpu = 0;
};
