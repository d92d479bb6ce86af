#pragma once
#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <optional>

#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/gl/GlStreamBuffer.h"

struct SDL_Window;
class GlProgram;

// The device over OpenGL 3.3 core on an SDL window. One context lives as long as the device; one small
// shader pair does what the fixed-function stage and the alpha test did.
class GlDevice final : public GfxDevice {
public:
    // Sets the context attributes (3.3 core, double buffer, no depth or stencil); call before the window is made.
    static void setContextAttributes();

    // Creates the context on a window made with SDL_WINDOW_OPENGL. Throws std::runtime_error with the
    // reason when no context can be made.
    GlDevice(SDL_Window* window, const GfxPresentParams& params);
    ~GlDevice() override;

    std::unique_ptr<GfxTexture> createTexture(int32_t width, int32_t height) override;
    std::vector<GfxDisplayMode> displayModes() override;
    GfxDisplayMode desktopMode() override;
    GfxRect workArea() override;
    GfxAdapterInfo adapterInfo() override;
    void resetGammaRamp() override;
    void showWindow(const GfxRect& clientRect) override;
    void coverDisplay() override;
    GfxRect windowSize() override;

protected:
    void submit(const GfxDrawBatch& batch, const GfxRect& viewport, const Matrix4& viewProjection) override;
    void clearRect(const GfxRect& rect, uint32_t argb) override;
    bool swap() override;
    bool applyPresentParams(const GfxPresentParams& params) override;
    std::vector<uint32_t> readPixels(int32_t width, int32_t height) override;
    void resizeBackBufferStorage(int32_t width, int32_t height) override;

private:
    void setViewportRect(const GfxRect& rect);
    void applyStates(const GfxRenderStates& states);
    GLuint samplerFor(const GfxRenderStates& states) const;

    // What the context holds now, so unchanged states are not sent again with every batch.
    struct AppliedStates {
        std::optional<GfxRect> viewport;
        std::optional<GfxRenderStates> states;
        std::optional<Matrix4> viewProjection;
        int32_t halfPixelWidth = 0;
        int32_t halfPixelHeight = 0;
    };

    SDL_Window* window_;
    AppliedStates applied_;
    void* context_ = nullptr;
    std::unique_ptr<GlProgram> program_;
    GLuint vao_ = 0;
    GlStreamBuffer stream_;
    // The back buffer: drawn into and read back at its own size, shown in the window at Present. A window
    // system need not resize a surface to the size asked for (virtual displays do not).
    GLuint backBuffer_ = 0;
    GLuint backBufferColor_ = 0;
    GLuint whiteTexture_ = 0;
    std::array<GLuint, 4> samplers_{};
};
