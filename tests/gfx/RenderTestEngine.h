#pragma once
#include <SDL.h>

#include "core/TextUtils.h"
#include "core/EngineFixture.h"
#include "media/MemoryIniFile.h"
#include "media/Camera.h"
#include "media/VyrGraphics.h"
#include "platform/gfx/gl/GlDevice.h"

// An engine with its graphics service: on the null device, or with `windowed` on an OpenGL device in a
// hidden 800 x 480 window, point-filtered, and a default camera.
class RenderTestEngine : public EngineFixture {
protected:
    void startGraphics(bool windowed)
    {
        start();
        if (windowed) {
            ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
            GlDevice::setContextAttributes();
            window = SDL_CreateWindow("test", 0, 0, 800, 480, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            ASSERT_NE(window, nullptr) << SDL_GetError();
            vyr->hWindowHandle = window;
        }
        MemoryIniFile& c = *vyr->pUserConfig;
        c.setBool(u"VyrGraphics", u"bFullScreen", false);
        c.setInt(u"VyrGraphics", u"videoModeWidth", 800);
        c.setBool(u"VyrGraphics", u"bBilinearFilter", false);
        // The engine made its own graphics service on the null device; the test's settings need a new one.
        delete vyr->pVyrGraphics;
        graphics = new VyrGraphics();
        vyr->pVyrGraphics = graphics;
        camera = new Camera();
    }

    void TearDown() override
    {
        delete camera;
        Camera::active = nullptr;
        deleteBeforeGraphics();
        delete graphics;
        if (vyr != nullptr) {
            vyr->pVyrGraphics = nullptr;
        }
        EngineFixture::TearDown();
        if (window != nullptr) {
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    // Objects of the test that must go before the graphics service.
    virtual void deleteBeforeGraphics() {}

    // One frame: the camera, the drawing, then the back buffer as ARGB rows.
    template <class Draw>
    std::vector<uint32_t> renderFrame(Draw draw)
    {
        GfxDevice& device = *graphics->dxDevice;
        device.beginScene();
        graphics->setupFrame();
        camera->tick(0, 0);
        camera->render();
        draw();
        device.endScene();
        return device.readBackBuffer();
    }

    uint32_t pixel(const std::vector<uint32_t>& pixels, int x, int y) const
    {
        return pixels[static_cast<size_t>(y) * graphics->backBufferWidth + x];
    }

    SDL_Window* window = nullptr;
    VyrGraphics* graphics = nullptr;
    Camera* camera = nullptr;
};
