/*
 * Loads an image with its sheet of frames, and makes, fills and releases the device textures
 * behind it. The file constructor gets the sheet, works out sizes without touching the device and
 * builds one skin per frame; an image too large for one texture is either halved until it fits or
 * cut into child textures. Pixels arrive later: bind() calls ensureLoaded(), which makes the
 * device textures and then uploads the image through copyImageData(). Releasing a device texture
 * keeps the sizes and skins, so the next bind() can load it again. The constructor and
 * uploadImage() must choose between fitting, halving and tiling alike.
 */
#include "media/Texture.h"

#include <algorithm>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/SafeFileWriter.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/CompositeSkin.h"
#include "media/FileManager.h"
#include "media/MemoryImageFile.h"
#include "media/MemoryIniFile.h"
#include "media/PixelFactor.h"
#include "media/PixelRect.h"
#include "media/Quad.h"
#include "media/VyrGraphics.h"

VYR_REGISTER_ABSTRACT(Texture, VyrBase);

// Raised in createEmptyTexture() and lowered in releaseDeviceTexture() by the same product of real
// sizes, so those sizes must not change while a device texture exists.
int64_t Texture::textureBytes = 0;

namespace {

// Five values of four bytes in the header and six in each frame; putHeader() and putFrame() must
// write just as many.
constexpr uint32_t kSheetHeader = 20;
constexpr uint32_t kSheetFrame = 24;
constexpr int32_t kSheetVersion = 1;

struct SheetFrame {
    int32_t left, top, width, height, adjustX, adjustY;
};

struct Sheet {
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    bool hasAlpha = false;
    std::vector<SheetFrame> frames;
};

// Writes the lowest byte first whatever the machine's own byte order: 20 becomes the bytes 20, 0,
// 0, 0.
void putU32(ByteBuffer& out, uint32_t v)
{
    const uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 24)};
    out.append(bytes, 4);
}

int32_t getI32(const uint8_t* p)
{
    // The bytes are widened to unsigned before the shifts, so a top byte of 0x80 or more does not
    // overflow a signed integer.
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// The order fixes the offsets parseSheet() reads: version at 0, width at 4, height at 8, alpha at
// 12 and count at 16.
void putHeader(ByteBuffer& out, int32_t width, int32_t height, bool hasAlpha, int32_t count)
{
    putU32(out, kSheetVersion);
    putU32(out, static_cast<uint32_t>(width));
    putU32(out, static_cast<uint32_t>(height));
    putU32(out, hasAlpha ? 1 : 0);
    putU32(out, static_cast<uint32_t>(count));
}

void putFrame(ByteBuffer& out, const SheetFrame& f)
{
    for (int32_t v : {f.left, f.top, f.width, f.height, f.adjustX, f.adjustY}) {
        putU32(out, static_cast<uint32_t>(v));
    }
}

// The largest image side a sheet may describe. Images are tiled to the device's texture size, so a sheet may
// describe more than one texture holds, but every side of the game's images is far below this; a larger one is
// damage, refused before any tile or device texture is made for it.
constexpr int32_t kMaxImageSide = 16384;

// A frame that reaches beyond its image, or has no size, is taken as the part of it that lies on the image (which may
// be empty and then shows nothing): nothing that reads a frame's pixels can then read outside the image.
SheetFrame clippedToImage(const SheetFrame& frame, int32_t imageWidth, int32_t imageHeight)
{
    // With a side of 100, a start of -5 and length of 20 give 0 and 15, while a start of 120 and
    // length of 10 give 100 and 0. The sum is made in 64 bits because a damaged sheet may hold
    // values that overflow 32.
    const auto clip = [](int32_t start, int32_t length, int32_t side) {
        const int64_t from = std::clamp<int64_t>(start, 0, side);
        const int64_t to = std::clamp<int64_t>(int64_t(start) + std::max(length, 0), from, side);
        return std::pair{static_cast<int32_t>(from), static_cast<int32_t>(to - from)};
    };
    const auto [left, width] = clip(frame.left, frame.width, imageWidth);
    const auto [top, height] = clip(frame.top, frame.height, imageHeight);
    return {left, top, width, height, frame.adjustX, frame.adjustY};
}

// Reads a sheet, refusing one whose sizes or count do not fit the data or the limit: such a sheet is fatal with a
// message naming the file, as any damaged data file is.
Sheet parseSheet(const ByteBuffer& bytes, const std::u16string& fileName)
{
    const uint8_t* p = bytes.data();
    const uint32_t size = bytes.size();
    Sheet sheet;
    // The code after each check goes on as if it had passed, so parsing relies on VYR_FATAL not
    // returning.
    const auto fail = [&fileName](const char16_t* what) {
        VYR_FATAL(u"Texture sheet of %s is damaged: %s.", fileName, what);
    };
    // The size is tested first, so the version is read only when a whole header is there.
    if (size < kSheetHeader || getI32(p) != kSheetVersion) {
        fail(u"the header is cut off or of another version");
    }
    sheet.imageWidth = getI32(p + 4);
    sheet.imageHeight = getI32(p + 8);
    sheet.hasAlpha = p[12] != 0;
    const int64_t count = getI32(p + 16);
    if (sheet.imageWidth <= 0 || sheet.imageHeight <= 0 || sheet.imageWidth > kMaxImageSide ||
        sheet.imageHeight > kMaxImageSide) {
        fail(u"the image size is impossible");
    }
    // The header check above keeps this subtraction from wrapping below zero. With 68 bytes, (68 -
    // 20) / 24 allows two frames; bytes left over after the last frame are ignored.
    if (count < 0 || count > static_cast<int64_t>((size - kSheetHeader) / kSheetFrame)) {
        fail(u"the frame count does not fit the data");
    }
    for (int64_t i = 0; i < count; ++i) {
        const uint8_t* f = p + kSheetHeader + i * kSheetFrame;
        const SheetFrame frame{getI32(f), getI32(f + 4), getI32(f + 8), getI32(f + 12), getI32(f + 16), getI32(f + 20)};
        sheet.frames.push_back(clippedToImage(frame, sheet.imageWidth, sheet.imageHeight));
    }
    return sheet;
}

// Runs `read` with the file manager's disk-only flag set to `diskOnly`, restoring it afterwards.
template <class Read>
auto withDiskOnly(bool diskOnly, Read read)
{
    const bool saved = engineFiles().bDiskOnly;
    engineFiles().bDiskOnly = diskOnly;
    auto result = read();
    engineFiles().bDiskOnly = saved;
    return result;
}

} // namespace

