#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/audio/AudioTypes.h"

// Names of a backend's voices and buffers; 0 names none.
using AudioVoiceId = uint32_t;
using AudioBufferId = uint32_t;

enum class AudioVoiceState { Initial, Playing, Paused, Stopped };

// The output device the sound layer plays through (`AudioSystem` is the facade over it). A backend opens its
// device, keeps the device's clock and mixes voices: a voice plays one buffer of 16-bit PCM (a sample's) or a
// queue of them (a stream's), with a gain, a pitch and a pan. Handles (`AudioSlotTable`), attributes and slides
// (`AudioVoice`) and decoding (`AudioSample`, `AudioStream`) stay above it.
//
// Backends: `OpenAlBackend` (the system's outputs), `NullBackend` (the silent device) and `RenderBackend` (mixes
// only when asked, for tests and offline output).
class AudioBackend {
public:
    AudioBackend() = default;
    // Frees every voice and buffer left and closes the device.
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    // Opens the device to mix at `frequency` Hz: `Ok`, `Driver` when there is no such device, `Init` when it
    // does not start. Called once, before anything else.
    virtual AudioError open(int frequency) = 0;
    // The rate the open device mixes at.
    virtual int frequency() const = 0;

    // The device's clock in seconds: `clock` (the wall clock or a test's), unless the device keeps its own.
    virtual double now(const std::function<double()>& clock) const;
    // Halts and resumes the device's output.
    virtual void pauseOutput() {}
    virtual void resumeOutput() {}
    // The output went on for `seconds` since the last update: a device that plays into nothing mixes them now,
    // so that playbacks still end.
    virtual void elapse(double /*seconds*/) {}
    // Whether the device mixes only through `render`.
    virtual bool rendersOnRequest() const { return false; }
    // Mixes `frames` stereo 16-bit frames into `out` and advances the device's clock by them; only called when
    // the device renders on request.
    virtual void render(int16_t* /*out*/, int /*frames*/) {}

    // A voice with nothing attached; 0 when the device has none left.
    virtual AudioVoiceId takeVoice() = 0;
    // Stops a voice, detaches its buffers and keeps it for the next `takeVoice`.
    virtual void giveBackVoice(AudioVoiceId voice) = 0;
    // Voices given back and not taken again.
    virtual size_t idleVoices() const = 0;

    virtual void setVoiceGain(AudioVoiceId voice, float gain) = 0;
    // Playback rate over the buffer's rate.
    virtual void setVoicePitch(AudioVoiceId voice, double ratio) = 0;
    // -1 (left) .. 1 (right) for a voice of `channels` channels.
    virtual void setVoicePan(AudioVoiceId voice, float pan, int channels) = 0;

    // Plays one buffer, once or looping.
    virtual void attachBuffer(AudioVoiceId voice, AudioBufferId buffer, bool loop) = 0;
    virtual void playVoice(AudioVoiceId voice) = 0;
    virtual void rewindVoice(AudioVoiceId voice) = 0;
    // Stops a voice and detaches every buffer attached or queued.
    virtual void stopAndDetach(AudioVoiceId voice) = 0;
    virtual AudioVoiceState voiceState(AudioVoiceId voice) const = 0;
    // The frame playing, counted from the start of the buffer playing.
    virtual int64_t voiceFrame(AudioVoiceId voice) const = 0;
    virtual void setVoiceFrame(AudioVoiceId voice, int64_t frame) = 0;

    // A stream's queue: buffers play one after the other and are processed once played.
    virtual void queueBuffer(AudioVoiceId voice, AudioBufferId buffer) = 0;
    virtual int processedBuffers(AudioVoiceId voice) const = 0;
    // Takes the oldest processed buffer off the queue.
    virtual AudioBufferId unqueueBuffer(AudioVoiceId voice) = 0;

    // A buffer holding `values` interleaved values of 16-bit PCM; 0 when it cannot be made.
    virtual AudioBufferId createBuffer(const int16_t* pcm, size_t values, int channels, int rate) = 0;
    // `count` empty buffers, to be filled later.
    virtual void createBuffers(AudioBufferId* buffers, int count) = 0;
    virtual void fillBuffer(AudioBufferId buffer, const int16_t* pcm, size_t values, int channels, int rate) = 0;
    virtual void deleteBuffers(const AudioBufferId* buffers, int count) = 0;
};
