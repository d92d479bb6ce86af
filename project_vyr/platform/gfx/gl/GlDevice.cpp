/*
 * Draws the device's batches with OpenGL through SDL into an off-screen framebuffer, which swap
 * stretches onto the window. The constructor makes the context, then the GL objects, and last
 * calls initialize, which gives the back buffer its storage. submit sets viewport, matrix, states,
 * texture and sampler, streams the vertices and indices, and issues one indexed draw. applied_
 * remembers what GL was last given so that equal values are not sent again; code that changes such
 * state elsewhere must keep it in step. backBuffer_ stays the bound framebuffer between calls.
 */
#include "platform/gfx/gl/GlDevice.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "platform/gfx/gl/GlProgram.h"
#include "platform/gfx/gl/GlTexture.h"
#include "platform/window/WindowPlacement.h"

namespace {

GLenum blendFactor(GfxBlend b)
{
    switch (b) {
    case GfxBlend::Zero: return GL_ZERO;
    case GfxBlend::One: return GL_ONE;
    case GfxBlend::SrcAlpha: return GL_SRC_ALPHA;
    case GfxBlend::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case GfxBlend::SrcColor: return GL_SRC_COLOR;
    case GfxBlend::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case GfxBlend::DestAlpha: return GL_DST_ALPHA;
    case GfxBlend::InvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case GfxBlend::DestColor: return GL_DST_COLOR;
    case GfxBlend::InvDestColor: return GL_ONE_MINUS_DST_COLOR;
    }
    // Reached only by a value outside the enum.
    return GL_ONE;
}

GLenum primitiveMode(GfxBatchKind kind)
{
    switch (kind) {
    case GfxBatchKind::Points: return GL_POINTS;
    case GfxBatchKind::Lines: return GL_LINES;
    default: return GL_TRIANGLES;
    }
}

// A display that does not name its format (a virtual one) is taken as 32 bits, the depth of the
// framebuffer the context asks for.
GfxDisplayMode toMode(const SDL_DisplayMode& m)
{
    // Counts stored bytes, not used bits: a format with 24 colour bits in 4 bytes gives 32.
    const auto bits = static_cast<int32_t>(SDL_BYTESPERPIXEL(m.format) * 8);
    return {m.w, m.h, m.refresh_rate, m.format == SDL_PIXELFORMAT_UNKNOWN ? 32 : bits};
}

std::string glString(GLenum name)
{
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    // glGetString returns null on an error, from which a std::string must not be built.
    return s != nullptr ? s : "";
}

} // namespace

void GlDevice::setContextAttributes()
{
    // SDL reads the attributes when it creates a window or a context, so they have to be set
    // before that.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Draws cover one another in the order they are submitted, so no depth or stencil buffer is
    // asked for.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

GlDevice::GlDevice(SDL_Window* window, const GfxPresentParams& params) : window_(window)
{
    setContextAttributes();
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        // Nothing else has been created yet, and the destructor does not run after a throw here.
        throw std::runtime_error(std::string("OpenGL 3.3 context: ") + SDL_GetError());
    }
    SDL_GL_MakeCurrent(window_, context_);
    program_ = std::make_unique<GlProgram>();

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    // glVertexAttribPointer records the array buffer bound at the time of the call, so the stream
    // is bound before the layout is described.
    stream_.bind();
    glEnableVertexAttribArray(0);
    // The stride is 24 bytes, with the position at 0, the colour at 12 and the uv at 16.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GfxVertex), nullptr);
    // ARGB in a little-endian word is B, G, R, A in memory.
    glEnableVertexAttribArray(1);
    // GL_BGRA puts the bytes back in RGBA order for the shader; GL accepts it only with normalised
    // values, which turn 0 to 255 into 0 to 1.
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GfxVertex),
                          reinterpret_cast<const void*>(offsetof(GfxVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GfxVertex),
                          reinterpret_cast<const void*>(offsetof(GfxVertex, u)));

    // Bound for draws without a texture: a white texel multiplied by the vertex colour leaves that
    // colour.
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    const uint32_t white = 0xFFFFFFFF;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &white);

    // Samplers indexed by filter (point 0, linear 1) + 2 x address (wrap 0, clamp 1); never mipmapped.
    glGenSamplers(static_cast<GLsizei>(samplers_.size()), samplers_.data());
    // Index 2 is point with clamp, index 3 linear with clamp; samplerFor has to compute the same
    // order.
    for (size_t i = 0; i < samplers_.size(); ++i) {
        const GLint filter = (i & 1) != 0 ? GL_LINEAR : GL_NEAREST;
        const GLint wrap = (i & 2) != 0 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, filter);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, wrap);
        glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, wrap);
    }

    // Only the names are made here; resizeBackBufferStorage gives them storage and joins them.
    glGenFramebuffers(1, &backBuffer_);
    glGenRenderbuffers(1, &backBufferColor_);
    glDisable(GL_DITHER);
    // Strips are turned into lists without swapping corners, so neighbouring triangles such as 0,
    // 1, 2 and 1, 2, 3 wind opposite ways. Culling would drop every other one.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glActiveTexture(GL_TEXTURE0);
    // Comes last, because it reaches applyPresentParams, which uses the framebuffer and
    // renderbuffer names made above.
    initialize(params);
}