Texture::Texture(int32_t textureFlags, const std::u16string& file) : fileName(file), flags(textureFlags)
{
    // Kept for uploadImage(), which may run much later, when the file manager's flag has another
    // value.
    bDiskOnly = engineFiles().bDiskOnly;
    // Tiles hang below this node, not directly below the texture: ensureLoaded() counts on the
    // owner being two parents up from a tile.
    tileRoot = new VyrBase();
    addChild(tileRoot);
    const ByteBuffer sheetBytes = loadSkinSheet();
    const Sheet sheet = parseSheet(sheetBytes, fileName);
    bHasAlpha = sheet.hasAlpha || (flags & 0x1) != 0;
    // Deferred: only the sizes are set here, and the cases below compare them with the image.
    createEmptyTexture(sheet.imageWidth, sheet.imageHeight, flags, true);
    if (realWidth >= sheet.imageWidth && realHeight >= sheet.imageHeight) {
        createSkins(sheetBytes);
    } else if ((flags & 0x2) != 0) {
        int32_t w = sheet.imageWidth;
        int32_t h = sheet.imageHeight;
        // An image of 1024 x 512 on a real size of 256 x 256 is halved twice, to 256 x 128, giving
        // a scaleFactor of 4. With a pixel factor of 1 the logical size becomes 1024 x 1024, so
        // getUVRect() maps the sheet's unscaled coordinates onto the shrunken pixels: the bottom
        // edge at 512 gives 0.5, which is row 128 of 256.
        while (realWidth < w || realHeight < h) {
            w /= 2;
            h /= 2;
            scaleFactor *= 2;
        }
        width *= scaleFactor;
        height *= scaleFactor;
        createSkins(sheetBytes);
    } else {
        // The plain quads come first, since createTiles() reads their rectangles and origins
        // before replacing them.
        createSkins(sheetBytes);
        createTiles(sheet.imageWidth, sheet.imageHeight);
    }
    // This flag keeps a copy of the image in memory for getSavedSourceData().
    if ((flags & 0x8) != 0) {
        pSavedSourceData = std::make_unique<MemoryImageFile>(0x1, fileName);
    }
    if (!vyr->bEnableDelayedLoad) {
        ensureLoaded();
    } else {
        engineFiles().verifyFile(fileName);
    }
}

