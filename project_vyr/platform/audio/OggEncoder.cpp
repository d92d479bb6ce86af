/*
 * Feeds interleaved float samples through libvorbis's analysis and wraps the resulting packets
 * into Ogg pages appended to one byte vector. The three header packets go first, then blocks of
 * audio, each followed by a drain of finished packets, and last an end marker with a final flush.
 */
#include "platform/audio/OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace {

void appendPage(const ogg_page& page, std::vector<uint8_t>& out)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> OggEncoder::encode(const std::vector<float>& interleaved, int channels, int rate, float quality)
{
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // The channel check also protects the division by `channels` further down.
    if (channels < 1 || rate <= 0 || vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing forces the headers out on pages of their own, so that audio data starts on a fresh
    // page, as the Vorbis mapping for Ogg requires.
    while (ogg_stream_flush(&stream, &page) != 0) {
        appendPage(page, out);
    }
    auto drain = [&] {
        // Blocks come out only once enough samples have been submitted, so one call may yield no
        // packet or several. `pageout` likewise holds packets back until a page is full.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(page, out);
                }
            }
        }
    };

    constexpr size_t kStep = 1024;
    // Values of an incomplete last frame are left out: 7 values in stereo give 3 frames.
    size_t frames = interleaved.size() / size_t(channels);
    for (size_t done = 0; done < frames; done += kStep) {
        size_t count = std::min(kStep, frames - done);
        float** buffer = vorbis_analysis_buffer(&dsp, int(count));
        for (size_t i = 0; i < count; i++) {
            for (int c = 0; c < channels; c++) {
                // The analysis buffer has one array per channel, so the interleaved values are
                // split up here.
                buffer[c][i] = interleaved[(done + i) * size_t(channels) + size_t(c)];
            }
        }
        vorbis_analysis_wrote(&dsp, int(count));
        drain();
    }
    // Zero samples mark the end of the stream; the drain then gets the remaining blocks, the last
    // one flagged as final.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) {
        appendPage(page, out);
    }
    // Torn down in reverse order of setup, because the block refers to the dsp state and that to
    // `info`.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
