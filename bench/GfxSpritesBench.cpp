// Cost of drawing a scene of 5,000 sprites through the OpenGL device: the engine's per-sprite calls
// (world transform, colour, texture, one strip of four vertices) and the batched submission.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/gfx/gl/GlDevice.h"

namespace {

constexpr int kSprites = 5000;

// Owns the hidden window, the device and its resources for one benchmark run. Construction goes
// from window to device to resources, and destruction goes the other way.
struct SpriteScene {
    SpriteScene()
    {
        // The final 0 keeps a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        // SDL reads the context attributes when it creates an OpenGL window, so they must be set
        // before that call.
        GlDevice::setContextAttributes();
        window = SDL_CreateWindow("bench", 0, 0, 800, 480, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        device = std::make_unique<GlDevice>(window, GfxPresentParams{});
        const std::vector<uint32_t> texels(32 * 32, 0xFFFFFFFF);
        for (int i = 0; i < 4; ++i) {
            textures.push_back(device->createTexture(32, 32));
            textures.back()->update(0, 0, 32, 32, texels.data(), 32);
        }
        quad = device->createVertexBuffer(4);
        GfxVertex* v = quad->lock();
        // Strip order, top left, top right, bottom left, bottom right: two triangles make a 16 by
        // 16 quad around the origin, which the world transform moves into place.
        v[0] = {-8, 8, 0, 0xFFFFFFFF, 0, 0};
        v[1] = {8, 8, 0, 0xFFFFFFFF, 1, 0};
        v[2] = {-8, -8, 0, 0xFFFFFFFF, 0, 1};
        v[3] = {8, -8, 0, 0xFFFFFFFF, 1, 1};
        quad->unlock();
        device->setTransform(GfxTransform::Projection, Matrix4::perspectiveLH(2, 1.2f, 1, 1048576.0f));
        device->setTransform(GfxTransform::View, Matrix4::lookAtLH(V3(0, 0, -400), V3(0, 0, 0), V3(0, 1, 0)));
    }

    ~SpriteScene()
    {
        // Released by hand because members are destroyed only after this body, when the window
        // would already be gone.
        quad.reset();
        textures.clear();
        device.reset();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Sprites come in runs of one texture, as a scene of many objects of a few kinds does.
    void drawFrame(int runLength)
    {
        device->beginScene();
        device->clear(0xFF000000);
        device->setStreamSource(quad.get());
        for (int i = 0; i < kSprites; ++i) {
            // A grid of 100 columns and 50 rows: sprite 4999 lands at x = 392, y = 201. Spacing of
            // 8 and 9 makes the 16-unit quads overlap.
            const float x = static_cast<float>(i % 100) * 8 - 400;
            const float y = static_cast<float>(i / 100) * 9 - 240;
            device->setTransform(GfxTransform::World, Matrix4::translation(V3(x, y, 0)));
            // The product wraps at 32 bits and the shift leaves 24, so the alpha stays 0xFF;
            // sprite 1 gets 0xFF9E3779.
            device->setTextureFactor(0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8));
            // runLength must not be 0. With 50, sprites 0 to 49 use texture 0, the next 50 texture
            // 1, and sprite 200 returns to texture 0.
            device->setTexture(textures[static_cast<size_t>(i / runLength) % textures.size()].get());
            device->drawPrimitive(GfxPrimitive::TriangleStrip, 0, 2);
        }
        device->endScene();
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<GlDevice> device;
    std::vector<std::unique_ptr<GfxTexture>> textures;
    std::unique_ptr<GfxVertexBuffer> quad;
};

void spriteFrame(benchmark::State& state)
{
    SpriteScene scene;
    const int runLength = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Reset per frame, so the submissions read after the loop belong to the last frame alone.
        scene.device->resetStatistics();
        scene.drawFrame(runLength);
        // Waits for the drawing to complete, so its cost falls inside the timed iteration.
        glFinish();
    }
    // This counter kind multiplies by the iterations itself, so it takes the per-frame number.
    state.counters["drawCalls/s"] =
        benchmark::Counter(static_cast<double>(kSprites), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["quads/s"] =
        benchmark::Counter(static_cast<double>(kSprites), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["submissions/frame"] = scene.device->submissions();
}

// CPU cost of the submission path alone: the per-sprite calls and the batched upload, without waiting
// for the software rasteriser.
void spriteSubmission(benchmark::State& state)
{
    SpriteScene scene;
    const int runLength = static_cast<int>(state.range(0));
    for (auto _ : state) {
        scene.drawFrame(runLength);
        // Drains the queued drawing off the clock; otherwise it could pile up and slow later
        // submissions.
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["quads/s"] =
        benchmark::Counter(static_cast<double>(kSprites), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

// Run lengths: one texture for the whole frame, a change every 50 sprites, and a change at every
// sprite. Real time is used because rasterising may run outside this thread's CPU time.
BENCHMARK(spriteFrame)->Arg(kSprites)->Arg(50)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(spriteSubmission)->Arg(kSprites)->Arg(50)->Arg(1)->Unit(benchmark::kMillisecond);
