#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Values of the graphics device layer. They follow the fixed-function model that the engine draws with:
// one texture stage combining the texture and a texture factor, alpha blending and an alpha test.

// 24-byte vertex: position, ARGB colour, uv. The colour is the diffuse one: the texture factor colours a draw
// unless its stage takes the diffuse colour.
struct GfxVertex {
    float x, y, z;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(GfxVertex) == 24);

enum class GfxPrimitive { PointList, LineList, LineStrip, TriangleList, TriangleStrip, TriangleFan };

// Texture stage operations and their arguments. The states are bytes, so that the set of them a draw is
// batched with stays small to copy and to compare.
enum class GfxTextureOp : uint8_t { Modulate, SelectArg1, SelectArg2 };
// Diffuse is each vertex's own colour; a draw whose stage takes it anywhere is coloured by its vertices
// alone, the texture factor left out.
enum class GfxTextureArg : uint8_t { Texture, TextureFactor, Diffuse };
enum class GfxBlend : uint8_t {
    Zero,
    One,
    SrcAlpha,
    InvSrcAlpha,
    SrcColor,
    InvSrcColor,
    DestAlpha,
    InvDestAlpha,
    DestColor,
    InvDestColor
};
enum class GfxFilter : uint8_t { Point, Linear };
enum class GfxAddress : uint8_t { Wrap, Clamp };
enum class GfxTransform { World, View, Projection };

// Result of the device's cooperative-level test.
enum class GfxDeviceState { Ok, Lost, NotReset };

// Pixel rectangle in back-buffer or texture pixels, top-left origin.
struct GfxRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// Every state that takes part in drawing; draws with equal states can share one submission.
struct GfxRenderStates {
    bool alphaBlend = true;
    GfxBlend srcBlend = GfxBlend::SrcAlpha;
    GfxBlend destBlend = GfxBlend::InvSrcAlpha;
    bool alphaTest = true;
    uint8_t alphaRef = 0; // passes when alpha > alphaRef
    bool wireframe = false;
    GfxTextureOp colorOp = GfxTextureOp::Modulate;
    GfxTextureArg colorArg1 = GfxTextureArg::Texture;
    GfxTextureArg colorArg2 = GfxTextureArg::TextureFactor;
    GfxTextureOp alphaOp = GfxTextureOp::Modulate;
    GfxTextureArg alphaArg1 = GfxTextureArg::Texture;
    GfxTextureArg alphaArg2 = GfxTextureArg::TextureFactor;
    GfxFilter filter = GfxFilter::Linear;
    GfxAddress address = GfxAddress::Wrap;

    bool operator==(const GfxRenderStates&) const = default;
};

// The sizes of a window's decorations (frame and title bar) on each side, in screen pixels.
struct GfxWindowFrame {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t width() const { return left + right; }
    int32_t height() const { return top + bottom; }
};

// How the device presents: back-buffer size, window or full screen, vertical sync.
struct GfxPresentParams {
    int32_t backBufferWidth = 800;
    int32_t backBufferHeight = 480;
    bool fullScreen = false;
    // Full screen: wait for the retrace when set. A window always waits, as a default interval does.
    bool vsync = false;
    int32_t bitsPerPixel = 32;
};

struct GfxDisplayMode {
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRate = 0;
    int32_t bitsPerPixel = 32;
};

// What drawing cost the device: the draws asked for, the batches it submitted, and how many draws used another
// texture, or other states, than the draw before them (each such change ends a batch).
struct GfxDrawStatistics {
    int32_t drawCalls = 0;
    int32_t submissions = 0;
    int32_t textureChanges = 0;
    int32_t stateChanges = 0;

    GfxDrawStatistics operator-(const GfxDrawStatistics& b) const
    {
        return {drawCalls - b.drawCalls, submissions - b.submissions, textureChanges - b.textureChanges,
                stateChanges - b.stateChanges};
    }
};

// What the device tells about itself for the start-up log.
struct GfxAdapterInfo {
    std::string driver;
    std::string description;
    std::string version;
    int32_t maxTextureSize = 0;
};