ByteBuffer Texture::loadSkinSheet()
{
    const std::u16string iniName = fileName + u".ini";
    const std::u16string preloadName = iniName + u".preload";
    // From the archive the sheet is taken in its finished binary form, without opening the image
    // or the .ini.
    if (engineFiles().bUseWad && !engineFiles().bDiskOnly) {
        const MemoryFile preload(0, preloadName);
        ByteBuffer out;
        out.append(preload.data(), preload.size());
        return out;
    }
    const MemoryImageFile header(0x2, fileName);
    ByteBuffer out;
    // Without an .ini the whole image is the single frame, with no origin adjustment.
    if (!engineFiles().exists(iniName)) {
        putHeader(out, header.width, header.height, header.bHasAlpha, 1);
        putFrame(out, {0, 0, header.width, header.height, 0, 0});
    } else {
        MemoryIniFile ini = withDiskOnly(true, [&iniName] { return MemoryIniFile(engineFiles().readFile(iniName)); });
        const int32_t count = ini.countSections();
        putHeader(out, header.width, header.height, header.bHasAlpha, count);
        for (int32_t i = 0; i < count; ++i) {
            const std::u16string section = formatString(u"Skin %d", i);
            // Only the origin adjustments may be missing, and count as 0; the four rectangle
            // values are asked for without a test.
            const auto optional = [&](const char16_t* key) {
                return ini.hasKey(section, key) ? ini.getInt(section, key) : 0;
            };
            putFrame(out, {ini.getInt(section, u"left"), ini.getInt(section, u"top"), ini.getInt(section, u"width"),
                           ini.getInt(section, u"height"), optional(u"origin_adjust_x"), optional(u"origin_adjust_y")});
        }
    }
    if (engineFiles().bCreateWad && !engineFiles().bDiskOnly) {
        // Written beside the image and opened once, so the archive writer records it.
        SafeFileWriter::writeWhole(engineFiles().resolvePath(preloadName), out.data(), out.size());
        const MemoryFile recorded(0, preloadName);
    }
    return out;
}

// Appends one quad per frame in sheet order, so a frame's number is its index in skins. Sheet
// values are in image pixels and are divided by the pixel factor to shift the origin in logical
// units.
void Texture::createSkins(const ByteBuffer& sheetBytes)
{
    const Sheet sheet = parseSheet(sheetBytes, fileName);
    const auto hq = static_cast<float>(pixelFactor());
    for (const SheetFrame& f : sheet.frames) {
        auto* quad = new Quad();
        quad->pTexture = this;
        quad->updateSizeFromTexture();
        // An odd side shifts the origin by half a pixel, on top of the adjustment. With a pixel
        // factor of 2, a width of 5 and an adjustment of 3 move x by -0.25 - 1.5 = -1.75. The y
        // terms have the opposite sign.
        if (f.width % 2 != 0) {
            quad->origin.x -= 0.5f / hq;
        }
        if (f.height % 2 != 0) {
            quad->origin.y += 0.5f / hq;
        }
        quad->origin.x -= static_cast<float>(f.adjustX) / hq;
        quad->origin.y += static_cast<float>(f.adjustY) / hq;
        // The order is left, top, bottom, right: a frame at (10, 20) of 30 x 40 is passed as 10,
        // 20, 60, 40.
        quad->setTextureRect(f.left, f.top, f.top + f.height, f.left + f.width);
        skins.push_back(quad);
    }
}

// Works out the grid shared by createTiles() and uploadTiles(). An axis that needs several tiles
// gives up 2 * hq pixels of each for the border, and its content starts at pixel 1. An image of
// 600 x 200 on tiles of 256 x 256 with a pixel factor of 1 gets stepX 254, borderX 1, stepY 256,
// borderY 0 and 599 / 254 + 1 = 3 tiles per row.
Texture::Tiling Texture::tiling(int32_t imageWidth, int32_t imageHeight) const
{
    const int32_t hq = pixelFactor();
    Tiling t{};
    t.stepX = imageWidth > realWidth ? realWidth - 2 * hq : realWidth;
    t.stepY = imageHeight > realHeight ? realHeight - 2 * hq : realHeight;
    t.borderX = imageWidth > realWidth ? 1 : 0;
    t.borderY = imageHeight > realHeight ? 1 : 0;
    t.perRow = (imageWidth - 1) / t.stepX + 1;
    return t;
}

