#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Matrix4.h"
#include "platform/gfx/gl/GlDevice.h"

// A small hidden window with an OpenGL device, a camera in which one world unit is one pixel
// (placed as the engine's default camera places it, with the texel alignment of (0.5, -0.5) pixels),
// and helpers to draw quads and read pixels back.
class GfxTestScene : public ::testing::Test {
public:
    static constexpr int32_t kWidth = 64;
    static constexpr int32_t kHeight = 48;

protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        GlDevice::setContextAttributes();
        window = SDL_CreateWindow("gfx test", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        GfxPresentParams params;
        params.backBufferWidth = kWidth;
        params.backBufferHeight = kHeight;
        device = std::make_unique<GlDevice>(window, params);
        quad = device->createVertexBuffer(4);
        setCamera(0, 0, -kWidth / 2.0f, 0);
        device->beginScene();
        device->clear(0xFF000000);
    }

    void TearDown() override
    {
        quad.reset();
        textures.clear();
        device.reset();
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The camera at (x, y, z) looking at (x, y, 0) with a roll, as the engine's camera sets it up.
    void setCamera(float x, float y, float z, float roll)
    {
        const float zoom = std::min(1.0f, -z / (kWidth * 0.5f));
        const V3 offset(0.5f * zoom, -0.5f * zoom, 0);
        const V3 eye = V3(x, y, z) + offset;
        const V3 at = V3(x, y, 0) + offset;
        device->setTransform(GfxTransform::Projection,
                             Matrix4::perspectiveLH(2, 2.0f * kHeight / kWidth, 1, 1048576.0f));
        device->setTransform(GfxTransform::View, Matrix4::lookAtLH(eye, at, V3(std::sin(roll), std::cos(roll), 0)));
    }

    GfxTexture* makeTexture(int32_t w, int32_t h, const std::vector<uint32_t>& texels)
    {
        textures.push_back(device->createTexture(w, h));
        EXPECT_TRUE(textures.back()->update(0, 0, w, h, texels.data(), w));
        return textures.back().get();
    }

    // A w x h quad centred on (x, y) as a triangle strip with the given texture rectangle.
    void drawQuad(const GfxTexture* texture, float x, float y, float w, float h, float u0 = 0, float v0 = 0,
                  float u1 = 1, float v1 = 1)
    {
        GfxVertex* v = quad->lock();
        v[0] = {-w / 2, h / 2, 0, 0xFFFFFFFF, u0, v0};
        v[1] = {w / 2, h / 2, 0, 0xFFFFFFFF, u1, v0};
        v[2] = {-w / 2, -h / 2, 0, 0xFFFFFFFF, u0, v1};
        v[3] = {w / 2, -h / 2, 0, 0xFFFFFFFF, u1, v1};
        quad->unlock();
        device->setTransform(GfxTransform::World, Matrix4::translation(V3(x, y, 0)));
        device->setTexture(texture);
        device->setStreamSource(quad.get());
        device->drawPrimitive(GfxPrimitive::TriangleStrip, 0, 2);
    }

    std::vector<uint32_t> readBack()
    {
        device->endScene();
        auto pixels = device->readBackBuffer();
        device->beginScene();
        return pixels;
    }

    // Pixel (column, row) of the back buffer, rows counted from the top.
    static uint32_t at(const std::vector<uint32_t>& pixels, int32_t x, int32_t y)
    {
        return pixels[static_cast<size_t>(y) * kWidth + x];
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<GlDevice> device;
    std::unique_ptr<GfxVertexBuffer> quad;
    std::vector<std::unique_ptr<GfxTexture>> textures;
};

// Each channel of two ARGB colours within `tolerance`.
inline ::testing::AssertionResult colorNear(uint32_t actual, uint32_t expected, int tolerance = 2)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
        }
    }
    return ::testing::AssertionSuccess();
}
