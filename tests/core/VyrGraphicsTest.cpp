/*
 * Checks how the graphics service turns the configuration, the adapter's modes and the window's
 * size into a back buffer, a viewport, a pixel scale and a pointer mapping. The fixture starts an
 * engine, and a test then calls make() to replace its graphics service with a new one that runs on
 * a null device. Tests steer that device through its mode list, window size and reset result, and
 * read the outcome from the service, the device, the configuration or the log. Much of the
 * arithmetic rests on a virtual screen of 800 x 480, an aspect of 5:3.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "EngineFixture.h"
#include "core/CrashFiles.h"
#include "core/ErrorManager.h"
#include "core/SystemUtils.h"
#include "core/TextUtils.h"
#include "media/DisplayMode.h"
#include "media/MemoryIniFile.h"
#include "media/VyrGraphics.h"
#include "platform/gfx/null/NullDevice.h"

namespace {

// Counts the reset notices. It is never registered by hand: being a live VyrBase object is enough
// to be told, so a test creates it just before the reset it wants counted.
class ResetProbe : public VyrBase {
public:
    void onGraphicsReset() override { ++resets; }
    int resets = 0;
};

class Graphics : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // These tests start from a user configuration without graphics keys.
        std::filesystem::remove(userFile("ZVKGrimtidedemo.cfg"));
        // Starts only after the old configuration is gone, so the engine reads none of its
        // graphics keys.
        start();
    }

    void TearDown() override
    {
        // The parameters outlive the fixture, so "-safe" from one test would otherwise reach the
        // next.
        commandLineParameters.clear();
        EngineFixture::TearDown();
    }

    // Must run before a test touches graphics or device(), since the pointer is null until then.
    // Command-line parameters have to be set earlier still, because the constructor takes them
    // into account.
    VyrGraphics& make()
    {
        // Replaces the engine's own service, made before the test chose its settings.
        delete vyr->pVyrGraphics;
        graphics = new VyrGraphics();
        // The engine has to know the new service, as its old pointer was just deleted. The
        // fixture's own pointer is a second reference and is not deleted here.
        vyr->pVyrGraphics = graphics;
        return *graphics;
    }

    // The cast is unchecked: it holds only while the service has a device and that device is a
    // NullDevice.
    NullDevice& device() { return *static_cast<NullDevice*>(graphics->dxDevice); }

    // The adapter lists exactly these 32-bit modes.
    void setModes(std::initializer_list<std::pair<int, int>> sizes)
    {
        device().modes.clear();
        // The device's modes and the service's own list are separate, so both are emptied and
        // filled together. An empty argument leaves the adapter without a mode.
        graphics->displayModes.deleteChildren();
        for (auto [w, h] : sizes) {
            device().modes.push_back({w, h, 60, 32});
            graphics->addDisplayMode(w, h);
        }
    }

    VyrGraphics* graphics = nullptr;
};

} // namespace

TEST_F(Graphics, AMissingSectionGetsEveryKeyWithItsDefault)
{
    make();
    MemoryIniFile& c = *vyr->pUserConfig;
    // The default of -1 names no size. It stays in the configuration until saveConfiguration()
    // writes the size actually chosen, 1920 x 1080 below.
    EXPECT_EQ(c.getInt(u"VyrGraphics", u"videoModeWidth"), -1);
    EXPECT_EQ(c.getInt(u"VyrGraphics", u"videoModeHeight"), -1);
    EXPECT_DOUBLE_EQ(c.getDouble(u"VyrGraphics", u"texelAlignment.x"), 0.5);
    EXPECT_DOUBLE_EQ(c.getDouble(u"VyrGraphics", u"texelAlignment.y"), -0.5);
    for (const char16_t* key : {u"bFullScreen", u"bBilinearFilter", u"bUseHardwareTL", u"bEnableFontCache",
                                u"bSimulate256x256TextureHW", u"bAllowLetterbox"}) {
        EXPECT_TRUE(c.getBool(u"VyrGraphics", key)) << wideToUtf8(key);
    }
    EXPECT_FALSE(c.getBool(u"VyrGraphics", u"bUseVSync"));
    // The desktop's 1920 x 1080 in full screen, close enough to the virtual aspect for no bars.
    EXPECT_TRUE(graphics->bFullScreen);
    EXPECT_EQ(graphics->backBufferWidth, 1920);
    EXPECT_EQ(graphics->viewportHeight, 1080);
    EXPECT_EQ(graphics->pixelScale, V3(1, 1, 1));
    graphics->saveConfiguration();
    EXPECT_EQ(c.getInt(u"VyrGraphics", u"videoModeWidth"), 1920);
    EXPECT_EQ(c.getInt(u"VyrGraphics", u"videoModeHeight"), 1080);
}

// The adapter's modes are written at start-up under the constructor's name, each size once in ascending order.
TEST_F(Graphics, TheStartUpLogListsTheAdapterModesAsTheConstructor)
{
    make();
    const std::string text = log();
    const size_t supported = text.find("VyrGraphics::VyrGraphics(): Supported adapter modes:");
    const size_t mode = text.find("VyrGraphics::VyrGraphics():  1280x720 D3DFMT_X8R8G8B8 @ 60 Hz.");
    const size_t sorted = text.find("VyrGraphics::VyrGraphics(): Sorted adapter modes:");
    const size_t listed = text.find("VyrGraphics::VyrGraphics():  1920x1080 (16:9)");
    EXPECT_LT(supported, mode);
    EXPECT_LT(mode, sorted);
    EXPECT_LT(sorted, listed);
    // npos is the largest size_t, so the comparisons above already fail if one of the first three
    // lines is missing. Only the last line needs a check of its own.
    EXPECT_NE(listed, std::string::npos);
}

TEST_F(Graphics, SafeModeStartsInAWindowOfTheVirtualAspect)
{
    commandLineParameters = {u"-safe"};
    make();
    EXPECT_FALSE(graphics->bFullScreen);
    EXPECT_EQ(graphics->backBufferWidth, 800);
    EXPECT_EQ(graphics->backBufferHeight, 480);
    graphics->saveConfiguration();
    // The height requested is kept in the configuration, although the window is only 800 * 480 /
    // 800 = 480 high.
    EXPECT_EQ(vyr->pUserConfig->getInt(u"VyrGraphics", u"videoModeHeight"), 600);
    EXPECT_FALSE(vyr->pUserConfig->getBool(u"VyrGraphics", u"bFullScreen"));
}

TEST_F(Graphics, FullScreenChoiceAndViewport)
{
    make();
    struct Case {
        int w, h;
        bool letterbox;
        int bbW, bbH;
        int left, top, right, bottom;
    };
    // With letterboxing, 1024 x 768 shows a picture 1024 * 480 / 800 = 614 high, which leaves bars
    // of 77 above and below; 2560 x 1080 gets its bars at the sides. Without letterboxing the
    // viewport fills the back buffer. A request for 1300 x 1000 takes 1280 x 960 although 1280 x
    // 1024 is nearer in height, and 100 x 100, smaller than every listed mode, takes the smallest.
    const Case cases[] = {
        {1920, 1080, true, 1920, 1080, 0, 0, 1920, 1080},
        {1024, 768, true, 1024, 768, 0, 77, 1024, 691},
        {2560, 1080, true, 2560, 1080, 381, 0, 2179, 1080},
        {1024, 768, false, 1024, 768, 0, 0, 1024, 768},
        {2560, 1080, false, 2560, 1080, 0, 0, 2560, 1080},
        {1300, 1000, true, 1280, 960, 0, 96, 1280, 864},
        {100, 100, true, 640, 480, 0, 48, 640, 432},
    };
    setModes({{640, 480}, {1024, 768}, {1280, 960}, {1280, 1024}, {1920, 1080}, {2560, 1080}});
    for (const Case& c : cases) {
        graphics->bAllowLetterbox = c.letterbox;
        graphics->calcClosestMatchParameters(true, c.w, c.h);
        EXPECT_EQ(graphics->backBufferWidth, c.bbW) << c.w;
        EXPECT_EQ(graphics->backBufferHeight, c.bbH) << c.w;
        // In full screen the requested size is overwritten by the mode chosen, unlike in a window.
        EXPECT_EQ(graphics->videoModeWidth, c.bbW) << c.w;
        EXPECT_EQ(graphics->viewportRect.left, c.left) << c.w;
        EXPECT_EQ(graphics->viewportRect.top, c.top) << c.w;
        EXPECT_EQ(graphics->viewportRect.right, c.right) << c.w;
        EXPECT_EQ(graphics->viewportRect.bottom, c.bottom) << c.w;
    }
}

TEST_F(Graphics, WindowSizeFollowsTheWidthWithinTheWorkArea)
{
    make();
    graphics->workArea = {0, 0, 1920, 1040};
    graphics->calcClosestMatchParameters(false, 1920, 1080);
    // The height limits this window: 1040 less 40 is 1000, and 1000 * 800 / 480 gives 1666 whole
    // pixels. The requested width of 1920 is kept in videoModeWidth.
    EXPECT_EQ(graphics->backBufferWidth, 1666);
    EXPECT_EQ(graphics->backBufferHeight, 1000);
    EXPECT_EQ(graphics->videoModeWidth, 1920);
    EXPECT_EQ(graphics->viewportWidth, 1666);
    // No adapter format at all: a window in the desktop format.
    setModes({});
    graphics->calcClosestMatchParameters(true, 800, 600);
    EXPECT_FALSE(graphics->bFullScreen);
    EXPECT_EQ(graphics->backBufferWidth, 800);
}

// A window leaves 20 pixels across and 40 down of the work area for its frame and title bar, whatever frame the
// desktop draws, and its client area stands in the middle of the work area.
TEST_F(Graphics, AWindowsClientAreaIsCentredInTheWorkAreaLessRoomForItsFrame)
{
    make();
    struct Case {
        int requested;
        GfxRect area;
        GfxRect client;
    };
    // The position counts from the work area's own corner. In the third case the height is 576 -
    // 40 = 536 and the width 892, so x is (1024 - 892) / 2 = 66 and y is 24 + (576 - 536) / 2 =
    // 44. In the last, x is 100 + (1920 - 1666) / 2 = 227.
    const Case cases[] = {
        {800, {0, 0, 1280, 800}, {240, 160, 800, 480}},      // "-safe" on a large desktop
        {1280, {0, 0, 1280, 800}, {10, 22, 1260, 756}},      // as wide as the screen: 20 pixels less
        {1024, {0, 24, 1024, 576}, {66, 44, 892, 536}},      // a panel at the top: 40 pixels less in height
        {1920, {100, 0, 1920, 1040}, {227, 20, 1666, 1000}}  // a dock at the left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        graphics->workArea = c.area;
        graphics->bFullScreen = false;
        graphics->calcClosestMatchParameters(false, c.requested, c.requested);
        // Places the window by the size calculated just before, so the order of the two calls
        // matters. The null device keeps the rectangle in shownAt.
        graphics->updateWindowStyle();
        const GfxRect client = device().shownAt;
        EXPECT_EQ(client.x, c.client.x);
        EXPECT_EQ(client.y, c.client.y);
        EXPECT_EQ(client.width, c.client.width);
        EXPECT_EQ(client.height, c.client.height);
        EXPECT_EQ(graphics->backBufferWidth, c.client.width);
        EXPECT_EQ(graphics->backBufferHeight, c.client.height);
    }
}

TEST_F(Graphics, PixelScaleFollowsTheViewportSize)
{
    make();
    struct Case {
        int w, h;
        V3 scale;
    };
    // The three sizes have the virtual aspect, so no bars disturb the result. At 500 x 300 the
    // ratio 800 / 500 = 1.6 is multiplied by a z of 0.5; at 1000 x 600 it is 800 / 1000 = 0.8 with
    // a z of 1. At 1920 x 1152 the scale is 1 and not 800 / 1920.
    const Case cases[] = {{500, 300, V3(1.6f * 0.5f, 1.6f * 0.5f, 0.5f)},
                          {1000, 600, V3(0.8f, 0.8f, 1)},
                          {1920, 1152, V3(1, 1, 1)}};
    setModes({{500, 300}, {1000, 600}, {1920, 1152}});
    for (const Case& c : cases) {
        graphics->videoModeWidth = c.w;
        graphics->videoModeHeight = c.h;
        // Stops the test on failure, since the scale would still be that of the previous case.
        ASSERT_TRUE(graphics->restorePresentation(true));
        EXPECT_NEAR(graphics->pixelScale.x, c.scale.x, 1e-6f) << c.w;
        EXPECT_NEAR(graphics->pixelScale.y, c.scale.y, 1e-6f) << c.w;
        EXPECT_EQ(graphics->pixelScale.z, c.scale.z) << c.w;
    }
}

TEST_F(Graphics, DisplayModesAreSortedUniqueAndNamedByAspect)
{
    make();
    setModes({{1280, 1024}, {1024, 768}, {2560, 1080}, {1024, 768}, {2048, 1024}, {1024, 600}});
    std::u16string names;
    for (BasicLink* n = graphics->displayModes.firstChild; n != nullptr; n = n->next) {
        names += static_cast<DisplayMode*>(n)->toString() + u";";
    }
    // The order is by width, then by height, and the second 1024 x 768 is dropped. A size near no
    // named aspect, such as 1024 x 600, stands without brackets.
    EXPECT_EQ(names, u"1024x600;1024x768 (4:3);1280x1024 (5:4);2048x1024 (2:1);2560x1080;");
    EXPECT_EQ(DisplayMode(800, 480).toString(), u"800x480 (5:3)");
    // 1366 / 768 is 1.7786 and 16 / 9 is 1.7778, so the aspect is matched with a tolerance.
    EXPECT_EQ(DisplayMode(1366, 768).toString(), u"1366x768 (16:9)");
}

TEST_F(Graphics, OnlyAFilterChangeAppliesWithoutARestart)
{
    make();
    const bool filter = graphics->bBilinearFilter;
    // A size of -1 asks for no change of size, so the filter is the only difference and reaches
    // the device at once.
    graphics->changePresentationParameters(-1, -1, graphics->bFullScreen, graphics->bAllowLetterbox, !filter,
                                           graphics->bUseVSync);
    EXPECT_FALSE(vyr->bRestartPresentation);
    EXPECT_EQ(graphics->dxDevice->renderStates().filter, filter ? GfxFilter::Point : GfxFilter::Linear);
    // The filter already has this value after the first call, which leaves the width as the only
    // change.
    graphics->changePresentationParameters(1024, -1, graphics->bFullScreen, graphics->bAllowLetterbox, !filter,
                                           graphics->bUseVSync);
    EXPECT_TRUE(vyr->bRestartPresentation);
}

TEST_F(Graphics, WindowPositionsMapIntoTheVirtualScreenWithYUp)
{
    make();
    // The initialiser's order is left, top, bottom, right: the expectations below need 2179 as the
    // right edge and 1080 as the bottom.
    graphics->viewportRect = {381, 0, 1080, 2179};
    // x = 100 lies in the left bar and is clamped to 0, y = 540 is half of 1080 and gives 240, and
    // z passes through unchanged.
    EXPECT_EQ(graphics->windowToVirtual(V3(100, 540, 7)), V3(0, 240, 7));
    EXPECT_EQ(graphics->windowToVirtual(V3(2179, 1080, 0)), V3(800, 0, 0));
    EXPECT_EQ(graphics->windowToVirtual(V3(381, 0, 0)), V3(0, 480, 0));
}

// Full screen at 1280 x 1024 asked for, but the window kept its 800 x 480 (no window manager carried the request
// out), and later the window changes its size: the back buffer, the viewport and the pointer's mapping take the
// size the window has, and objects hear of the change as of a reset.
TEST_F(Graphics, TheBackBufferAndThePointerFollowTheSizeTheWindowHas)
{
    make();
    setModes({{800, 600}, {1280, 1024}});
    graphics->bAllowLetterbox = true;
    graphics->bFullScreen = true;
    graphics->videoModeWidth = 1280;
    graphics->videoModeHeight = 1024;
    device().window = {0, 0, 800, 480};
    ASSERT_TRUE(graphics->restorePresentation(true));
    EXPECT_EQ(graphics->backBufferWidth, 800);
    EXPECT_EQ(graphics->backBufferHeight, 480);
    EXPECT_EQ(device().backBufferWidth(), 800);
    EXPECT_EQ(device().backBufferHeight(), 480);
    EXPECT_EQ(graphics->viewportWidth, 800) << "the picture fills the window";
    EXPECT_EQ(graphics->viewportHeight, 480);
    EXPECT_EQ(graphics->windowToVirtual(V3(400, 240, 0)), V3(400, 240, 0));
    // y is turned over: 480 - 40 = 440.
    EXPECT_EQ(graphics->windowToVirtual(V3(700, 40, 0)), V3(700, 440, 0));

    // Created after the first restore, so it counts only what setupFrame() sets off.
    ResetProbe probe;
    device().window = {0, 0, 1600, 960};
    graphics->setupFrame();
    EXPECT_EQ(graphics->backBufferWidth, 1600);
    EXPECT_EQ(graphics->viewportHeight, 960);
    // The window is now twice the virtual size, so x is 1400 / 2 = 700 and y is 480 - 80 / 2 =
    // 440.
    EXPECT_EQ(graphics->windowToVirtual(V3(1400, 80, 0)), V3(700, 440, 0));
    EXPECT_EQ(probe.resets, 1);
    graphics->setupFrame();
    EXPECT_EQ(probe.resets, 1) << "a window that keeps its size changes nothing";
}

TEST_F(Graphics, FormatNamesAndDepths)
{
    make();
    EXPECT_EQ(VyrGraphics::D3DFORMAT2string(D3DFORMAT::X8R8G8B8), u"D3DFMT_X8R8G8B8");
    EXPECT_EQ(VyrGraphics::D3DFORMAT2string(static_cast<D3DFORMAT>(0x31545844)), u"D3DFMT_DXT1");
    EXPECT_EQ(VyrGraphics::D3DFORMAT2string(static_cast<D3DFORMAT>(32)), u"unknown(32)");
    EXPECT_EQ(VyrGraphics::D3DFORMAT2bits(D3DFORMAT::A8R8G8B8), 32);
    EXPECT_EQ(VyrGraphics::D3DFORMAT2bits(D3DFORMAT::A4R4G4B4), 16);
    // A format without a known depth yields 0 and writes the log line that the next check looks
    // for.
    EXPECT_EQ(VyrGraphics::D3DFORMAT2bits(D3DFORMAT::R8G8B8), 0);
    EXPECT_NE(log().find("Unhandled pixel format: D3DFMT_R8G8B8"), std::string::npos);
}

TEST_F(Graphics, AResetNotifiesEveryLiveObjectAndAFailedResetNobody)
{
    make();
    ResetProbe probe;
    // The null device now refuses the reset. restorePresentation() passes that on as false and
    // leaves the probe untold, so an object may take a notice as proof that the reset succeeded.
    device().bResetSucceeds = false;
    EXPECT_FALSE(graphics->restorePresentation(true));
    EXPECT_EQ(probe.resets, 0);
    device().bResetSucceeds = true;
    EXPECT_TRUE(graphics->restorePresentation(true));
    EXPECT_EQ(probe.resets, 1);
    EXPECT_NE(log().find("dxDevice->Reset() returned S_OK."), std::string::npos);
}

// A fatal error leaves a screenshot, returns a full screen to a window and lets go of the device before it shows
// its message, so the message box stands on the desktop.
TEST_F(Graphics, AFatalErrorLeavesAScreenshotAndReturnsTheDisplayWithoutTheDevice)
{
    VyrGraphics& g = make();
    g.bFullScreen = true;
    // The engine reaches the service through pVyrGraphics, which make() has set. Afterwards g is
    // still valid but its device pointer is null, so device() must not be called in the rest of
    // this test.
    vyr->releaseDisplayForError();
    EXPECT_FALSE(g.bFullScreen);
    EXPECT_EQ(g.dxDevice, nullptr);
    EXPECT_TRUE(std::filesystem::exists(wideToUtf8(getCrashScreenshotPath())));
}
