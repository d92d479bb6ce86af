#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/V3.h"
#include "core/VyrBase.h"
#include "media/ScreenMapping.h"
#include "platform/gfx/GfxDevice.h"

class RuntimeClass;
class MemoryImageFile;

// Pixel formats of surfaces and display modes, numbered as the adapter logs name them.
enum class D3DFORMAT : int32_t {
    UNKNOWN = 0,
    R8G8B8 = 20,
    A8R8G8B8 = 21,
    X8R8G8B8 = 22,
    R5G6B5 = 23,
    X1R5G5B5 = 24,
    A1R5G5B5 = 25,
    A4R4G4B4 = 26,
    R3G3B2 = 27,
    A8 = 28,
    A8R3G3B2 = 29,
    X4R4G4B4 = 30,
    A2B10G10R10 = 31,
};

// The engine's one rendering service: owns the device, keeps the virtual screen of 800 x 480 units,
// chooses the display mode, window and viewport, sets the global render states, prepares and presents
// each frame, survives device loss through a reset, and writes screenshots.
class VyrGraphics {
public:
    static RuntimeClass classRecord;

    VyrGraphics();
    virtual ~VyrGraphics();
    VyrGraphics(const VyrGraphics&) = delete;
    VyrGraphics& operator=(const VyrGraphics&) = delete;

    virtual const RuntimeClass* getClass() const;
    virtual void destroy() { delete this; }
    virtual void onVYRmodeChange(int32_t, int32_t) {}

    void saveConfiguration();
    void setGlobalRenderState();
    void setupFrame();
    void clear(uint32_t color);
    void flip();
    // Writes the back buffer by the name's extension (".tga" with the coverage of `root`'s pictures as its alpha,
    // ".bmp", ".jpg"); a file that cannot be written is left unwritten without a word.
    void saveScreenshot(VyrBase* root, const std::u16string& fileName);
    MemoryImageFile* grabBackBuffer();
    static std::u16string D3DFORMAT2string(D3DFORMAT format);
    static int32_t D3DFORMAT2bits(D3DFORMAT format);
    void dumpAdapterInfo();
    void dumpDeviceCaps();

    // Display modes, presentation and reset.
    void addDisplayMode(int32_t width, int32_t height);
    void calcClosestMatchParameters(bool fullScreen, int32_t width, int32_t height);
    GfxPresentParams buildPresentParameters();
    bool restorePresentation(bool reset);
    // Lets go of the device and the textures' copies on it; nothing can be drawn afterwards (`dxDevice` is null).
    void releaseDevice();
    void changePresentationParameters(int32_t width, int32_t height, bool fullScreen, bool allowLetterbox,
                                      bool bilinearFilter, bool vsync);
    void updateWindowStyle();
    // Once a frame: a window that has changed its size is drawn for its new size from this frame on.
    void followWindowSize();
    void resetGammaRamp();
    // How window pixels meet the virtual screen now (virtual size and viewport); the input maps pointers with it.
    ScreenMapping screenMapping() const;
    V3 windowToVirtual(const V3& p) const;
    // A point of the world on the virtual screen (origin bottom left), through the device's camera and viewport as
    // they stand now and the mapping of the viewport onto the virtual screen.
    V3 worldToVirtual(const V3& world) const;

    V3 pixelScale;
    V3 texelAlignment;
    bool bFullScreen = false;
    bool bBilinearFilter = false;
    bool bUseVSync = false;
    bool bEnableFontCache = false;
    bool bUseHardwareTL = false;
    bool bSimulate256x256TextureHW = false;
    int32_t virtualWidth = 0;
    int32_t virtualHeight = 0;
    int32_t videoModeWidth = 0;
    int32_t videoModeHeight = 0;
    int32_t viewportWidth = 0;
    int32_t viewportHeight = 0;
    int32_t backBufferBits = 0;
    float virtualAspect = 0;
    float viewportAspect = 0;
    bool bMaskPass = false;
    bool bTextShadow = false;
    VyrBase displayModes;
    // Left, top, bottom, right in back-buffer pixels.
    struct {
        int32_t left = 0;
        int32_t top = 0;
        int32_t bottom = 0;
        int32_t right = 0;
    } viewportRect;
    GfxDevice* dxDevice = nullptr;
    bool bAllowLetterbox = false;
    int32_t backBufferWidth = 0;
    int32_t backBufferHeight = 0;
    struct {
        int32_t width = 0;
        int32_t height = 0;
        D3DFORMAT format = D3DFORMAT::UNKNOWN;
    } desktopMode;
    GfxRect workArea;
    D3DFORMAT backBufferFormat = D3DFORMAT::UNKNOWN;

    // Device results in the form the logs print them.
    static constexpr char16_t kResultOk[] = u"S_OK";
    static constexpr char16_t kResultDeviceLost[] = u"D3DERR_DEVICELOST (0x88760868)";
    static constexpr char16_t kResultDeviceNotReset[] = u"D3DERR_DEVICENOTRESET (0x88760869)";
    static constexpr char16_t kResultInvalidCall[] = u"D3DERR_INVALIDCALL (0x8876086c)";
    static constexpr char16_t kResultOutOfMemory[] = u"E_OUTOFMEMORY (0x8007000e)";

private:
    void readConfiguration();
    void listAdapterModes();
    void chooseViewport();
    // The scale of pictures drawn at their pixel size, from the viewport's size.
    void choosePixelScale();
    // Tells every object that the presentation has changed.
    void notifyGraphicsReset();
    // A full-screen window that nothing makes full screen (no window manager) is made to cover the screen by the
    // program itself.
    void coverScreen();
    // The window may not have the size asked for (a window manager that sized it otherwise, a screen smaller than
    // the mode): the back buffer, the viewport and with them the pointer's mapping take the size it has. True when
    // they changed.
    bool fitToWindow();
    std::unique_ptr<GfxDevice> createDevice(const GfxPresentParams& params);
    // Modes the adapter offers in one format: 32-bit modes as X8R8G8B8, 16-bit ones as R5G6B5.
    int32_t countAdapterModes(D3DFORMAT format);

    std::unique_ptr<GfxDevice> device;
};
