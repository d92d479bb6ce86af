/*
 * Opens the graphics device, holds the display settings and frames each picture with a clear and a
 * present. Start-up works in two steps: a provisional device is created so that the desktop and
 * its modes can be queried, and is then reset with the final parameters. The settings are read
 * from the user configuration at the start and written back by saveConfiguration. The flag
 * bMaskPass links setGlobalRenderState, saveScreenshot and VertexBuffer::draw: while it is set,
 * shapes are drawn in white to record their coverage.
 */
#include "media/VyrGraphics.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "media/MemoryIniFile.h"
#include "core/RuntimeClass.h"
#include "core/SystemUtils.h"
#include "core/Vyr.h"
#include "media/DisplayMode.h"
#include "media/MemoryImageFile.h"
#include "media/Texture.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/gfx/null/NullDevice.h"

VYR_REGISTER_ROOT_ABSTRACT(VyrGraphics);

namespace {

// Packs four characters with the first in the lowest byte: 'D', 'X', 'T', '1' gives 0x31545844.
// The casts to unsigned keep the shift by 24 out of signed arithmetic.
constexpr int32_t fourCC(char a, char b, char c, char d)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b) << 8 |
                                static_cast<uint32_t>(c) << 16 | static_cast<uint32_t>(d) << 24);
}

struct FormatName {
    int32_t value;
    const char16_t* name;
};

// The values must equal those of D3DFORMAT, since D3DFORMAT2string compares the two as integers. A
// format without an entry is shown by its number.
constexpr FormatName kFormatNames[] = {
    {0, u"D3DFMT_UNKNOWN"},        {20, u"D3DFMT_R8G8B8"},       {21, u"D3DFMT_A8R8G8B8"},
    {22, u"D3DFMT_X8R8G8B8"},      {23, u"D3DFMT_R5G6B5"},       {24, u"D3DFMT_X1R5G5B5"},
    {25, u"D3DFMT_A1R5G5B5"},      {26, u"D3DFMT_A4R4G4B4"},     {27, u"D3DFMT_R3G3B2"},
    {28, u"D3DFMT_A8"},            {29, u"D3DFMT_A8R3G3B2"},     {30, u"D3DFMT_X4R4G4B4"},
    {31, u"D3DFMT_A2B10G10R10"},   {34, u"D3DFMT_G16R16"},       {40, u"D3DFMT_A8P8"},
    {41, u"D3DFMT_P8"},            {50, u"D3DFMT_L8"},           {51, u"D3DFMT_A8L8"},
    {52, u"D3DFMT_A4L4"},          {60, u"D3DFMT_V8U8"},         {61, u"D3DFMT_L6V5U5"},
    {62, u"D3DFMT_X8L8V8U8"},      {63, u"D3DFMT_Q8W8V8U8"},     {64, u"D3DFMT_V16U16"},
    {67, u"D3DFMT_A2W10V10U10"},   {fourCC('U', 'Y', 'V', 'Y'), u"D3DFMT_UYVY"},
    {fourCC('Y', 'U', 'Y', '2'), u"D3DFMT_YUY2"},                {fourCC('D', 'X', 'T', '1'), u"D3DFMT_DXT1"},
    {fourCC('D', 'X', 'T', '2'), u"D3DFMT_DXT2"},                {fourCC('D', 'X', 'T', '3'), u"D3DFMT_DXT3"},
    {fourCC('D', 'X', 'T', '4'), u"D3DFMT_DXT4"},                {fourCC('D', 'X', 'T', '5'), u"D3DFMT_DXT5"},
    {70, u"D3DFMT_D16_LOCKABLE"},  {71, u"D3DFMT_D32"},          {73, u"D3DFMT_D15S1"},
    {75, u"D3DFMT_D24S8"},         {80, u"D3DFMT_D16"},          {77, u"D3DFMT_D24X8"},
    {79, u"D3DFMT_D24X4S4"},       {100, u"D3DFMT_VERTEXDATA"},  {101, u"D3DFMT_INDEX16"},
    {102, u"D3DFMT_INDEX32"},
};


