/*
 * Decodes a whole file into one backend buffer and attaches that buffer to a fresh voice for each
 * playback. Loading must succeed before voices are taken, and the buffer has to outlive the voices
 * playing it.
 */
#include "platform/audio/AudioSample.h"

#include "platform/audio/OggDecoder.h"

AudioError AudioSample::load(
    AudioBackend& backend, const void* data, size_t size, int maxPlaybacks, uint32_t flags, bool looping)
{
    std::vector<int16_t> pcm;
    if (!OggDecoder::decodeAll(static_cast<const uint8_t*>(data), size, pcm, channels, rate)) {
        return AudioError::FileForm;
    }
    buffer = backend.createBuffer(pcm.data(), pcm.size(), channels, rate);
    if (buffer == 0) {
        return AudioError::Mem;
    }
    loop = looping;
    info.freq = uint32_t(rate);
    info.flags = flags;
    // The length is in bytes, two for each 16-bit value, counting all channels.
    info.length = uint32_t(pcm.size() * 2);
    info.max = uint32_t(maxPlaybacks);
    info.chans = uint32_t(channels);
    return AudioError::Ok;
}

void AudioSample::release(AudioBackend& backend)
{
    backend.deleteBuffers(&buffer, 1);
}

AudioVoice AudioSample::takeVoice(AudioBackend& backend) const
{
    AudioVoice voice;
    voice.id = backend.takeVoice();
    // Id 0 tells the caller that nothing was attached.
    if (voice.id == 0) {
        return voice;
    }
    voice.channels = channels;
    voice.rate = rate;
    voice.frequency = float(rate);
    backend.attachBuffer(voice.id, buffer, loop);
    return voice;
}
