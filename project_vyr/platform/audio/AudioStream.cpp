/*
 * Streams a file by cycling a fixed set of buffers between an idle list and the voice's queue.
 * Each pump collects played buffers, refills them from the decoder and restarts the voice if it
 * ran dry. The local queue mirrors the backend's order and remembers where each chunk began, which
 * gives the playing position.
 */
#include "platform/audio/AudioStream.h"

#include <algorithm>

AudioError AudioStream::open(AudioBackend& backend, const void* data, size_t size, bool looping)
{
    decoder = std::make_unique<OggDecoder>();
    if (!decoder->open(static_cast<const uint8_t*>(data), size)) {
        return AudioError::FileForm;
    }
    voice.id = backend.takeVoice();
    if (voice.id == 0) {
        return AudioError::NoChannel;
    }
    voice.channels = decoder->channels();
    voice.rate = decoder->rate();
    voice.frequency = float(voice.rate);
    voice.category = AudioCategory::Streams;
    loop = looping;
    backend.createBuffers(buffers.data(), kBuffers);
    idle.assign(buffers.begin(), buffers.end());
    return AudioError::Ok;
}

void AudioStream::release(AudioBackend& backend)
{
    backend.giveBackVoice(voice.id);
    backend.deleteBuffers(buffers.data(), kBuffers);
}

int64_t AudioStream::decodeChunk(int64_t frames)
{
    scratch.resize(size_t(frames * voice.channels));
    int64_t done = 0;
    // Two empty reads in a row, with only a rewind between them, end the loop, so a file without
    // frames cannot spin forever. Otherwise a looping chunk runs over the seam: with 300 frames
    // left of 1000 wanted, the other 700 come from the start.
    bool rewound = false;
    while (done < frames) {
        int64_t got = decoder->read(scratch.data() + done * voice.channels, frames - done);
        if (got > 0) {
            done += got;
            rewound = false;
            continue;
        }
        if (got < 0 || !loop || rewound || !decoder->seek(0)) {
            break;
        }
        rewound = true;
    }
    return done;
}

void AudioStream::fill(AudioBackend& backend)
{
    int64_t chunkFrames = std::max<int64_t>(1, int64_t(voice.rate * kChunkSeconds));
    while (!idle.empty() && !endOfData) {
        // Read before decoding, which moves the decoder on.
        int64_t startFrame = decoder->tell();
        int64_t frames = decodeChunk(chunkFrames);
        if (frames == 0) {
            endOfData = true;
            break;
        }
        AudioBufferId buffer = idle.back();
        idle.pop_back();
        backend.fillBuffer(buffer, scratch.data(), size_t(frames * voice.channels), voice.channels, voice.rate);
        backend.queueBuffer(voice.id, buffer);
        queue.push_back({buffer, startFrame});
        if (frames < chunkFrames && !loop) {
            endOfData = true;
        }
    }
}

void AudioStream::pump(AudioBackend& backend)
{
    for (int processed = backend.processedBuffers(voice.id); processed > 0 && !queue.empty(); processed--) {
        AudioBufferId buffer = backend.unqueueBuffer(voice.id);
        queue.pop_front();
        idle.push_back(buffer);
    }
    if (!wanted) {
        return;
    }
    fill(backend);
    AudioVoiceState state = backend.voiceState(voice.id);
    // A paused voice gets its buffers refilled but is not started again.
    if (state == AudioVoiceState::Playing || state == AudioVoiceState::Paused) {
        return;
    }
    // Starved or not yet started: play what is queued, or end when nothing is left.
    if (queue.empty()) {
        wanted = false;
    } else {
        backend.playVoice(voice.id);
    }
}

int64_t AudioStream::framePosition(const AudioBackend& backend) const
{
    if (queue.empty()) {
        return decoder->tell();
    }
    int64_t total = decoder->totalFrames();
    int64_t frame = queue.front().startFrame + backend.voiceFrame(voice.id);
    // A looping chunk can cross the end: start 9800 plus voice frame 500 in a file of 10000 gives
    // 300.
    return total > 0 ? frame % total : 0;
}

void AudioStream::reposition(AudioBackend& backend, int64_t frame)
{
    // Detaching comes first, so that the buffers are free to be refilled once they are idle.
    backend.stopAndDetach(voice.id);
    for (const QueuedBuffer& queued : queue) {
        idle.push_back(queued.buffer);
    }
    queue.clear();
    decoder->seek(frame);
    endOfData = false;
}

void AudioStream::stop(AudioBackend& backend)
{
    // The position is worked out while the queue still exists. The decoder is then moved back to
    // it, past the chunks decoded ahead, so playback can resume from there.
    reposition(backend, framePosition(backend));
    wanted = false;
}