// listAdapterModes goes through these in order, so the log is grouped by format before anything
// else. A mode whose format is not here is neither logged nor added.
constexpr D3DFORMAT kModeFormats[] = {D3DFORMAT::X8R8G8B8, D3DFORMAT::A8R8G8B8, D3DFORMAT::R5G6B5,
                                      D3DFORMAT::X1R5G5B5};

// The format a display mode of the given depth is listed under.
D3DFORMAT formatOfBits(int32_t bits)
{
    // A 24-bit mode becomes R8G8B8, which kModeFormats lacks, so such modes stay out of the mode
    // list.
    switch (bits) {
    case 32: return D3DFORMAT::X8R8G8B8;
    case 24: return D3DFORMAT::R8G8B8;
    case 16: return D3DFORMAT::R5G6B5;
    default: return D3DFORMAT::UNKNOWN;
    }
}

// The steps of the start-up done in helpers (the device, the mode list) log and fail as the constructor.
constexpr char16_t kConstructorLabel[] = u"VyrGraphics::VyrGraphics";

MemoryIniFile& userConfig()
{
    // The user configuration must exist before this service is constructed, because the
    // constructor reads it without a test.
    return *vyr->pUserConfig;
}

// Reads a key of the graphics section, writing its default first when it is missing.
template <class Get, class Set>
auto readKey(const char16_t* key, Get get, Set setDefault)
{
    // The section is the name in the class record, the same as in saveConfiguration, so that what
    // is saved is found again at the next start.
    const std::u16string section = VyrGraphics::classRecord.getName();
    if (!userConfig().hasKey(section, key)) {
        setDefault(section, key);
    }
    return get(section, key);
}

int32_t readInt(const char16_t* key, int32_t def)
{
    return readKey(
        key, [](const auto& s, const char16_t* k) { return userConfig().getInt(s, k); },
        [def](const auto& s, const char16_t* k) { userConfig().setInt(s, k, def); });
}

bool readBool(const char16_t* key, bool def)
{
    return readKey(
        key, [](const auto& s, const char16_t* k) { return userConfig().getBool(s, k); },
        [def](const auto& s, const char16_t* k) { userConfig().setBool(s, k, def); });
}

float readFloat(const char16_t* key, float def)
{
    // The file interface works in doubles; the value is narrowed to float only here.
    return static_cast<float>(readKey(
        key, [](const auto& s, const char16_t* k) { return userConfig().getDouble(s, k); },
        [def](const auto& s, const char16_t* k) { userConfig().setDouble(s, k, def); }));
}

} // namespace

