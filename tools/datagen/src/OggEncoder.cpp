/*
 * Drives libvorbis and libogg to turn one mono sample buffer into a complete OGG stream in memory.
 * The three header packets go out first, then the samples pass in chunks through analysis and
 * bitrate management into packets, and the packets into pages appended to the result.
 */
#include "OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace datagen {

// A page only points into the stream's own memory, which later calls reuse, so its bytes are
// copied at once.
static void appendPage(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

std::vector<uint8_t> encodeOgg(const std::vector<float>& samples, int rate, float quality, int serial)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0)
        throw std::runtime_error("vorbis encoder set-up failed");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    std::vector<uint8_t> out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing here closes the header pages, because Vorbis requires audio data to begin on a
    // fresh page.
    while (ogg_stream_flush(&stream, &page))
        appendPage(out, page);

    const size_t chunk = 4096;
    // The condition admits one extra round at done == size, where a write of 0 samples marks the
    // end of the stream. For 10000 samples the rounds take 4096, 4096, 1808 and 0; an empty input
    // goes straight to the end mark.
    for (size_t done = 0; done <= samples.size();) {
        size_t n = std::min(chunk, samples.size() - done);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
            done = samples.size() + 1;
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            std::copy(samples.begin() + long(done), samples.begin() + long(done + n), buffer[0]);
            vorbis_analysis_wrote(&dsp, int(n));
            done += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is taken here, as the bitrate manager below delivers them.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    appendPage(out, page);
            }
        }
    }
    // Empties whatever pageout has not yet given out.
    while (ogg_stream_flush(&stream, &page))
        appendPage(out, page);

    // Teardown runs against the set-up order; the info structure goes last because the encoder
    // state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}
