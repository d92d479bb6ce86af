// The presentation side of VyrGraphics: the display-mode list, the choice of format, size and viewport,
// device reset, the window's shape and the mapping of window positions into the virtual screen.
#include <algorithm>
#include <cmath>

#include "core/Logger.h"
#include "core/ErrorManager.h"
#include "core/Vyr.h"
#include "media/DisplayMode.h"
#include "media/VyrGraphics.h"

namespace {

constexpr char16_t kChoiceLabel[] = u"VyrGraphics::calcClosestMatchParameters";

// Clears the lowest bit, so an odd size drops by one pixel: 767 becomes 766, 768 stays as it is.
int32_t evenDown(int32_t v)
{
    return v & ~1;
}

} // namespace

// Keeps the list free of duplicates and sorted by width, then by height.
// calcClosestMatchParameters relies on that order when it takes the last mode that fits, and the
// first one as the smallest.
void VyrGraphics::addDisplayMode(int32_t width, int32_t height)
{
    BasicLink* after = nullptr;
    for (BasicLink* node = displayModes.firstChild; node != nullptr; node = node->next) {
        const auto* mode = static_cast<DisplayMode*>(node);
        if (mode->width == width && mode->height == height) {
            return;
        }
        // The last smaller mode becomes the insertion point. With 640x480 and 800x600 listed,
        // 800x480 goes in after 640x480; a mode smaller than those listed leaves `after` null and
        // goes to the front.
        if (mode->width < width || (mode->width == width && mode->height < height)) {
            after = node;
        }
    }
    auto* mode = new DisplayMode(width, height);
    if (after == nullptr) {
        displayModes.addChildFirst(mode);
    } else {
        displayModes.insertChildAfter(mode, after);
    }
}

// Turns a wish into settled values: first the pixel format, then the back-buffer size, then the
// viewport. The outcome is left in the members, and the full-screen flag stored may differ from
// the one passed in.
void VyrGraphics::calcClosestMatchParameters(bool fullScreen, int32_t width, int32_t height)
{
    VYR_LOG(u"Requested mode %dx%d, %s %s (%dbpp).", width, height, fullScreen ? u"fullscreen" : u"windowed",
            D3DFORMAT2string(D3DFORMAT::X8R8G8B8), 32);
    D3DFORMAT format = D3DFORMAT::UNKNOWN;
    for (D3DFORMAT candidate : {D3DFORMAT::X8R8G8B8, D3DFORMAT::X8R8G8B8, D3DFORMAT::A8R8G8B8, D3DFORMAT::R5G6B5,
                                D3DFORMAT::X1R5G5B5}) {
        VYR_LOG(u"Checking for video format %s.", D3DFORMAT2string(candidate));
        if (countAdapterModes(candidate) > 0) {
            VYR_LOG(u"Found.");
            format = candidate;
            break;
        }
    }
    // Without a usable format full screen is given up; the windowed branch below then replaces
    // UNKNOWN with the desktop's format.
    if (format == D3DFORMAT::UNKNOWN) {
        VYR_LOG(u"No suitable format found, trying windowed.");
        fullScreen = false;
    }
    // An empty mode list leaves no full-screen size to choose: a window is used instead.
    if (fullScreen && displayModes.firstChild == nullptr) {
        fullScreen = false;
    }

    int32_t bbWidth = 0;
    int32_t bbHeight = 0;
    if (fullScreen) {
        int32_t bestW = 0;
        int32_t bestH = 0;
        // Modes come in ascending order, so the last one that fits in both directions wins: the
        // widest, and among equal widths the tallest. A request for 1280x800 with 1024x768,
        // 1280x720 and 1280x1024 listed gives 1280x720.
        for (BasicLink* node = displayModes.firstChild; node != nullptr; node = node->next) {
            const auto* mode = static_cast<DisplayMode*>(node);
            if (mode->width <= width && mode->height <= height) {
                bestW = mode->width;
                bestH = mode->height;
            }
        }
        // Every listed mode is larger than the request in some direction, so the first one, which
        // is the narrowest, is taken. The list is known not to be empty here.
        if (bestW == 0 && bestH == 0) {
            const auto* first = static_cast<DisplayMode*>(displayModes.firstChild);
            bestW = first->width;
            bestH = first->height;
        }
        VYR_CHECK(bestW != 0 && bestH != 0);
        width = bbWidth = bestW;
        height = bbHeight = bestH;
    } else {
        format = desktopMode.format;
        VYR_LOG(u"Running windowed, forcing desktop video mode %s.", D3DFORMAT2string(format));
        // The window's height follows from the width and the virtual screen's shape; the requested
        // height plays no part in it.
        int32_t h = static_cast<int32_t>(static_cast<float>(width) * virtualAspect);
        // Room for the window's frame and title bar: 20 pixels across, 40 down.
        const int32_t availW = workArea.width - GfxDevice::kAssumedWindowFrame.width();
        const int32_t availH = workArea.height - GfxDevice::kAssumedWindowFrame.height();
        VYR_LOG(u"Limiting resolution to %dx%d, available space (%d,%d)-(%d,%d).", availW, availH, workArea.x,
                workArea.y, workArea.x + workArea.width, workArea.y + workArea.height);
        // Both limits shrink width and height by one factor, which keeps the shape. Asked for 1280
        // wide at an aspect of 0.6 with 640x288 available, 1280x768 becomes 640x384 for the width
        // and then 480x288 for the height.
        int32_t w = width;
        if (width > availW) {
            const float k = static_cast<float>(availW) / static_cast<float>(width);
            w = static_cast<int32_t>(static_cast<float>(width) * k);
            h = static_cast<int32_t>(static_cast<float>(h) * k);
        }
        if (h > availH) {
            const float k = static_cast<float>(availH) / static_cast<float>(h);
            w = static_cast<int32_t>(static_cast<float>(w) * k);
            h = static_cast<int32_t>(static_cast<float>(h) * k);
        }
        bbWidth = evenDown(w);
        bbHeight = evenDown(h);
    }
    VYR_LOG(u"Best mode found %dx%d (window %dx%d), %s %s (%dbpp).", width, height, bbWidth, bbHeight,
            fullScreen ? u"fullscreen" : u"windowed", D3DFORMAT2string(format), D3DFORMAT2bits(format));

    // The back-buffer size has to be stored before chooseViewport, which reads it from the
    // members.
    backBufferWidth = bbWidth;
    backBufferHeight = bbHeight;
    chooseViewport();
    backBufferFormat = format;
    bFullScreen = fullScreen;
    // In full screen these now hold the mode found, in a window still the size asked for, so a
    // later reset starts again from the request and not from the shrunken window.
    videoModeWidth = width;
    videoModeHeight = height;
}

