#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Matrix4.h"
#include "platform/gfx/GfxDrawBatch.h"
#include "platform/gfx/GfxTexture.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/GfxVertexBuffer.h"

// The rendering device the engine draws through. It keeps the fixed-function model of the engine:
// world, view and projection as row-vector matrices (z clipped to [0, w]), one texture stage mixing the
// texture and the texture factor (or the vertices' diffuse colour), alpha blending, an alpha test, viewports with top-left origins,
// clears that stay inside the viewport, scenes, and a device that can be lost and must then be reset.
// Consecutive draws with equal states are submitted together; backends only see whole batches.
class GfxDevice {
public:
    GfxDevice() = default;
    virtual ~GfxDevice() = default;
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    // Resources. Textures start cleared to 0; both kinds survive a device reset.
    virtual std::unique_ptr<GfxTexture> createTexture(int32_t width, int32_t height) = 0;
    std::unique_ptr<GfxVertexBuffer> createVertexBuffer(int32_t count);

    // Whether draws, clears and presents reach the backend (on from the start). While off they are batched and
    // counted as ever but neither drawn nor shown: the back buffer keeps the last picture drawn. A run that reads no
    // picture of a frame so skips the rasteriser's work for it and keeps all the rest.
    void setDrawing(bool on) { drawing_ = on; }
    bool drawing() const { return drawing_; }

    // Scenes may nest; only the outermost end submits what is pending.
    void beginScene();
    void endScene();
    // Shows the back buffer; false while the device is lost.
    bool present();

    // Clears the current viewport (only it: bars outside stay as they are) to an ARGB colour.
    void clear(uint32_t argb);
    void setViewport(const GfxRect& rect);
    const GfxRect& viewport() const { return viewport_; }

    // The world transform is set for every draw and taken by the draws that follow; a new view or projection
    // submits the draws made with the old one first.
    void setTransform(GfxTransform which, const Matrix4& m)
    {
        if (which == GfxTransform::World) {
            world_ = m;
        } else {
            setCamera(which, m);
        }
    }
    const Matrix4& transform(GfxTransform which) const;

    // States apply to the draws that follow; change them freely between draws.
    GfxRenderStates& renderStates() { return states_; }
    void setTextureFactor(uint32_t argb) { textureFactor_ = argb; }
    uint32_t textureFactor() const { return textureFactor_; }
    // The texture of stage 0; null draws with plain white texels, so the texture factor shows.
    void setTexture(const GfxTexture* texture) { texture_ = texture; }
    void setStreamSource(const GfxVertexBuffer* buffer) { stream_ = buffer; }
    // Draws primitives from the stream source starting at a vertex. A range beyond the buffer draws nothing.
    void drawPrimitive(GfxPrimitive type, int32_t startVertex, int32_t primitiveCount);

    // Back buffer as ARGB rows, top row first, alpha forced opaque; empty while lost.
    std::vector<uint32_t> readBackBuffer();
    int32_t backBufferWidth() const { return params_.backBufferWidth; }
    int32_t backBufferHeight() const { return params_.backBufferHeight; }
    const GfxPresentParams& presentParams() const { return params_; }

    // Device loss: never caused by the driver here, but by display changes and on request, so the
    // engine's recovery always runs. A lost device reports Lost once, then NotReset until reset.
    GfxDeviceState testCooperativeLevel();
    void simulateDeviceLoss();
    // A full-screen device is lost when its window loses the focus, as the display is handed back.
    void onFocusLost();
    // Applies new presentation parameters (mode, window or full screen, sync); clears a loss.
    bool reset(const GfxPresentParams& params);
    // The size of the window's client area as the window system reports it, which may differ from the back buffer
    // asked for (a window manager may size the window otherwise). A device without a window gives its back
    // buffer's size.
    virtual GfxRect windowSize() { return {0, 0, backBufferWidth(), backBufferHeight()}; }
    // Draws into a back buffer of a new size from now on; the rest of the presentation stays as it is.
    void resizeBackBuffer(int32_t width, int32_t height);