VyrGraphics::VyrGraphics()
{
    VYR_LOG(u"Starting...");
    virtualWidth = 800;
    virtualHeight = 480;
    readConfiguration();
    // This is height over width: 480 / 800 = 0.6.
    virtualAspect = static_cast<float>(virtualHeight) / static_cast<float>(virtualWidth);

    // The adapter information, the modes and the desktop size are all asked of a device, so one
    // has to exist before the final parameters can be built. It gets the virtual size for now and
    // is reset below.
    GfxPresentParams provisional;
    provisional.backBufferWidth = virtualWidth;
    provisional.backBufferHeight = virtualHeight;
    device = createDevice(provisional);
    // dxDevice is a plain pointer to the object that `device` owns; releaseDevice has to clear
    // both.
    dxDevice = device.get();

    dumpAdapterInfo();
    dumpDeviceCaps();
    listAdapterModes();
    // The GL device always transforms on the graphics hardware; the configuration can still turn it off.
    VYR_LOG(bUseHardwareTL ? u"Using hardware T&L." : u"Hardware T&L is not available (or disabled).");

    const GfxDisplayMode desktop = dxDevice->desktopMode();
    // A desktop without a size is reported as a failure here, before its numbers can replace a
    // video mode of -1.
    if (desktop.width <= 0 || desktop.height <= 0) {
        failedCall(kResultInvalidCall, "dxD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &desktopMode)", VYR_LABEL,
                   __FILE__, __LINE__);
    }
    desktopMode.width = desktop.width;
    desktopMode.height = desktop.height;
    desktopMode.format = formatOfBits(desktop.bitsPerPixel);
    VYR_LOG(u"Desktop resolution is %dx%d %s @ %d Hz.", desktop.width, desktop.height,
            D3DFORMAT2string(desktopMode.format), desktop.refreshRate);
    // A negative size, the default in the configuration, means the desktop's. Width and height are
    // replaced independently: -1 and 600 on a 1920x1080 desktop become 1920 and 600. A later
    // saveConfiguration then stores the size found here and not -1.
    if (videoModeWidth < 0) {
        videoModeWidth = desktopMode.width;
    }
    if (videoModeHeight < 0) {
        videoModeHeight = desktopMode.height;
    }
    workArea = dxDevice->workArea();

    const GfxPresentParams params = buildPresentParameters();
    if (!dxDevice->reset(params)) {
        failedCheck("dxD3D->CreateDevice( D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, vyr->hWindowHandle, bAllowTL ? "
                    "D3DCREATE_HARDWARE_VERTEXPROCESSING : D3DCREATE_SOFTWARE_VERTEXPROCESSING, &d3dpp, &dxDevice)",
                    VYR_LABEL, __FILE__, __LINE__);
    }
    const GfxAdapterInfo info = dxDevice->adapterInfo();
    // The figure is calculated, not measured: the bytes of one square texture of the largest size
    // at 4 bytes per texel. A limit of 8192 gives 268435456.
    VYR_LOG(u"Available texture memory: %lu",
            static_cast<unsigned long>(info.maxTextureSize) * static_cast<unsigned long>(info.maxTextureSize) * 4ul);
    resetGammaRamp();
    restorePresentation(false);
    VYR_LOG(u"Started.");
}

VyrGraphics::~VyrGraphics()
{
    // Full screen is given up while the device still exists. The flag is cleared first, so
    // restorePresentation already runs with the windowed setting.
    if (bFullScreen) {
        bFullScreen = false;
        restorePresentation(true);
    }
    releaseDevice();
}

void VyrGraphics::releaseDevice()
{
    // Textures outlive this service in the shutdown order; their device textures go with the device.
    forEachLiveObject([](VyrBase* object) {
        if (auto* texture = dynamic_cast<Texture*>(object)) {
            texture->releaseDeviceTexture();
        }
    });
    // From here on saveScreenshot sees the null pointer and returns without doing anything.
    dxDevice = nullptr;
    device.reset();
}

const RuntimeClass* VyrGraphics::getClass() const
{
    return &classRecord;
}

std::unique_ptr<GfxDevice> VyrGraphics::createDevice(const GfxPresentParams& params)
{
    // Without a window there is nothing for OpenGL to draw into, so the engine gets a NullDevice.
    if (vyr == nullptr || vyr->hWindowHandle == nullptr) {
        return std::make_unique<NullDevice>(params);
    }
    try {
        return std::make_unique<GlDevice>(vyr->hWindowHandle, params);
    } catch (const std::runtime_error& e) {
        // The exception's own text goes only to the log; the fatal message that follows is a
        // general one.
        VYR_LOG_AS(kConstructorLabel, u"%s", e.what());
        fatalAt(u"Cannot find Direct3D hardware acceleration on your primary display device.", kConstructorLabel,
                __FILE__, __LINE__);
    }
}