// The viewport is the last step of choosing the presentation; its lines bear that step's label.
void VyrGraphics::chooseViewport()
{
    // Here `a` and `f` are width over height, while `r` and virtualAspect are height over width.
    const double a = static_cast<double>(backBufferWidth) / backBufferHeight;
    const double r = static_cast<double>(backBufferHeight) / backBufferWidth;
    const double f = 1.0 / virtualAspect;
    VYR_LOG_AS(kChoiceLabel, u"Window aspect ratio = %.6lf, fov aspect ratio = %.6lf", a, f);
    // Shapes less than 0.2 apart fill the whole back buffer, at the price of a slight stretch.
    // 1920x1080 against an aspect of 0.6 is 1.778 to 1.667, a difference of 0.111, so no bars
    // appear.
    const bool bCloseEnough = std::fabs(a - f) < 0.2;
    VYR_LOG_AS(kChoiceLabel, u"bCloseEnough=%d", bCloseEnough ? 1 : 0);
    // The fields are in the order left, top, bottom, right, so the height comes before the width.
    viewportRect = {0, 0, backBufferHeight, backBufferWidth};
    if (!bCloseEnough && bAllowLetterbox) {
        // A back buffer flatter than the virtual screen gets bars at the sides, a taller one gets
        // them above and below.
        if (virtualAspect > r) {
            VYR_LOG_AS(kChoiceLabel, u"Pillarboxing.");
            const int32_t w = evenDown(static_cast<int32_t>(static_cast<float>(backBufferHeight) / virtualAspect));
            viewportRect.left = (backBufferWidth - w) / 2;
            viewportRect.right = viewportRect.left + w;
        } else {
            VYR_LOG_AS(kChoiceLabel, u"Letterboxing.");
            // For 1280x1024 and an aspect of 0.6 the picture is 768 high, with the top at 128 and
            // the bottom at 896.
            const int32_t h = evenDown(static_cast<int32_t>(static_cast<float>(backBufferWidth) * virtualAspect));
            viewportRect.top = (backBufferHeight - h) / 2;
            viewportRect.bottom = viewportRect.top + h;
        }
    }
    viewportWidth = viewportRect.right - viewportRect.left;
    viewportHeight = viewportRect.bottom - viewportRect.top;
    VYR_LOG_AS(kChoiceLabel, u"Viewport %dx%d (%d,%d)-(%d,%d)", viewportWidth, viewportHeight, viewportRect.left, viewportRect.top,
            viewportRect.right, viewportRect.bottom);
    viewportAspect = static_cast<float>(viewportHeight) / static_cast<float>(viewportWidth);
}

