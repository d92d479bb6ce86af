/*
 * Drives OpenAL Soft for the backends: one of the two open functions gets a device, and
 * `startContext` makes its context current, which the voice and buffer calls rely on. Voice ids
 * are OpenAL source names and buffer ids are buffer names, with 0 standing for failure. Returned
 * voices wait in `idleSources_` for reuse. A voice plays either one attached buffer or a queue
 * that is refilled as buffers are processed.
 */
#include "platform/audio/openal/OpenAlMixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double kMinPitchRatio = 1.0 / 256;
constexpr double kMaxPitchRatio = 255;

ALenum pcmFormatOf(int channels)
{
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

}  // namespace

OpenAlMixer::~OpenAlMixer()
{
    // No device is stored unless the context started, so there is nothing to release after a
    // failed open.
    if (device_ == nullptr) {
        return;
    }
    // The sources have to go while the context is still current; the context is then released
    // before it is destroyed, and the device closed last.
    if (!idleSources_.empty()) {
        alDeleteSources(ALsizei(idleSources_.size()), idleSources_.data());
    }
    idleSources_.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

AudioError OpenAlMixer::openOutput(const char* name, int rate)
{
    ALCdevice* opened = alcOpenDevice(name);
    if (opened == nullptr) {
        return AudioError::Driver;
    }
    // Attributes are key and value pairs ended by a 0.
    std::array<ALCint, 3> attributes{ALC_FREQUENCY, rate, 0};
    return startContext(opened, attributes.data(), rate);
}

AudioError OpenAlMixer::openLoopback(int rate)
{
    ALCdevice* opened = alcLoopbackOpenDeviceSOFT(nullptr);
    if (opened == nullptr) {
        return AudioError::Driver;
    }
    // This fixes the layout that `renderLoopback` writes: two 16-bit values per frame.
    std::array<ALCint, 7> attributes{
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, rate, 0};
    return startContext(opened, attributes.data(), rate);
}

AudioError OpenAlMixer::startContext(ALCdevice* opened, const ALCint* attributes, int rate)
{
    ALCcontext* context = alcCreateContext(opened, attributes);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(opened);
        return AudioError::Init;
    }
    device_ = opened;
    context_ = context;
    ALCint actualRate = rate;
    // The device may run at another rate than the one requested, so the actual one is read back;
    // the request stands in if the query gives nothing usable.
    alcGetIntegerv(opened, ALC_FREQUENCY, 1, &actualRate);
    frequency_ = actualRate > 0 ? actualRate : rate;
    // The query needs a current context, hence its place after `alcMakeContextCurrent`.
    stereoAngles_ = alIsExtensionPresent("AL_EXT_STEREO_ANGLES") == AL_TRUE;
    return AudioError::Ok;
}

void OpenAlMixer::renderLoopback(int16_t* out, int frames)
{
    alcRenderSamplesSOFT(device_, out, frames);
}

AudioVoiceId OpenAlMixer::takeVoice()
{
    if (!idleSources_.empty()) {
        ALuint source = idleSources_.back();
        idleSources_.pop_back();
        return source;
    }
    // Clears an older error, so that the check below sees only the result of `alGenSources`.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        return 0;
    }
    // Positions are relative to the listener and distance does not lower the volume, so a position
    // serves purely for panning.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    return source;
}

void OpenAlMixer::giveBackVoice(AudioVoiceId voice)
{
    // Stopping comes first because OpenAL refuses to change the buffer of a playing source. Gain,
    // pitch and pan stay as last set, so the next user of the voice has to set them.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
    alSourcei(voice, AL_LOOPING, AL_FALSE);
    idleSources_.push_back(voice);
}

void OpenAlMixer::setVoiceGain(AudioVoiceId voice, float gain)
{
    alSourcef(voice, AL_GAIN, gain);
}

void OpenAlMixer::setVoicePitch(AudioVoiceId voice, double ratio)
{
    alSourcef(voice, AL_PITCH, float(std::clamp(ratio, kMinPitchRatio, kMaxPitchRatio)));
}