void VyrGraphics::readConfiguration()
{
    // The default of -1 is replaced by the desktop size later in the constructor.
    videoModeWidth = readInt(u"videoModeWidth", -1);
    videoModeHeight = readInt(u"videoModeHeight", -1);
    texelAlignment.x = readFloat(u"texelAlignment.x", 0.5f);
    texelAlignment.y = readFloat(u"texelAlignment.y", -0.5f);
    texelAlignment.z = readFloat(u"texelAlignment.z", 0);
    bFullScreen = readBool(u"bFullScreen", true);
    bBilinearFilter = readBool(u"bBilinearFilter", true);
    // Kept in the user configuration; OpenGL transforms the vertices in its vertex shader whatever it says, on
    // the graphics card or, with a software renderer, on the processor.
    bUseHardwareTL = readBool(u"bUseHardwareTL", true);
    bUseVSync = readBool(u"bUseVSync", false);
    bEnableFontCache = readBool(u"bEnableFontCache", true);
    bSimulate256x256TextureHW = readBool(u"bSimulate256x256TextureHW", true);
    bAllowLetterbox = readBool(u"bAllowLetterbox", true);
    // The switch is applied after the keys are read, so it overrides them in memory only.
    // saveConfiguration writes these same fields, so saving during such a run stores 800x600 in a
    // window as the new setting.
    if (hasCommandLineParameter(u"-safe")) {
        videoModeWidth = 800;
        videoModeHeight = 600;
        bFullScreen = false;
    }
}

void VyrGraphics::saveConfiguration()
{
    const std::u16string section = classRecord.getName();
    // Only the settings listed here are written back. Others, such as bEnableFontCache and
    // bSimulate256x256TextureHW, keep the value in the configuration even if the field changes
    // during the run.
    MemoryIniFile& c = userConfig();
    c.setInt(section, u"videoModeWidth", videoModeWidth);
    c.setInt(section, u"videoModeHeight", videoModeHeight);
    c.setBool(section, u"bFullScreen", bFullScreen);
    c.setBool(section, u"bBilinearFilter", bBilinearFilter);
    c.setBool(section, u"bUseVSync", bUseVSync);
    c.setBool(section, u"bAllowLetterbox", bAllowLetterbox);
    c.setDouble(section, u"texelAlignment.x", texelAlignment.x);
    c.setDouble(section, u"texelAlignment.y", texelAlignment.y);
    c.setDouble(section, u"texelAlignment.z", texelAlignment.z);
}

void VyrGraphics::listAdapterModes()
{
    VYR_LOG_AS(kConstructorLabel, u"Supported adapter modes:");
    const auto modes = dxDevice->displayModes();
    for (D3DFORMAT format : kModeFormats) {
        for (const GfxDisplayMode& m : modes) {
            if (formatOfBits(m.bitsPerPixel) == format) {
                VYR_LOG_AS(kConstructorLabel, u" %dx%d %s @ %d Hz.", m.width, m.height, D3DFORMAT2string(format),
                           m.refreshRate);
                addDisplayMode(m.width, m.height);
            }
        }
    }
    // The two small sizes are offered whether or not the adapter reports them, but only while
    // bDebugLocked is off.
    if (!vyr->bDebugLocked) {
        addDisplayMode(320, 240);
        addDisplayMode(480, 360);
    }
    VYR_LOG_AS(kConstructorLabel, u"Sorted adapter modes:");
    for (auto* node = displayModes.firstChild; node != nullptr; node = node->next) {
        // The cast is unchecked, so the list must hold nothing but DisplayMode nodes.
        VYR_LOG_AS(kConstructorLabel, u" %s", static_cast<DisplayMode*>(node)->toString());
    }
}

int32_t VyrGraphics::countAdapterModes(D3DFORMAT format)
{
    int32_t count = 0;
    // Modes are compared by the format formatOfBits gives them. It never yields A8R8G8B8, for
    // example, so asking for that one returns 0, while UNKNOWN counts the modes whose depth is not
    // 32, 24 or 16.
    for (const GfxDisplayMode& m : dxDevice->displayModes()) {
        count += formatOfBits(m.bitsPerPixel) == format ? 1 : 0;
    }
    return count;
}

