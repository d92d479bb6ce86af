#pragma once
#include <AL/alc.h>

#include <vector>

#include "platform/audio/AudioBackend.h"

// What every backend shares: voices (OpenAL sources) and buffers mixed by OpenAL Soft, on one device and its
// context. The backends differ in the device they open and in when it mixes: `OpenAlBackend` plays through a
// system output, `NullBackend` and `RenderBackend` mix on a loopback device, into nothing or into the caller's
// memory.
class OpenAlMixer : public AudioBackend {
public:
    // Deletes the voices kept and closes the device.
    ~OpenAlMixer() override;

    int frequency() const override { return frequency_; }

    AudioVoiceId takeVoice() override;
    void giveBackVoice(AudioVoiceId voice) override;
    size_t idleVoices() const override { return idleSources_.size(); }
    void setVoiceGain(AudioVoiceId voice, float gain) override;
    void setVoicePitch(AudioVoiceId voice, double ratio) override;
    void setVoicePan(AudioVoiceId voice, float pan, int channels) override;
    void attachBuffer(AudioVoiceId voice, AudioBufferId buffer, bool loop) override;
    void playVoice(AudioVoiceId voice) override;
    void rewindVoice(AudioVoiceId voice) override;
    void stopAndDetach(AudioVoiceId voice) override;
    AudioVoiceState voiceState(AudioVoiceId voice) const override;
    int64_t voiceFrame(AudioVoiceId voice) const override;
    void setVoiceFrame(AudioVoiceId voice, int64_t frame) override;
    void queueBuffer(AudioVoiceId voice, AudioBufferId buffer) override;
    int processedBuffers(AudioVoiceId voice) const override;
    AudioBufferId unqueueBuffer(AudioVoiceId voice) override;
    AudioBufferId createBuffer(const int16_t* pcm, size_t values, int channels, int rate) override;
    void createBuffers(AudioBufferId* buffers, int count) override;
    void fillBuffer(AudioBufferId buffer, const int16_t* pcm, size_t values, int channels, int rate) override;
    void deleteBuffers(const AudioBufferId* buffers, int count) override;

protected:
    OpenAlMixer() = default;

    // Opens a system output by its name (null: the system's default output).
    AudioError openOutput(const char* name, int rate);
    // Opens a loopback device: stereo 16-bit, mixed only through `renderLoopback`.
    AudioError openLoopback(int rate);
    void renderLoopback(int16_t* out, int frames);
    ALCdevice* device() const { return device_; }

private:
    // Makes the opened device's context current; closes the device when that fails.
    AudioError startContext(ALCdevice* opened, const ALCint* attributes, int rate);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    int frequency_ = 0;
    bool stereoAngles_ = false;
    std::vector<AudioVoiceId> idleSources_;
};