GlDevice::~GlDevice()
{
    glDeleteSamplers(static_cast<GLsizei>(samplers_.size()), samplers_.data());
    glDeleteTextures(1, &whiteTexture_);
    stream_.release();
    glDeleteFramebuffers(1, &backBuffer_);
    glDeleteRenderbuffers(1, &backBufferColor_);
    glDeleteVertexArrays(1, &vao_);
    // Released by hand, as members are otherwise destroyed after this body, when the context that
    // owns their GL objects is gone.
    program_.reset();
    SDL_GL_DeleteContext(context_);
}

std::unique_ptr<GfxTexture> GlDevice::createTexture(int32_t width, int32_t height)
{
    // A texture without area is not created; the caller gets null.
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    return std::make_unique<GlTexture>(*this, width, height);
}

GLuint GlDevice::samplerFor(const GfxRenderStates& states) const
{
    // Linear adds 1 and clamp adds 2, so linear with wrap gives sampler 1.
    const size_t index = (states.filter == GfxFilter::Linear ? 1 : 0) + (states.address == GfxAddress::Clamp ? 2 : 0);
    return samplers_[index];
}

void GlDevice::setViewportRect(const GfxRect& rect)
{
    if (applied_.viewport && rect.x == applied_.viewport->x && rect.y == applied_.viewport->y &&
        rect.width == applied_.viewport->width && rect.height == applied_.viewport->height) {
        return;
    }
    applied_.viewport = rect;
    // Rectangles count rows from the top of the back buffer; GL counts them from the bottom.
    const GLint y = backBufferHeight() - rect.y - rect.height;
    // In a back buffer 480 high, a rectangle at y 10 with height 100 gets y 480 - 10 - 100 = 370.
    // The scissor gets the same rectangle, ready for clearRect.
    glViewport(rect.x, y, rect.width, rect.height);
    glScissor(rect.x, y, rect.width, rect.height);
}

void GlDevice::applyStates(const GfxRenderStates& states)
{
    if (applied_.states == states) {
        return;
    }
    applied_.states = states;
    if (states.alphaBlend) {
        glEnable(GL_BLEND);
        glBlendFunc(blendFactor(states.srcBlend), blendFactor(states.destBlend));
    } else {
        // The blend function may go stale here. The next states that blend differ from these, so
        // they set it again.
        glDisable(GL_BLEND);
    }
    glPolygonMode(GL_FRONT_AND_BACK, states.wireframe ? GL_LINE : GL_FILL);
    // Core OpenGL has no fixed texture stage or alpha test, so the shader program is given the
    // states.
    program_->setStage(states);
}