    virtual std::vector<GfxDisplayMode> displayModes() = 0;
    // The display's mode as the desktop uses it; of no size when the display does not tell it.
    virtual GfxDisplayMode desktopMode() = 0;
    // The desktop area a window may use.
    virtual GfxRect workArea() = 0;
    // The decorations assumed around a window where the desktop does not tell (no window manager yet, or a
    // full-screen window has none now): a frame and title bar of common size.
    static constexpr GfxWindowFrame kAssumedWindowFrame{10, 30, 10, 10};
    virtual GfxAdapterInfo adapterInfo() = 0;
    // A linear gamma ramp in full screen.
    virtual void resetGammaRamp() {}
    // Shows the window with its client area at the rectangle (a window) or covering the display (full screen).
    virtual void showWindow(const GfxRect&) {}
    // A window asked to go full screen that nothing makes so (no window manager runs, as on a bare X server, or one
    // left it smaller than its display) is made a borderless one that covers the display.
    virtual void coverDisplay() {}

    // Counters since the last call to resetStatistics.
    int32_t submissions() const { return counts_.submissions; }
    int32_t drawCalls() const { return counts_.drawCalls; }
    const GfxDrawStatistics& statistics() const { return counts_; }
    void resetStatistics();
    // The counters of the last presented frame (from the present before it).
    const GfxDrawStatistics& lastFrameStatistics() const { return lastFrame_; }

    // Submits pending draws now; textures call it before they change.
    void flush();
    void flushIfUsing(const GfxTexture* texture);

protected:
    // Starts the device with its first presentation parameters; backends call it from their constructor.
    void initialize(const GfxPresentParams& params);

    virtual void submit(const GfxDrawBatch& batch, const GfxRect& viewport, const Matrix4& viewProjection) = 0;
    virtual void clearRect(const GfxRect& rect, uint32_t argb) = 0;
    virtual bool swap() = 0;
    virtual bool applyPresentParams(const GfxPresentParams& params) = 0;
    // Gives the back buffer's storage the new size.
    virtual void resizeBackBufferStorage(int32_t, int32_t) {}
    virtual std::vector<uint32_t> readPixels(int32_t width, int32_t height) = 0;

private:
    GfxPresentParams params_;
    GfxRect viewport_;
    Matrix4 world_;
    Matrix4 view_;
    Matrix4 projection_;
    // view_ * projection_, formed when either changes rather than at every submission.
    Matrix4 viewProjection_ = view_ * projection_;
    GfxRenderStates states_;
    uint32_t textureFactor_ = 0xFFFFFFFF;
    const GfxTexture* texture_ = nullptr;
    const GfxVertexBuffer* stream_ = nullptr;
    GfxDrawBatch batch_;
    int32_t sceneDepth_ = 0;
    bool drawing_ = true;
    GfxDeviceState lostState_ = GfxDeviceState::Ok;
    void setCamera(GfxTransform which, const Matrix4& m);
    // Whether a draw of the kind, with the current texture and states and a factor of the same whiteness and
    // opacity, is made of what the last draw was made of: its key is then the last one, and is not formed again.
    bool madeOfLastInputs(GfxBatchKind kind, bool whiteFactor, bool opaqueFactor) const;
    // Takes the key of a draw made of other inputs: a key other than the last one submits the batch so far.
    void useKey(const GfxBatchKey& key);
    // Counts the texture and state changes of a draw whose key differs from the last one, and keeps its key.
    void countChanges(const GfxBatchKey& key);

    GfxDrawStatistics counts_;
    GfxDrawStatistics countsAtPresent_;
    GfxDrawStatistics lastFrame_;
    GfxBatchKey previousKey_;
    // What previousKey_ was formed from: equal inputs always form that key (the defaults form the default one).
    struct DrawInputs {
        const GfxTexture* texture = nullptr;
        GfxRenderStates states;
        GfxBatchKind kind = GfxBatchKind::Triangles;
        bool whiteFactor = true;
        bool opaqueFactor = true;
    };
    DrawInputs lastInputs_;
    bool hasPreviousDraw_ = false;
};