// Choosing the mode comes first because it rewrites the members that fill the structure,
// bFullScreen among them. Calling this therefore changes the state of the object as well as
// returning parameters.
GfxPresentParams VyrGraphics::buildPresentParameters()
{
    calcClosestMatchParameters(bFullScreen, videoModeWidth, videoModeHeight);
    GfxPresentParams params;
    params.backBufferWidth = backBufferWidth;
    params.backBufferHeight = backBufferHeight;
    params.fullScreen = bFullScreen;
    params.vsync = bUseVSync;
    backBufferBits = D3DFORMAT2bits(backBufferFormat);
    params.bitsPerPixel = backBufferBits;
    return params;
}

// With `reset` the device is reset to freshly chosen parameters first; without it only the states,
// the window and the scale are set up, and no object is notified. A failed reset returns false
// before any of those steps.
bool VyrGraphics::restorePresentation(bool reset)
{
    if (reset) {
        const GfxPresentParams params = buildPresentParameters();
        const bool ok = dxDevice->reset(params);
        VYR_LOG(u"dxDevice->Reset() returned %s.", ok ? kResultOk : kResultInvalidCall);
        if (!ok) {
            return false;
        }
    }
    setGlobalRenderState();
    updateWindowStyle();
    coverScreen();
    // The window's real size is known only after it has been shown and made to cover the screen.
    // The pixel scale follows because it depends on the viewport that fitToWindow may change.
    fitToWindow();
    choosePixelScale();
    if (reset) {
        notifyGraphicsReset();
    }
    return true;
}

// Computes how many virtual units one picture pixel takes, in three steps of viewport width to
// virtual width.
void VyrGraphics::choosePixelScale()
{
    const float sx = static_cast<float>(virtualWidth) / static_cast<float>(viewportWidth);
    const float sy = static_cast<float>(virtualHeight) / static_cast<float>(viewportHeight);
    const float ratio = static_cast<float>(viewportWidth) / static_cast<float>(virtualWidth);
    // With 800 virtual units, a viewport 400 wide has ratio 0.5 and gives 2 * 0.5 = 1 unit per
    // pixel across. One 1024 wide gives 0.78125 units, so a picture pixel is a screen pixel; from
    // 1200 on, a picture pixel is one unit.
    if (ratio < 0.7f) {
        pixelScale = V3(sx * 0.5f, sy * 0.5f, 0.5f);
    } else if (ratio < 1.5f) {
        pixelScale = V3(sx, sy, 1);
    } else {
        pixelScale = V3(1, 1, 1);
    }
}

void VyrGraphics::notifyGraphicsReset()
{
    // The count needs a pass of its own so that the log line stands before anything the objects
    // log in their handlers.
    int32_t count = 0;
    forEachLiveObject([&count](VyrBase*) { ++count; });
    VYR_LOG_AS(u"VyrGraphics::restorePresentation", u"Notifying %d objects.", count);
    forEachLiveObject([](VyrBase* object) { object->onGraphicsReset(); });
}

void VyrGraphics::coverScreen()
{
    // Where nothing carries out the request for full screen, the program makes its window cover the screen itself.
    if (bFullScreen) {
        dxDevice->coverDisplay();
    }
}

// Leaves videoModeWidth and videoModeHeight alone, so the size asked for outlives a window of
// another size.
bool VyrGraphics::fitToWindow()
{
    const GfxRect window = dxDevice->windowSize();
    // A window without area is ignored: a zero size would end up as a divisor in chooseViewport.
    if (window.width <= 0 || window.height <= 0 ||
        (window.width == backBufferWidth && window.height == backBufferHeight)) {
        return false;
    }
    backBufferWidth = window.width;
    backBufferHeight = window.height;
    dxDevice->resizeBackBuffer(backBufferWidth, backBufferHeight);
    chooseViewport();
    return true;
}