// Mono sources are placed on a half circle in front of the listener; stereo ones turn their two speakers'
// angles toward the side of the pan.
void OpenAlMixer::setVoicePan(AudioVoiceId voice, float pan, int channels)
{
    if (channels == 1) {
        // The point lies at distance 1: pan 0.6 gives x = 0.6 and z = -0.8. `pan` has to be within
        // -1..1, or the root has no real value.
        alSource3f(voice, AL_POSITION, pan, 0, -std::sqrt(1 - pan * pan));
    } else if (stereoAngles_) {
        constexpr float kSide = std::numbers::pi_v<float> / 2;
        constexpr float kSpeaker = std::numbers::pi_v<float> / 6;
        // Angles count counter-clockwise from the front in radians, so the right side is negative.
        float target = pan > 0 ? -kSide : kSide;
        float amount = std::abs(pan);
        // Pan 0 keeps the speakers at 30 and -30 degrees, pan 0.5 moves them to -30 and -60, and
        // pan 1 puts both at -90.
        std::array<float, 2> angles{kSpeaker + (target - kSpeaker) * amount, -kSpeaker + (target + kSpeaker) * amount};
        alSourcefv(voice, AL_STEREO_ANGLES, angles.data());
    }
}

void OpenAlMixer::attachBuffer(AudioVoiceId voice, AudioBufferId buffer, bool loop)
{
    alSourcei(voice, AL_BUFFER, ALint(buffer));
    alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlMixer::playVoice(AudioVoiceId voice)
{
    alSourcePlay(voice);
}

void OpenAlMixer::rewindVoice(AudioVoiceId voice)
{
    alSourceRewind(voice);
}

void OpenAlMixer::stopAndDetach(AudioVoiceId voice)
{
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
}

AudioVoiceState OpenAlMixer::voiceState(AudioVoiceId voice) const
{
    // Preset so that a failed query reads as stopped.
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    switch (state) {
    case AL_INITIAL: return AudioVoiceState::Initial;
    case AL_PLAYING: return AudioVoiceState::Playing;
    case AL_PAUSED: return AudioVoiceState::Paused;
    default: return AudioVoiceState::Stopped;
    }
}

int64_t OpenAlMixer::voiceFrame(AudioVoiceId voice) const
{
    ALint offset = 0;
    alGetSourcei(voice, AL_SAMPLE_OFFSET, &offset);
    return offset;
}

void OpenAlMixer::setVoiceFrame(AudioVoiceId voice, int64_t frame)
{
    // On a voice that is not playing, OpenAL applies the offset at the next play.
    alSourcei(voice, AL_SAMPLE_OFFSET, ALint(frame));
}

void OpenAlMixer::queueBuffer(AudioVoiceId voice, AudioBufferId buffer)
{
    alSourceQueueBuffers(voice, 1, &buffer);
}

int OpenAlMixer::processedBuffers(AudioVoiceId voice) const
{
    ALint processed = 0;
    alGetSourcei(voice, AL_BUFFERS_PROCESSED, &processed);
    return processed;
}

AudioBufferId OpenAlMixer::unqueueBuffer(AudioVoiceId voice)
{
    // Stays 0 when no processed buffer can be taken off the queue; `processedBuffers` tells how
    // many can.
    ALuint buffer = 0;
    alSourceUnqueueBuffers(voice, 1, &buffer);
    return buffer;
}

AudioBufferId OpenAlMixer::createBuffer(const int16_t* pcm, size_t values, int channels, int rate)
{
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // `values` counts samples over both channels, at two bytes each: 1000 stereo frames are 2000
    // values and 4000 bytes.
    alBufferData(buffer, pcmFormatOf(channels), pcm, ALsizei(values * 2), rate);
    if (alGetError() != AL_NO_ERROR) {
        // The name may exist although the upload failed, so it is given back; deleting 0 is
        // harmless in OpenAL.
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

void OpenAlMixer::createBuffers(AudioBufferId* buffers, int count)
{
    alGenBuffers(count, buffers);
}

void OpenAlMixer::fillBuffer(AudioBufferId buffer, const int16_t* pcm, size_t values, int channels, int rate)
{
    alBufferData(buffer, pcmFormatOf(channels), pcm, ALsizei(values * 2), rate);
}

void OpenAlMixer::deleteBuffers(const AudioBufferId* buffers, int count)
{
    alDeleteBuffers(count, buffers);
}