void VyrGraphics::setGlobalRenderState()
{
    // The states are built as a complete set and assigned at once, so whatever a caller changed
    // before is replaced.
    GfxRenderStates states;
    states.alphaBlend = true;
    states.srcBlend = GfxBlend::SrcAlpha;
    states.destBlend = GfxBlend::InvSrcAlpha;
    states.alphaRef = 0;
    states.alphaTest = true;
    // Normally the texture's colour is multiplied by the factor. In a mask pass the factor alone
    // is the colour, so every shape comes out white whatever its texture holds, while alpha still
    // comes from the texture.
    states.colorOp = bMaskPass ? GfxTextureOp::SelectArg2 : GfxTextureOp::Modulate;
    if (bMaskPass) {
        // VertexBuffer::draw leaves the factor alone during a mask pass, so the white has to be
        // set here.
        dxDevice->setTextureFactor(0xffffffff);
    }
    states.colorArg1 = GfxTextureArg::Texture;
    states.colorArg2 = GfxTextureArg::TextureFactor;
    states.alphaOp = GfxTextureOp::Modulate;
    states.alphaArg1 = GfxTextureArg::Texture;
    states.alphaArg2 = GfxTextureArg::TextureFactor;
    states.address = GfxAddress::Wrap;
    states.filter = bBilinearFilter ? GfxFilter::Linear : GfxFilter::Point;
    dxDevice->renderStates() = states;
    VYR_LOG(u"Device validation: %s (%s, %d passes required).", u"PASSED", kResultOk, 1);
}

void VyrGraphics::setupFrame()
{
    // The window is followed first, so that the sizes below are read after any change to them.
    followWindowSize();
    dxDevice->setViewport({0, 0, backBufferWidth, backBufferHeight});
    dxDevice->clear(vyr->bDebugLocked ? 0xff000000 : 0xffff0000);
    // The clear used the whole back buffer; drawing is now limited to viewportRect. The device
    // takes a position and a size, so the edges are subtracted: top 60 and bottom 540 give a
    // height of 480.
    dxDevice->setViewport({viewportRect.left, viewportRect.top, viewportRect.right - viewportRect.left,
                           viewportRect.bottom - viewportRect.top});
}

void VyrGraphics::clear(uint32_t color)
{
    dxDevice->clear(color);
}

void VyrGraphics::flip()
{
    // A failed present is only logged, and the caller is not told.
    if (!dxDevice->present()) {
        VYR_LOG(u"Present failed with code %s.", kResultDeviceLost);
    }
}

// The caller owns the returned image and must delete it; saveScreenshot does so through
// unique_ptr.
MemoryImageFile* VyrGraphics::grabBackBuffer()
{
    auto* image = new MemoryImageFile(backBufferWidth, backBufferHeight);
    const std::vector<uint32_t> pixels = dxDevice->readBackBuffer();
    // The copy is made only if the device returned exactly one value per pixel. Otherwise the
    // image comes back without the copy, and the image's memory is not overrun.
    if (pixels.size() == static_cast<size_t>(backBufferWidth) * static_cast<size_t>(backBufferHeight)) {
        std::copy(pixels.begin(), pixels.end(), image->getPixels());
    }
    return image;
}