void Texture::createTiles(int32_t imageWidth, int32_t imageHeight)
{
    const Tiling t = tiling(imageWidth, imageHeight);
    std::vector<Texture*> tiles;
    // Tiles are made row by row; both the index into tiles below and the walk in uploadTiles()
    // depend on this order.
    for (int32_t y = 0; y < imageHeight; y += t.stepY) {
        for (int32_t x = 0; x < imageWidth; x += t.stepX) {
            // A tile has no file name, so it cannot load pixels itself; they come from the texture
            // that owns it.
            auto* tile = new Texture(realWidth, realHeight, 0);
            tileRoot->addChild(tile);
            tile->name = formatString(u"%s@(%d,%d)", fileName, x, y);
            tile->bHasAlpha = bHasAlpha;
            tiles.push_back(tile);
        }
    }
    auto clampTo = [](int32_t v, int32_t step) { return std::clamp(v, 0, step); };
    for (Skin*& skin : skins) {
        const auto* frame = static_cast<Quad*>(skin);
        const int32_t l = frame->sourceLeft;
        const int32_t top = frame->sourceTop;
        const int32_t b = frame->sourceBottom;
        const int32_t r = frame->sourceRight;
        // The first column and row of tiles the frame touches. With a step of 254, a frame from x
        // 200 to 300 starts in column 0 and covers 299 / 254 - 0 + 1 = 2 columns.
        const int32_t tx0 = l / t.stepX;
        const int32_t ty0 = top / t.stepY;
        auto* composite = new CompositeSkin();
        // An empty frame covers no tile.
        const bool empty = r <= l || b <= top;
        // The right and bottom edges are exclusive, hence the - 1: a frame ending at 254 with a
        // step of 254 does not reach into the second column.
        composite->columns = empty ? 0 : (r - 1) / t.stepX - tx0 + 1;
        composite->rows = empty ? 0 : (b - 1) / t.stepY - ty0 + 1;
        composite->cells = composite->columns * composite->rows;
        composite->children.resize(static_cast<size_t>(composite->cells));
        composite->vertexBuffer.resize(4 * composite->cells);
        for (int32_t j = 0; j < composite->rows; ++j) {
            for (int32_t i = 0; i < composite->columns; ++i) {
                const int32_t sx = (tx0 + i) * t.stepX;
                const int32_t sy = (ty0 + j) * t.stepY;
                Texture* tile = tiles[static_cast<size_t>((ty0 + j) * t.perRow + tx0 + i)];
                auto* cell = new Quad();
                cell->pTexture = tile;
                // Each cell shows the frame's part inside its tile, moved past the border. For the
                // frame from 200 to 300, the first cell spans 201 to 255 and the second 1 to 47,
                // which makes 54 + 46 = 100 pixels.
                cell->setTextureRect(clampTo(l - sx, t.stepX) + t.borderX, clampTo(top - sy, t.stepY) + t.borderY,
                                     clampTo(b - sy, t.stepY) + t.borderY, clampTo(r - sx, t.stepX) + t.borderX);
                // The tile owns the cell through its skins, which its destructor destroys; the
                // composite refers to the same object.
                tile->skins.push_back(cell);
                composite->children[static_cast<size_t>(j * composite->columns + i)] = cell;
            }
        }
        composite->rebuild();
        // frame and skin are the same object, so the origin must be copied before it is destroyed.
        composite->origin = frame->origin;
        skin->destroy();
        skin = composite;
    }
}
Texture::Texture(int32_t w, int32_t h, int32_t textureFlags) : flags(textureFlags)
{
    tileRoot = new VyrBase();
    addChild(tileRoot);
    createEmptyTexture(w, h, textureFlags, true);
    // A texture made by size is neither halved nor tiled, so the real size must hold all of the
    // request.
    VYR_CHECK(realWidth >= requestedWidth);
    VYR_CHECK(realHeight >= requestedHeight);
    if ((flags & 0x8) != 0) {
        // Made in the real size and cleared, so that uploadImage() can copy it whole and start
        // from defined pixels.
        pSavedSourceData = std::make_unique<MemoryImageFile>(realWidth, realHeight);
        pSavedSourceData->clear(nullptr, false);
    }
    auto* quad = new Quad();
    quad->pTexture = this;
    quad->updateSizeFromTexture();
    // The quad covers the requested part only, as the real size may have been rounded up.
    quad->setTextureRect(0, 0, requestedHeight, requestedWidth);
    skins.push_back(quad);
}

