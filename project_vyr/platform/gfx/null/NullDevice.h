#pragma once
#include "platform/gfx/GfxDevice.h"

// A device that draws nothing: for logic tests and runs without a display. It keeps every state and
// counts submissions like a real one; its back buffer reads back black.
class NullDevice final : public GfxDevice {
public:
    explicit NullDevice(const GfxPresentParams& params);

    std::unique_ptr<GfxTexture> createTexture(int32_t width, int32_t height) override;
    std::vector<GfxDisplayMode> displayModes() override;
    GfxDisplayMode desktopMode() override;
    GfxRect workArea() override;
    GfxAdapterInfo adapterInfo() override;
    void showWindow(const GfxRect& clientRect) override { shownAt = clientRect; }
    GfxRect windowSize() override { return window.width > 0 ? window : GfxDevice::windowSize(); }

    // The display the device reports; tests set their own.
    std::vector<GfxDisplayMode> modes{{800, 600, 60, 32}, {1024, 768, 60, 32}, {1280, 720, 60, 32}, {1920, 1080, 60, 32}};
    GfxDisplayMode desktop{1920, 1080, 60, 32};
    GfxRect area{0, 0, 1920, 1040};
    // The client area the window was last shown at.
    GfxRect shownAt;
    // The size the window really has, when a test gives it one; otherwise the back buffer's.
    GfxRect window;
    // Whether the next resets succeed.
    bool bResetSucceeds = true;

    // Vertices and indices of every batch submitted so far.
    int64_t submittedVertices() const { return submittedVertices_; }
    int64_t submittedIndices() const { return submittedIndices_; }

protected:
    void submit(const GfxDrawBatch& batch, const GfxRect& viewport, const Matrix4& viewProjection) override;
    void clearRect(const GfxRect&, uint32_t) override {}
    bool swap() override { return true; }
    bool applyPresentParams(const GfxPresentParams&) override { return bResetSucceeds; }
    std::vector<uint32_t> readPixels(int32_t width, int32_t height) override;

private:
    int64_t submittedVertices_ = 0;
    int64_t submittedIndices_ = 0;
};