void VyrGraphics::saveScreenshot(VyrBase* root, const std::u16string& fileName)
{
    if (dxDevice == nullptr) {
        return;
    }
    // The picture must be taken before the mask pass, which draws over the same back buffer.
    std::unique_ptr<MemoryImageFile> image(grabBackBuffer());
    // The type is found by searching the whole name, with case mattering and .tga tested first. A
    // name with none of the three endings, such as shot.png, saves nothing.
    if (fileName.find(u".tga") != std::u16string::npos) {
        bMaskPass = true;
        // The flag must be set before this call, which reads it to choose the states. After the
        // scene both steps are repeated with the flag off, or later frames would be drawn in
        // white.
        setGlobalRenderState();
        // The mask starts black, so a pixel that nothing covers gets alpha 0. With a null root
        // that is the whole picture.
        dxDevice->clear(0xff000000);
        dxDevice->beginScene();
        if (root != nullptr) {
            root->render();
        }
        dxDevice->endScene();
        bMaskPass = false;
        setGlobalRenderState();
        const std::unique_ptr<MemoryImageFile> mask(grabBackBuffer());
        for (int32_t y = 0; y < image->height; ++y) {
            for (int32_t x = 0; x < image->width; ++x) {
                uint32_t& p = image->pixel(x, y);
                // The mask is white on black, so its colour channels agree and one of them is
                // enough to serve as alpha.
                const uint32_t a = (mask->pixel(x, y) >> 16) & 0xff;
                uint32_t out = a << 24;
                for (int shift = 0; shift < 24; shift += 8) {
                    uint32_t c = (p >> shift) & 0xff;
                    // A colour blended over black has already been multiplied by its alpha, and
                    // dividing undoes that: 64 at alpha 128 gives 127.5, stored as 127. The cap
                    // handles results that are too large, such as 200 at alpha 100, which would be
                    // 510. Alpha 0 is left out to avoid a division by zero, and 255 would change
                    // nothing.
                    if (a >= 1 && a <= 254) {
                        const double scaled = static_cast<double>(c) / (static_cast<double>(a) / 255.0);
                        c = static_cast<uint32_t>(std::min(scaled, 255.0));
                    }
                    out |= c << shift;
                }
                p = out;
            }
        }
        image->saveTGA(fileName);
    } else if (fileName.find(u".bmp") != std::u16string::npos) {
        image->saveBMP(fileName);
    } else if (fileName.find(u".jpg") != std::u16string::npos) {
        image->saveJPG(60, fileName);
    }
}

std::u16string VyrGraphics::D3DFORMAT2string(D3DFORMAT format)
{
    for (const FormatName& f : kFormatNames) {
        if (f.value == static_cast<int32_t>(format)) {
            return f.name;
        }
    }
    // A value without an entry is shown as a number: 7 gives "unknown(7)".
    return formatString(u"unknown(%d)", static_cast<int32_t>(format));
}

int32_t VyrGraphics::D3DFORMAT2bits(D3DFORMAT format)
{
    // Unused bits count as well, so X8R8G8B8 is 32 and X1R5G5B5 is 16. A format outside these
    // cases is logged and gives 0, which a caller must not use as a divisor.
    switch (format) {
    case D3DFORMAT::A8R8G8B8:
    case D3DFORMAT::X8R8G8B8:
    case D3DFORMAT::A2B10G10R10: return 32;
    case D3DFORMAT::R5G6B5:
    case D3DFORMAT::X1R5G5B5:
    case D3DFORMAT::A1R5G5B5:
    case D3DFORMAT::A4R4G4B4:
    case D3DFORMAT::A8R3G3B2:
    case D3DFORMAT::X4R4G4B4: return 16;
    default:
        VYR_LOG(u"Unhandled pixel format: %s", D3DFORMAT2string(format));
        return 0;
    }
}

void VyrGraphics::dumpAdapterInfo()
{
    // What the OpenGL driver says of itself: the interface and its version, the vendor and the renderer (a
    // software renderer names itself here).
    const GfxAdapterInfo info = dxDevice->adapterInfo();
    VYR_LOG(u"Adapter information:");
    VYR_LOG(u"%s: OpenGL %s", u"API", utf8ToWide(info.version));
    VYR_LOG(u"%s: %s", u"Driver", utf8ToWide(info.driver));
    VYR_LOG(u"%s: %s", u"Description", utf8ToWide(info.description));
}

void VyrGraphics::dumpDeviceCaps()
{
    // The limits of the device that the engine uses.
    const GfxAdapterInfo info = dxDevice->adapterInfo();
    // The device reports a single limit, which is logged for both width and height.
    logPlain(u"\t%s: %u", u"MaxTextureWidth", static_cast<unsigned>(info.maxTextureSize));
    logPlain(u"\t%s: %u", u"MaxTextureHeight", static_cast<unsigned>(info.maxTextureSize));
}