void VyrGraphics::followWindowSize()
{
    if (fitToWindow()) {
        // The scale is brought up to date before the objects are told, so their handlers already
        // see the new value.
        choosePixelScale();
        notifyGraphicsReset();
    }
}

// A negative width or height keeps the present one. The values are stored at once, but a change
// that needs the device restarted is only requested through a flag.
void VyrGraphics::changePresentationParameters(int32_t width, int32_t height, bool fullScreen, bool allowLetterbox,
                                               bool bilinearFilter, bool vsync)
{
    width = width < 0 ? videoModeWidth : width;
    height = height < 0 ? videoModeHeight : height;
    // The comparison must come before the assignments below, which overwrite the old values.
    // Bilinear filtering is left out of it: a change of that alone just sets the render states
    // again.
    const bool restart = bAllowLetterbox != allowLetterbox || bUseVSync != vsync || bFullScreen != fullScreen ||
                         width != videoModeWidth || height != videoModeHeight;
    videoModeWidth = width;
    videoModeHeight = height;
    bFullScreen = fullScreen;
    bAllowLetterbox = allowLetterbox;
    bBilinearFilter = bilinearFilter;
    bUseVSync = vsync;
    if (restart) {
        VYR_LOG(u"Restarting to apply configuration.");
        vyr->bRestartPresentation = true;
    } else {
        setGlobalRenderState();
    }
}

void VyrGraphics::updateWindowStyle()
{
    if (bFullScreen) {
        dxDevice->showWindow({0, 0, backBufferWidth, backBufferHeight});
        return;
    }
    // The client area is centred in the work area; the frame lies around it.
    const int32_t left = (workArea.width - backBufferWidth) / 2;
    const int32_t top = (workArea.height - backBufferHeight) / 2;
    // The work area may not start at the origin, so its offset is added. A 1280x768 buffer in a
    // 1920x1040 area that starts at (0, 40) is placed at (320, 176).
    dxDevice->showWindow({workArea.x + left, workArea.y + top, backBufferWidth, backBufferHeight});
}

void VyrGraphics::resetGammaRamp()
{
    if (bFullScreen) {
        dxDevice->resetGammaRamp();
    }
}

ScreenMapping VyrGraphics::screenMapping() const
{
    return {virtualWidth,       virtualHeight,        viewportRect.left,
            viewportRect.top,   viewportRect.bottom,  viewportRect.right};
}

V3 VyrGraphics::windowToVirtual(const V3& p) const { return screenMapping().windowToVirtual(p); }

// Goes from the world to normalised coordinates, then to back-buffer pixels, then to virtual
// units. It reads the device's transforms, so it needs a device that has not been released.
V3 VyrGraphics::worldToVirtual(const V3& world) const
{
    const Matrix4 viewProjection =
        dxDevice->transform(GfxTransform::View) * dxDevice->transform(GfxTransform::Projection);
    const V3 ndc = viewProjection.transformCoord(world);
    const GfxRect& viewport = dxDevice->viewport();
    // Normalised x and y run from -1 to 1 with y upwards, while pixels count downwards, hence 1 -
    // ndc.y.
    const float pixelX = static_cast<float>(viewport.x) + (ndc.x + 1) * 0.5f * static_cast<float>(viewport.width);
    const float pixelY = static_cast<float>(viewport.y) + (1 - ndc.y) * 0.5f * static_cast<float>(viewport.height);
    const ScreenMapping mapping = screenMapping();
    const float unitsX = static_cast<float>(mapping.virtualWidth) / static_cast<float>(mapping.right - mapping.left);
    const float unitsY = static_cast<float>(mapping.virtualHeight) / static_cast<float>(mapping.bottom - mapping.top);
    // Subtracting from the virtual height turns y upwards again. With an 800x480 virtual screen
    // shown at 1280x768 from (0, 128), the centre is pixel (640, 512) and comes out as (400, 240).
    return {(pixelX - static_cast<float>(mapping.left)) * unitsX,
            static_cast<float>(mapping.virtualHeight) - (pixelY - static_cast<float>(mapping.top)) * unitsY, 0};
}
