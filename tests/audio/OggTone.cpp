#include "OggTone.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

void appendPage(const ogg_page& page, std::vector<uint8_t>& out)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> makeOggTone(double hz, double seconds, int channels, int rate, double amplitude)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.5f) != 0) {
        std::abort();
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::vector<uint8_t> out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) {
        appendPage(page, out);
    }

    auto drain = [&] {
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
    long frames = long(seconds * rate);
    constexpr long kStep = 1024;
    for (long done = 0; done < frames; done += kStep) {
        long count = std::min(kStep, frames - done);
        float** buffer = vorbis_analysis_buffer(&dsp, int(count));
        for (long i = 0; i < count; i++) {
            double t = double(done + i) / rate;
            float value = float(amplitude * std::sin(2 * std::numbers::pi * hz * t));
            for (int c = 0; c < channels; c++) {
                buffer[c][i] = value;
            }
        }
        vorbis_analysis_wrote(&dsp, int(count));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) {
        appendPage(page, out);
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

double channelLevel(const std::vector<int16_t>& frames, int channel, size_t firstFrame, size_t frameCount)
{
    size_t total = frames.size() / 2;
    size_t end = frameCount == SIZE_MAX ? total : std::min(total, firstFrame + frameCount);
    if (firstFrame >= end) {
        return 0;
    }
    double sum = 0;
    for (size_t i = firstFrame; i < end; i++) {
        double value = frames[i * 2 + size_t(channel)] / 32768.0;
        sum += value * value;
    }
    return std::sqrt(sum / double(end - firstFrame));
}

double toneFrequency(const std::vector<int16_t>& frames, int channel, int rate, size_t firstFrame, size_t frameCount)
{
    // Sign changes with a little hysteresis, so near-silence does not count.
    constexpr int kThreshold = 200;
    size_t end = std::min(frames.size() / 2, firstFrame + frameCount);
    long crossings = 0;
    int sign = 0;
    for (size_t i = firstFrame; i < end; i++) {
        int value = frames[i * 2 + size_t(channel)];
        int now = value > kThreshold ? 1 : value < -kThreshold ? -1 : sign;
        crossings += sign != 0 && now != sign ? 1 : 0;
        sign = now;
    }
    return end <= firstFrame ? 0 : crossings / 2.0 * rate / double(end - firstFrame);
}
