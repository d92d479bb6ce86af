/*
 * Plays vorbisfile's callbacks against a caller-owned memory block, with the decoder itself as the
 * data source: the callbacks move `position` while vorbisfile parses pages. A successful `open`
 * fills the format fields and hands over `file`, which `read`, `seek` and `tell` test before use.
 * `decodeAll` runs a temporary decoder through open and repeated reads to collect a whole file.
 */
#include "platform/audio/OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <limits>

// Read callbacks over the memory block, so vorbisfile can seek in it.
struct OggMemorySource {
    static size_t read(void* out, size_t size, size_t count, void* source)
    {
        auto* decoder = static_cast<OggDecoder*>(source);
        if (size == 0) {
            return 0;
        }
        // Only whole items are copied, and the division keeps `items * size` within the bytes
        // left: with 10 bytes left and items of 4, at most 2 are read. At the end this gives 0,
        // which vorbisfile takes as end of file.
        size_t items = std::min(count, (decoder->size - decoder->position) / size);
        std::memcpy(out, decoder->data + decoder->position, items * size);
        decoder->position += items * size;
        return items;
    }

    static int seek(void* source, ogg_int64_t offset, int whence)
    {
        auto* decoder = static_cast<OggDecoder*>(source);
        int64_t base = whence == SEEK_CUR ? int64_t(decoder->position) : whence == SEEK_END ? int64_t(decoder->size) : 0;
        int64_t target = base + offset;
        // A target equal to `size` is allowed, since vorbisfile seeks to the end to learn the
        // length. A refused seek leaves `position` unchanged.
        if (target < 0 || target > int64_t(decoder->size)) {
            return -1;
        }
        decoder->position = size_t(target);
        return 0;
    }

    static long tell(void* source) { return long(static_cast<OggDecoder*>(source)->position); }
};

OggDecoder::OggDecoder() = default;

OggDecoder::~OggDecoder()
{
    if (file) {
        ov_clear(file.get());
    }
}

bool OggDecoder::open(const uint8_t* block, size_t blockSize)
{
    if (file || block == nullptr) {
        return false;
    }
    data = block;
    size = blockSize;
    position = 0;
    auto candidate = std::make_unique<OggVorbis_File>();
    // The close callback is null because the block belongs to the caller.
    ov_callbacks callbacks{&OggMemorySource::read, &OggMemorySource::seek, nullptr, &OggMemorySource::tell};
    // When opening fails, vorbisfile has already released its own state, so no `ov_clear` is
    // needed here, unlike in the format check below.
    if (ov_open_callbacks(this, candidate.get(), nullptr, 0, callbacks) != 0) {
        return false;
    }
    vorbis_info* info = ov_info(candidate.get(), -1);
    ogg_int64_t total = ov_pcm_total(candidate.get(), -1);
    if (info == nullptr || (info->channels != 1 && info->channels != 2) || info->rate <= 0 || total < 0) {
        ov_clear(candidate.get());
        return false;
    }
    channelCount = info->channels;
    sampleRate = int(info->rate);
    frameCount = total;
    // `file` is set last, so a failed open leaves the decoder reported as not open.
    file = std::move(candidate);
    return true;
}

int64_t OggDecoder::read(int16_t* out, int64_t frames)
{
    if (!file) {
        return -1;
    }
    int64_t done = 0;
    while (done < frames) {
        int bitstream = 0;
        // Two bytes per sample, capped at 65536 a call: 100000 stereo frames left would be 400000
        // bytes, so 16384 frames are requested.
        int64_t wantBytes = std::min<int64_t>((frames - done) * channelCount * 2, 1 << 16);
        long got = ov_read(file.get(), reinterpret_cast<char*>(out + done * channelCount), int(wantBytes), 0, 2, 1,
            &bitstream);
        // A hole is a gap in the data, after which decoding can go on.
        if (got == OV_HOLE) {
            continue;
        }
        if (got < 0) {
            // Frames decoded before the error are still handed out.
            return done > 0 ? done : -1;
        }
        if (got == 0) {
            break;
        }
        // A chained file whose later section changes the channel count cannot be played as one stream.
        vorbis_info* info = ov_info(file.get(), bitstream);
        if (info == nullptr || info->channels != channelCount) {
            return done > 0 ? done : -1;
        }
        done += got / (channelCount * 2);
    }
    return done;
}

bool OggDecoder::seek(int64_t frame)
{
    return file && ov_pcm_seek(file.get(), std::clamp<int64_t>(frame, 0, frameCount)) == 0;
}

int64_t OggDecoder::tell() const
{
    return file ? ov_pcm_tell(file.get()) : 0;
}

bool OggDecoder::decodeAll(const uint8_t* block, size_t blockSize, std::vector<int16_t>& pcm, int& channels, int& rate)
{
    OggDecoder decoder;
    if (!decoder.open(block, blockSize)) {
        return false;
    }
    // Lengths are reported in 32-bit byte counts.
    constexpr int64_t kMaxBytes = std::numeric_limits<int32_t>::max();
    constexpr int64_t kChunkFrames = 16384;
    pcm.clear();
    int64_t frames = 0;
    for (;;) {
        // Each pass makes room for a full chunk behind the frames kept so far; the final resize
        // trims the unused tail.
        pcm.resize(size_t((frames + kChunkFrames) * decoder.channels()));
        int64_t got = decoder.read(pcm.data() + frames * decoder.channels(), kChunkFrames);
        if (got < 0) {
            return false;
        }
        frames += got;
        if (got == 0) {
            break;
        }
        if (frames * decoder.channels() * 2 > kMaxBytes) {
            return false;
        }
    }
    pcm.resize(size_t(frames * decoder.channels()));
    channels = decoder.channels();
    rate = decoder.rate();
    return true;
}