void GlDevice::submit(const GfxDrawBatch& batch, const GfxRect& viewport, const Matrix4& viewProjection)
{
    const auto& vertices = batch.vertices();
    // The cast relies on the batch's texture having been made by createTexture of this backend.
    const auto* texture = static_cast<const GlTexture*>(batch.key().texture);
    setViewportRect(viewport);
    // The program takes the viewport's size along with the matrix, so a change of either sends
    // both again; a viewport that only moves does not.
    if (applied_.viewProjection != viewProjection || applied_.halfPixelWidth != viewport.width ||
        applied_.halfPixelHeight != viewport.height) {
        program_->setViewProjection(viewProjection, viewport.width, viewport.height);
        applied_.viewProjection = viewProjection;
        applied_.halfPixelWidth = viewport.width;
        applied_.halfPixelHeight = viewport.height;
    }
    applyStates(batch.key().states);
    glBindTexture(GL_TEXTURE_2D, texture != nullptr ? texture->name() : whiteTexture_);
    // A bound sampler overrides the texture's own filter and wrap settings, so one texture can be
    // drawn with different ones.
    glBindSampler(0, samplerFor(batch.key().states));

    // The index buffer binding is part of the vertex array, so the array is bound before the
    // stream is written and drawn from.
    glBindVertexArray(vao_);
    const auto& indices = batch.indices();
    const auto at = stream_.write(vertices.data(), vertices.size() * sizeof(GfxVertex), sizeof(GfxVertex),
                                  indices.data(), indices.size() * sizeof(uint32_t));
    // The attribute layout starts at byte 0 of the stream and the indices count from the batch's
    // first vertex; the base vertex bridges the two. Vertices written at byte 240 give base 240 /
    // 24 = 10, so index 0 reads vertex 10.
    glDrawElementsBaseVertex(primitiveMode(batch.key().kind), static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT,
                             reinterpret_cast<const void*>(at.indices),
                             static_cast<GLint>(at.vertices / sizeof(GfxVertex)));
}

void GlDevice::clearRect(const GfxRect& rect, uint32_t argb)
{
    setViewportRect(rect);
    // glClear ignores the viewport and obeys only the scissor, which setViewportRect has set to
    // the rectangle.
    glEnable(GL_SCISSOR_TEST);
    // 0xFF336699 becomes red 0.2, green 0.4, blue 0.6 and alpha 1.
    glClearColor(static_cast<float>((argb >> 16) & 0xFF) / 255.0f, static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(argb & 0xFF) / 255.0f, static_cast<float>(argb >> 24) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Left on, the scissor would also clip the blit in swap.
    glDisable(GL_SCISSOR_TEST);
}

void GlDevice::resizeBackBufferStorage(int32_t width, int32_t height)
{
    glBindRenderbuffer(GL_RENDERBUFFER, backBufferColor_);
    // New storage has undefined contents, so the old picture does not carry over.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, backBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, backBufferColor_);
    // The GL row of a viewport depends on the back buffer's height, so an equal rectangle must be
    // set again after a resize.
    applied_.viewport.reset();
}

bool GlDevice::swap()
{
    // The window may differ in size from the back buffer; the blit then scales the picture to fill
    // it.
    const GfxRect window = windowSize();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, backBufferWidth(), backBufferHeight(), 0, 0, window.width, window.height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Later draws and clears have to go to the back buffer again, not to the window.
    glBindFramebuffer(GL_FRAMEBUFFER, backBuffer_);
    SDL_GL_SwapWindow(window_);
    return true;
}

bool GlDevice::applyPresentParams(const GfxPresentParams& params)
{
    resizeBackBufferStorage(params.backBufferWidth, params.backBufferHeight);
    if (params.fullScreen) {
        // A format and refresh rate left at 0 let SDL take those of the desktop.
        SDL_DisplayMode wanted{};
        wanted.w = params.backBufferWidth;
        wanted.h = params.backBufferHeight;
        SDL_DisplayMode closest{};
        const int display = SDL_GetWindowDisplayIndex(window_);
        // The steps run in order and stop at the first failure: SDL finds no mode large enough,
        // the window refuses the mode, or full screen is not reached. The mode is set first so
        // that full screen uses it.
        if (SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &wanted, &closest) == nullptr ||
            SDL_SetWindowDisplayMode(window_, &closest) != 0 ||
            !WindowPlacement::setFullScreen(window_, SDL_WINDOW_FULLSCREEN)) {
            return false;
        }
        SDL_GL_SetSwapInterval(params.vsync ? 1 : 0);
    } else {
        WindowPlacement::setFullScreen(window_, 0);
        SDL_SetWindowSize(window_, params.backBufferWidth, params.backBufferHeight);
        // A window always presents on the retrace.
        SDL_GL_SetSwapInterval(1);
    }
    return true;
}