Texture::~Texture()
{
    for (Skin* skin : skins) {
        skin->destroy();
    }
    // Called explicitly because merely dropping the pointer would leave textureBytes too high.
    releaseDeviceTexture();
}

// Sets the requested, real and logical sizes, and makes the device texture unless defer is true.
// It also resets scaleFactor, so a caller that halves the image must enlarge the logical size
// again afterwards.
void Texture::createEmptyTexture(int32_t w, int32_t h, int32_t textureFlags, bool defer)
{
    requestedWidth = realWidth = width = w;
    requestedHeight = realHeight = height = h;
    const int32_t hq = pixelFactor();
    if (vyr->pVyrGraphics->bSimulate256x256TextureHW) {
        // Sizes are rounded up to multiples of 256 and then limited. With a pixel factor of 1, a
        // request of 300 x 100 gives 256 x 256, or 512 x 256 with the 0x4 flag.
        const int32_t limit = ((textureFlags & 0x4) != 0 ? 512 : 256) * hq;
        realWidth = std::min(((w - 1) / 256 + 1) * 256, limit);
        realHeight = std::min(((h - 1) / 256 + 1) * 256, limit);
    }
    if (!defer) {
        dxTexture = vyr->pVyrGraphics->dxDevice->createTexture(realWidth, realHeight);
        // The device makes no texture of no size, the one call it refuses.
        if (!dxTexture) {
            failedCall(VyrGraphics::kResultInvalidCall,
                       "D3DXCreateTexture( vyr->pVyrGraphics->dxDevice, realWidth, realHeight, 1, 0, D3DFMT_A8R8G8B8, "
                       "D3DPOOL_MANAGED, &dxTexture)",
                       VYR_LABEL, __FILE__, __LINE__);
        }
        // The device has the last word on the size, so the byte count and logical size below use
        // what it made.
        realWidth = dxTexture->width();
        realHeight = dxTexture->height();
        textureBytes += static_cast<int64_t>(realWidth) * realHeight * 4;
    }
    width = realWidth / hq;
    height = realHeight / hq;
    scaleFactor = 1;
}

// Turns a rectangle in sheet pixels into fractions of the texture. The arguments run left, top,
// bottom, right, but the result is ordered left, top, right, bottom.
Texture::UVRect Texture::getUVRect(int32_t left, int32_t top, int32_t bottom, int32_t right) const
{
    const auto w = static_cast<float>(width * pixelFactor());
    const auto h = static_cast<float>(height * pixelFactor());
    return {static_cast<float>(left) / w, static_cast<float>(top) / h, static_cast<float>(right) / w,
            static_cast<float>(bottom) / h};
}

void Texture::bind()
{
    // Every draw binds its texture: a loaded one, the common case, goes straight to the device.
    if (!dxTexture) {
        ensureLoaded();
    }
    vyr->pVyrGraphics->dxDevice->setTexture(dxTexture.get());
    // Counts the texture once per frame however often it is bound; purge() uses the same frame
    // number to find idle textures.
    if (lastUsedFrame < vyr->frameCounter) {
        ++vyr->texturesUsed;
        vyr->texelsUsed += realWidth * realHeight;
        lastUsedFrame = vyr->frameCounter;
    }
}

void Texture::ensureLoaded()
{
    if (dxTexture) {
        return;
    }
    // A tile loads the whole tiled image through the texture that owns it.
    Texture* target = this;
    // Each step climbs two parents, past the owner's tileRoot, and ends at the first grandparent
    // that is not a texture.
    for (VyrBase* owner = getParent() ? getParent()->getParent() : nullptr; owner != nullptr;
         owner = owner->getParent() ? owner->getParent()->getParent() : nullptr) {
        auto* texture = dynamic_cast<Texture*>(owner);
        if (texture == nullptr) {
            break;
        }
        if (texture->dxTexture) {
            return;
        }
        target = texture;
    }
    // Every device texture must exist before the upload starts: copyImageData() calls
    // ensureLoaded() on each tile, which would otherwise climb back to the owner and begin the
    // load again.
    target->createDeviceTextures();
    target->uploadImage();
}

