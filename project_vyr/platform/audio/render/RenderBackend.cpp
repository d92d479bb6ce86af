/*
 * Mixes into the caller's memory and derives time from the frames rendered: 24000 frames at 48000
 * Hz make 0.5 seconds.
 */
#include "platform/audio/render/RenderBackend.h"

AudioError RenderBackend::open(int frequency)
{
    return openLoopback(frequency);
}

double RenderBackend::now(const std::function<double()>&) const
{
    return double(renderedFrames_) / frequency();
}

void RenderBackend::render(int16_t* out, int frames)
{
    renderLoopback(out, frames);
    renderedFrames_ += frames;
}