std::vector<uint32_t> GlDevice::readPixels(int32_t width, int32_t height)
{
    std::vector<uint32_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer_);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // With 4-byte pixels and a row length of 0, rows arrive without gaps, as the vector expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    std::vector<uint32_t> bottomUp(rows.size());
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, bottomUp.data());
    for (int32_t y = 0; y < height; ++y) {
        // GL gives the bottom row first: with height 480, row 0 of the result comes from row 479.
        const uint32_t* src = bottomUp.data() + static_cast<size_t>(height - 1 - y) * width;
        uint32_t* dst = rows.data() + static_cast<size_t>(y) * width;
        for (int32_t x = 0; x < width; ++x) {
            // The alpha left in the back buffer is a by-product of blending, so it is replaced by
            // 0xFF.
            dst[x] = src[x] | 0xFF000000u;
        }
    }
    return rows;
}

std::vector<GfxDisplayMode> GlDevice::displayModes()
{
    std::vector<GfxDisplayMode> modes;
    const int display = SDL_GetWindowDisplayIndex(window_) < 0 ? 0 : SDL_GetWindowDisplayIndex(window_);
    // A negative count, SDL's sign of an error, skips the loop and gives an empty list.
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(display, i, &m) == 0 && m.w > 0 && m.h > 0) {
            modes.push_back(toMode(m));
        }
    }
    return modes;
}

GfxDisplayMode GlDevice::desktopMode()
{
    SDL_DisplayMode m{};
    // On failure the mode has width and height 0, which workArea then passes on as an empty area.
    if (SDL_GetDesktopDisplayMode(0, &m) != 0) {
        return {};
    }
    return toMode(m);
}

GfxRect GlDevice::workArea()
{
    SDL_Rect r{};
    // If the usable bounds are not known, the whole desktop from the origin is taken, panels
    // included.
    if (SDL_GetDisplayUsableBounds(0, &r) != 0) {
        const GfxDisplayMode desktop = desktopMode();
        return {0, 0, desktop.width, desktop.height};
    }
    return {r.x, r.y, r.w, r.h};
}

GfxRect GlDevice::windowSize()
{
    int width = 0;
    int height = 0;
    // Gives pixels, which on a high-density display can be more than the window's size in screen
    // units; the blit in swap needs pixels.
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {0, 0, width, height};
}

GfxAdapterInfo GlDevice::adapterInfo()
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    return {glString(GL_VENDOR), glString(GL_RENDERER), glString(GL_VERSION), maxSize};
}

void GlDevice::resetGammaRamp()
{
    // The ramp acts on the whole display, so a window leaves it alone.
    if (!presentParams().fullScreen) {
        return;
    }
    Uint16 ramp[256];
    for (int i = 0; i < 256; ++i) {
        // Spreads 256 levels over the 16-bit range in equal steps: entry 128 becomes 32768.
        ramp[i] = static_cast<Uint16>(i * 256);
    }
    SDL_SetWindowGammaRamp(window_, ramp, ramp, ramp);
}

void GlDevice::showWindow(const GfxRect& clientRect)
{
    // In full screen the rectangle is not used.
    if (!presentParams().fullScreen) {
        // A window that covered the display in place of full screen has no frame: it gets its frame back.
        SDL_SetWindowBordered(window_, SDL_TRUE);
        WindowPlacement::place(window_, clientRect);
    }
    SDL_ShowWindow(window_);
    // Brings a minimised window back before it is raised.
    SDL_RestoreWindow(window_);
    // Without a window manager a new window may never get the focus on its own.
    SDL_RaiseWindow(window_);
}

// The present parameters stay as they are, so with full screen asked for, showWindow still skips
// its framing and placing.
void GlDevice::coverDisplay() { WindowPlacement::coverDisplay(window_); }