void Texture::createDeviceTextures()
{
    // A tiled texture gets no device texture of its own, only its tiles do. Those still present
    // are kept, so after a partial purge just the missing ones are made, though the upload then
    // fills them all.
    if (!dxTexture && tileRoot->firstChild == nullptr) {
        createEmptyTexture(requestedWidth, requestedHeight, flags, false);
    }
    for (BasicLink* tile = tileRoot->firstChild; tile != nullptr; tile = tile->next) {
        static_cast<Texture*>(tile)->createDeviceTextures();
    }
}

void Texture::uploadImage()
{
    // A texture made by size has only its saved copy to restore from; without one, its pixels must
    // be written again by whoever uses it.
    if (fileName.empty()) {
        if (pSavedSourceData) {
            copyImageData(getSavedSourceData(), nullptr, nullptr);
        }
        return;
    }
    auto image = withDiskOnly(bDiskOnly, [this] { return std::make_unique<MemoryImageFile>(0, fileName); });
    if (image->width != requestedWidth || image->height != requestedHeight) {
        image = toSheetSize(*image);
    }
    // Dithering is for back buffers of 16 bits or fewer, and runs on the full image before any
    // halving or cutting.
    if (vyr->pVyrGraphics->backBufferBits <= 16 && (flags & 0x10) == 0) {
        if (vyr->ditherDepth == 15) {
            image->ditherDiffusion15bpp();
        } else if (vyr->ditherDepth == 12) {
            image->ditherDiffusion12bpp();
        }
    }
    if (realWidth >= image->width && realHeight >= image->height) {
        copyImageData(image.get(), nullptr, nullptr);
    } else if ((flags & 0x2) != 0) {
        // Making the device texture reset the sizes; halving enlarges the logical size again.
        while (realWidth < image->width || realHeight < image->height) {
            image->halveSize();
            scaleFactor *= 2;
        }
        width *= scaleFactor;
        height *= scaleFactor;
        copyImageData(image.get(), nullptr, nullptr);
    } else {
        uploadTiles(*image);
    }
}

// An image whose size is not the one its sheet gives is used at the sheet's size: its part inside that size, the rest
// transparent. The frames, the texture and its tiles were all made for the sheet's size.
std::unique_ptr<MemoryImageFile> Texture::toSheetSize(const MemoryImageFile& image) const
{
    auto fitted = std::make_unique<MemoryImageFile>(requestedWidth, requestedHeight);
    fitted->clear(nullptr, false);
    fitted->bHasAlpha = image.bHasAlpha;
    // Only the overlap is copied: an image of 80 x 32 for a sheet of 64 x 64 gives 64 columns and
    // 32 rows, leaving the lower 32 rows cleared.
    const PixelRect common{0, 0, std::min(image.height, requestedHeight), std::min(image.width, requestedWidth)};
    fitted->blit(&image, &common, nullptr);
    return fitted;
}

