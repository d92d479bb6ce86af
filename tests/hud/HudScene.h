#pragma once
#include <SDL.h>

#include <vector>

#include "scene/Context.h"
#include "frontend/MenuFixture.h"
#include "media/VyrGraphics.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/gl/GlDevice.h"

// The program's engine with its data (real drawing on the headless device), and a way to draw one screen
// alone and read the picture back.
class HudScene : public MenuFixture {
protected:
    SDL_Window* makeWindow() override
    {
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        GlDevice::setContextAttributes();
        window = SDL_CreateWindow("test", 0, 0, 800, 480, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        EXPECT_NE(window, nullptr) << SDL_GetError();
        return window;
    }

    void TearDown() override
    {
        MenuFixture::TearDown();
        if (window) {
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    // Advances the clock in single frames, as a running game would.
    void advance(double seconds)
    {
        for (double t = 0; t < seconds; t += kFrame) {
            frame();
        }
    }

    // The screen drawn over black, as ARGB rows from the top.
    std::vector<uint32_t> draw(Context& screen)
    {
        VyrGraphics& graphics = *vyr->pVyrGraphics;
        GfxDevice& device = *graphics.dxDevice;
        device.beginScene();
        graphics.setupFrame();
        graphics.clear(0xFF000000);
        screen.render();
        device.endScene();
        return device.readBackBuffer();
    }

    // How many pixels within `radius` pixels of the world point differ between the two pictures.
    int changedAround(const Context& screen, const V3& world, const std::vector<uint32_t>& a,
                      const std::vector<uint32_t>& b, int radius = 10) const
    {
        const VyrGraphics& g = *vyr->pVyrGraphics;
        const V3 p = screen.worldToPointer(world);
        const int cx = static_cast<int>(p.x * static_cast<float>(g.backBufferWidth) / static_cast<float>(g.virtualWidth));
        const int cy = static_cast<int>((static_cast<float>(g.virtualHeight) - p.y) * static_cast<float>(g.backBufferHeight) /
                                        static_cast<float>(g.virtualHeight));
        int changed = 0;
        for (int y = cy - radius; y <= cy + radius; ++y) {
            for (int x = cx - radius; x <= cx + radius; ++x) {
                if (x < 0 || y < 0 || x >= g.backBufferWidth || y >= g.backBufferHeight) {
                    continue;
                }
                const size_t i = static_cast<size_t>(y) * static_cast<size_t>(g.backBufferWidth) + static_cast<size_t>(x);
                changed += a[i] != b[i] ? 1 : 0;
            }
        }
        return changed;
    }

    SDL_Window* window = nullptr;

    float halfW() const { return static_cast<float>(vyr->pVyrGraphics->virtualWidth / 2); }
    float halfH() const { return static_cast<float>(vyr->pVyrGraphics->virtualHeight / 2); }
};