// Fills each tile with its part of the image plus one pixel of its neighbours on each tiled side,
// so a tile's edge pixels have the right ones next to them. Where the image ends, its own edge
// pixels are repeated instead.
void Texture::uploadTiles(const MemoryImageFile& image)
{
    const Tiling t = tiling(image.width, image.height);
    // Relies on the children standing in the order createTiles() added them.
    BasicLink* node = tileRoot->firstChild;
    for (int32_t y = 0; y < image.height && node != nullptr; y += t.stepY) {
        for (int32_t x = 0; x < image.width && node != nullptr; x += t.stepX, node = node->next) {
            auto* tile = static_cast<Texture*>(node);
            // For an image 600 wide and a step of 254, the second tile takes columns 253 to 509, a
            // full 256. The first would start at -1, so it takes 0 to 255 and lands at pixel 1;
            // the last would end at 601 and is cut to 507 to 600. On an untiled axis the border is
            // 0 and nothing is clamped.
            PixelRect source{x - t.borderX, y - t.borderY, std::min(y + t.stepY, image.height) + t.borderY,
                             std::min(x + t.stepX, image.width) + t.borderX};
            PixelPoint dest{};
            const bool leftClamped = source.left < 0;
            const bool topClamped = source.top < 0;
            const bool rightClamped = source.right > image.width;
            const bool bottomClamped = source.bottom > image.height;
            if (leftClamped) {
                source.left = 0;
                dest.x = 1;
            }
            if (topClamped) {
                source.top = 0;
                dest.y = 1;
            }
            source.right = std::min(source.right, image.width);
            source.bottom = std::min(source.bottom, image.height);
            tile->copyImageData(&image, &source, &dest);
            // Repeat the image's edge into the border it could not fill (corners stay as they are).
            auto copyStrip = [&](PixelRect strip, PixelPoint at) { tile->copyImageData(&image, &strip, &at); };
            if (leftClamped) {
                copyStrip({source.left, source.top, source.bottom, source.left + 1}, {dest.x - 1, dest.y});
            }
            if (topClamped) {
                copyStrip({source.left, source.top, source.top + 1, source.right}, {dest.x, dest.y - 1});
            }
            if (rightClamped) {
                // The strip goes just past the copied part: the last tile of that example holds 93
                // columns, and column 599 is repeated at pixel 93.
                copyStrip({source.right - 1, source.top, source.bottom, source.right},
                          {dest.x + source.width(), dest.y});
            }
            if (bottomClamped) {
                copyStrip({source.left, source.bottom - 1, source.bottom, source.right},
                          {dest.x, dest.y + source.height()});
            }
        }
    }
}

void Texture::copyImageData(const MemoryImageFile* image, const PixelRect* sourceRect, const PixelPoint* destPoint)
{
    // Loads the file's pixels first, so that a partial copy is laid over them and is not
    // overwritten by a later load.
    ensureLoaded();
    PixelRect rect{0, 0, image->height, image->width};
    if (sourceRect != nullptr) {
        // A partial rectangle is in unscaled pixels, which would not match a texture whose image
        // was halved.
        VYR_CHECK(scaleFactor == 1);
        rect = *sourceRect;
    }
    // An empty rectangle is accepted quietly, before the range checks.
    if (rect.width() <= 0 || rect.height() <= 0) {
        return;
    }
    const PixelPoint point = destPoint != nullptr ? *destPoint : PixelPoint{};
    // The source rectangle must also lie inside the image, or the copy would read past its pixels.
    VYR_CHECK(rect.left >= 0 && rect.top >= 0 && rect.right <= image->width && rect.bottom <= image->height);
    VYR_CHECK(point.x >= 0 && point.y >= 0);
    if (point.x + rect.width() > realWidth || point.y + rect.height() > realHeight) {
        failedCheck(
            "destPoint->x + sourceRect->width() <= realWidth && "
            "destPoint->y + sourceRect->height() <= realHeight",
            VYR_SITE);
    }
    // Rows follow each other without gaps, image->width pixels apart: in an image 100 wide, top 2
    // and left 5 start at pixel 205. The same width is passed on as the row distance.
    const uint32_t* first = image->getPixels() + static_cast<size_t>(rect.top) * image->width + rect.left;
    dxTexture->update(point.x, point.y, rect.width(), rect.height(), first, image->width);
}

// The texture keeps ownership of the returned image, which exists only when the 0x8 flag was set
// at construction. unpurge() comes before the pixels are handed out.
MemoryImageFile* Texture::getSavedSourceData()
{
    if (!pSavedSourceData) {
        failedCheck("pSavedSourceData != NULL", VYR_SITE);
    }
    pSavedSourceData->unpurge();
    return pSavedSourceData.get();
}

void Texture::releaseDeviceTexture()
{
    if (dxTexture) {
        // The count is lowered before the reset and only when a texture exists, so repeated calls
        // do not subtract twice.
        textureBytes -= static_cast<int64_t>(realWidth) * realHeight * 4;
        dxTexture.reset();
    }
}

void Texture::onVYRmodeChange(int32_t previousMode, int32_t newMode)
{
    // Only the step from paused to frozen releases the texture; the next bind() makes it anew.
    if (previousMode == Vyr::MODE_PAUSED && newMode == Vyr::MODE_FROZEN) {
        releaseDeviceTexture();
    }
}

void Texture::purge()
{
    // A texture used in this frame or the one before stays: at frame 100, one last used at 98 is
    // released and one used at 99 is kept.
    if (lastUsedFrame < vyr->frameCounter - 1 && dxTexture) {
        releaseDeviceTexture();
    }
}
