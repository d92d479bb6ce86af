/*
 * Turns TGA, BMP and JPEG files into 32-bit pixels, edits them in place and encodes them again.
 * unpurge loads the file's bytes, picks a decoder by name and drops the bytes; purge frees pixels
 * that a file can restore. Pixels lie top row first with blue in the lowest byte and alpha in the
 * highest, while the TGA and BMP rows handled here run bottom up and are flipped both ways.
 * memoryImageFileBytes is computed from width and height, so these must not change while pixels
 * are held.
 */
#include "media/MemoryImageFile.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/ErrorManager.h"
#include "core/LittleEndian.h"
#include "core/Logger.h"
#include "core/ResidentMemory.h"
#include "core/SafeFileWriter.h"
#include "core/Vyr.h"
#include "media/JpegCodec.h"

namespace {

constexpr uint32_t kTgaHeaderSize = 18;
constexpr uint32_t kBmpHeaderSize = 54;

// Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and give 16, while 4 pixels
// stay at 12.
uint32_t bmpRowSize(int32_t width) { return (static_cast<uint32_t>(width) * 3 + 3) & ~3u; }

// Red 0x12, green 0x34 and blue 0x56 give 0xFF123456.
uint32_t opaque(uint8_t red, uint8_t green, uint8_t blue)
{
    return 0xFF000000u | (uint32_t(red) << 16) | (uint32_t(green) << 8) | blue;
}

}  // namespace

MemoryImageFile::MemoryImageFile(int32_t flags, const std::u16string& fileName)
    : MemoryFile(flags, fileName), flags(flags)
{
    // The base constructor has already read the file in this case, and load keeps a buffer that is
    // held, so unpurge goes on to decoding.
    if (!delayedLoading(flags)) {
        unpurge();
    }
}

// With no file name, purge keeps these pixels and unpurge does nothing. Their content is undefined
// until clear, blit or the caller writes it.
MemoryImageFile::MemoryImageFile(int32_t width, int32_t height) : MemoryFile(0, u""), bHasAlpha(true)
{
    allocatePixels(width, height);
}

MemoryImageFile::~MemoryImageFile()
{
    VYR_CHECK(!bForeignData);
    freePixels();
}

void MemoryImageFile::allocatePixels(int32_t newWidth, int32_t newHeight)
{
    // The old pixels go first, because freePixels works out their bytes from the width and height
    // that are replaced below.
    freePixels();
    VYR_CHECK(newWidth >= 0 && newHeight >= 0);
    width = newWidth;
    height = newHeight;
    size_t count = size_t(width) * size_t(height);
    // The array is not zeroed, so the caller has to write each pixel. A size of 0 still gives a
    // non-null pointer, which counts as loaded.
    pImageData = std::make_unique_for_overwrite<uint32_t[]>(count);
    memoryImageFileBytes += int64_t(count) * 4;
}

void MemoryImageFile::freePixels()
{
    if (pImageData) {
        memoryImageFileBytes -= int64_t(width) * height * 4;
        pImageData.reset();
    }
}

// A later unpurge decodes the file anew, so edits made to the pixels are lost here. An image
// without a name has no source to return from and is kept.
void MemoryImageFile::purge()
{
    if (!getName().empty()) {
        freePixels();
    }
}

// Just the step from paused to frozen frees the pixels. No mode change loads them again, so
// unpurge has to run before their next use.
void MemoryImageFile::onVYRmodeChange(int32_t previousMode, int32_t newMode)
{
    if (previousMode == Vyr::MODE_PAUSED && newMode == Vyr::MODE_FROZEN) {
        purge();
    }
}

void MemoryImageFile::unpurge()
{
    const std::u16string& fileName = getName();
    if (pImageData || fileName.empty()) {
        return;
    }
    load();
    // The extension is matched anywhere in the name, in lower case, and in this order: "a.tga.bmp"
    // is read as a TGA.
    if (fileName.find(u".tga") != std::u16string::npos) {
        loadTGA(data(), size());
    } else if (fileName.find(u".bmp") != std::u16string::npos) {
        loadBMP(data(), size());
    } else if (fileName.find(u".jpg") != std::u16string::npos) {
        loadJPG(data(), size());
    } else {
        VYR_FATAL(u"Unknown image format (%s).", fileName);
    }
    // The pixels or the size have been taken out by now, so the file's bytes need not stay in
    // memory beside them.
    unload();
}

void MemoryImageFile::loadTGA(const uint8_t* b, uint32_t size)
{
    if (size < kTgaHeaderSize) {
        VYR_FATAL(u"TGA is cut off.");
    }
    // Type 2 is uncompressed true colour; other types are refused, run-length coded ones among
    // them.
    if (b[2] != 2) {
        VYR_FATAL(u"TGA is compressed.");
    }
    if (b[16] != 32) {
        VYR_FATAL(u"TGA depth is not 32 bits");
    }
    // Bit 0x20 marks rows stored from the top, which the flip in the copy loop would turn upside
    // down.
    if (b[17] & 0x20) {
        VYR_FATAL(u"TGA is flipped vertically.");
    }
    // The fields are read as signed 16-bit values, so a side above 32767 arrives negative and is
    // refused.
    int32_t newWidth = readI16LE(b + 12);
    int32_t newHeight = readI16LE(b + 14);
    if (newWidth < 0 || newHeight < 0) {
        VYR_FATAL(u"TGA size is negative.");
    }
    bHasAlpha = true;
    // pImageData stays null in this mode, so another unpurge reads the header again.
    if (flags & kSizeOnly) {
        width = newWidth;
        height = newHeight;
        return;
    }
    // The pixels follow the header, the image ID field (its length is the header's first byte) and, when the
    // second byte says there is one, a colour map of b[5..6] entries of b[7] bits each, which true-colour
    // pixels do not use.
    const size_t colourMapBytes = b[1] == 1 ? size_t(readU16LE(b + 5)) * ((size_t(b[7]) + 7) / 8) : 0;
    // A 10-byte ID field and a map of 256 entries at 24 bits put the pixels at 18 + 10 + 768 =
    // 796.
    const size_t pixelStart = kTgaHeaderSize + size_t(b[0]) + colourMapBytes;
    const size_t rowBytes = size_t(newWidth) * 4;
    if (pixelStart + rowBytes * newHeight > size) {
        VYR_FATAL(u"TGA is cut off.");
    }
    allocatePixels(newWidth, newHeight);
    for (int32_t r = 0; r < height; ++r) {
        const uint8_t* row = b + pixelStart + rowBytes * r;
        for (int32_t x = 0; x < width; ++x) {
            // In a file of height 4, row 0 goes to image row 3. The stored order blue, green, red,
            // alpha read as little-endian is already the pixel layout.
            pixel(x, height - 1 - r) = readU32LE(row + size_t(x) * 4);
        }
    }
}

void MemoryImageFile::loadBMP(const uint8_t* b, uint32_t size)
{
    if (size < kBmpHeaderSize) {
        VYR_FATAL(u"BMP is cut off.");
    }
    if (readU16LE(b + 0x1c) != 24) {
        VYR_FATAL(u"Only 24-bit BMPs are supported.");
    }
    int32_t newWidth = readI32LE(b + 0x12);
    int32_t newHeight = readI32LE(b + 0x16);
    uint32_t dataOffset = readU32LE(b + 10);
    // Only bottom-up images are read; their rows must lie inside the file.
    if (newWidth < 0 || newHeight < 0 || newWidth > 0x3FFFFFFF) {
        VYR_FATAL(u"BMP size is not supported.");
    }
    // The width limit above keeps bmpRowSize within 32 bits: 0x3FFFFFFF * 3 + 3 is 0xC0000000.
    const uint32_t rowSize = bmpRowSize(newWidth);
    // The sum is formed in 64 bits, so a large offset or height cannot wrap round to a value that
    // passes.
    if (uint64_t(dataOffset) + uint64_t(rowSize) * uint32_t(newHeight) > size) {
        VYR_FATAL(u"BMP is cut off.");
    }
    allocatePixels(newWidth, newHeight);
    // Rows of no pixels take no bytes, so the size check above does not bound their number: none is visited.
    for (int32_t r = 0; width > 0 && r < height; ++r) {
        const uint8_t* row = b + dataOffset + size_t(rowSize) * r;
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* p = row + size_t(x) * 3;
            // A BMP stores blue first, hence the reversed indices; the missing alpha becomes 255.
            pixel(x, height - 1 - r) = opaque(p[2], p[1], p[0]);
        }
    }
}

void MemoryImageFile::loadJPG(const uint8_t* bytes, uint32_t size)
{
    JpegPixels image;
    JpegFailure failure;
    if (!decodeJpeg(bytes, size, (flags & kSizeOnly) != 0, image, failure)) {
        // The codec's own function name is reported, so the message names the place that found the
        // error.
        fatalAt(failure.message, failure.function, __FILE__, __LINE__);
    }
    // After a header-only read there are no rows, and just the size is taken over.
    if (image.rgb.empty()) {
        width = image.width;
        height = image.height;
        return;
    }
    allocatePixels(image.width, image.height);
    // JPEG rows already run from the top, so a straight copy without a flip is enough.
    for (size_t i = 0, count = size_t(width) * height; i < count; ++i) {
        pImageData[i] = opaque(image.rgb[i * 3], image.rgb[i * 3 + 1], image.rgb[i * 3 + 2]);
    }
}

std::vector<uint8_t> MemoryImageFile::encodeTGA() const
{
    // The header bytes left at zero declare no ID field and no colour map, so the pixels start
    // right at byte 18.
    std::vector<uint8_t> out(kTgaHeaderSize, 0);
    out[2] = 2;
    out[12] = static_cast<uint8_t>(width);
    out[13] = static_cast<uint8_t>(width >> 8);
    out[14] = static_cast<uint8_t>(height);
    out[15] = static_cast<uint8_t>(height >> 8);
    out[16] = 32;
    // This declares 8 alpha bits and leaves bit 0x20 clear, which means rows from the bottom, the
    // form loadTGA accepts.
    out[17] = 0x08;
    out.reserve(kTgaHeaderSize + size_t(width) * height * 4);
    for (int32_t y = height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < width; ++x) {
            appendU32LE(out, pixel(x, y));
        }
    }
    return out;
}

std::vector<uint8_t> MemoryImageFile::encodeBMP() const
{
    const uint32_t rowSize = bmpRowSize(width);
    std::vector<uint8_t> out;
    out.reserve(kBmpHeaderSize + size_t(rowSize) * height);
    out.push_back('B');
    out.push_back('M');
    // The size covers padded rows and header: a 5x2 image gives 16 * 2 + 54 = 86 bytes.
    appendU32LE(out, rowSize * static_cast<uint32_t>(height) + kBmpHeaderSize);
    appendU32LE(out, 0);
    appendU32LE(out, kBmpHeaderSize);
    appendU32LE(out, 40);
    appendU32LE(out, static_cast<uint32_t>(width));
    appendU32LE(out, static_cast<uint32_t>(height));
    appendU16LE(out, 1);
    appendU16LE(out, 24);
    // 30 header bytes are written so far; six zero fields of four bytes complete the 54 that the
    // pixel offset promises.
    for (int i = 0; i < 6; ++i) {
        appendU32LE(out, 0);
    }
    for (int32_t y = height - 1; y >= 0; --y) {
        for (int32_t x = 0; x < width; ++x) {
            uint32_t p = pixel(x, y);
            out.insert(out.end(), {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16)});
        }
        // Fills the row up to rowSize with zeros: one byte for a width of 5, none for a width of
        // 4.
        out.resize(out.size() + (rowSize - size_t(width) * 3), 0);
    }
    return out;
}

std::vector<uint8_t> MemoryImageFile::encodeJPG(int32_t quality) const
{
    JpegPixels image;
    image.width = width;
    image.height = height;
    image.rgb.reserve(size_t(width) * height * 3);
    for (size_t i = 0, count = size_t(width) * height; i < count; ++i) {
        uint32_t p = pImageData[i];
        // The alpha byte is dropped, as JpegPixels holds three bytes per pixel.
        image.rgb.insert(image.rgb.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
    }
    std::vector<uint8_t> out;
    JpegFailure failure;
    if (!encodeJpeg(image, quality, out, failure)) {
        fatalAt(failure.message, failure.function, __FILE__, __LINE__);
    }
    return out;
}

void MemoryImageFile::halveSize()
{
    VYR_CHECK(!bForeignData);
    VYR_CHECK(pImageData);
    VYR_LOG(u"Halving texture size (original size: %dx%d)", width, height);
    const int32_t oldWidth = width;
    std::unique_ptr<uint32_t[]> old = std::move(pImageData);
    // Moving the array out leaves pImageData null, so the freePixels inside allocatePixels
    // subtracts nothing. The old bytes are taken off here, while width and height still describe
    // them.
    memoryImageFileBytes -= int64_t(width) * height * 4;
    // Odd sizes round down: 5x5 becomes 2x2 and the last column and row are left out, so the right
    // and lower neighbours read below exist. A side of 1 becomes 0.
    allocatePixels(width / 2, height / 2);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t* top = old.get() + size_t(2 * y) * oldWidth + 2 * x;
            const uint32_t quad[4] = {top[0], top[1], top[oldWidth], top[oldWidth + 1]};
            uint32_t result = 0;
            // Each byte, alpha included, is averaged by itself and rounded down: 255, 255, 255 and
            // 254 sum to 1019 and give 254.
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t sum = 0;
                for (uint32_t p : quad) {
                    sum += (p >> shift) & 0xFF;
                }
                result |= (sum / 4) << shift;
            }
            pixel(x, y) = result;
        }
    }
}

void MemoryImageFile::clear(const PixelRect* rect, bool white)
{
    VYR_CHECK(!bForeignData);
    VYR_CHECK(pImageData);
    const PixelRect whole{0, 0, height, width};
    const PixelRect* area = rect ? rect : &whole;
    VYR_CHECK(area->left >= 0 && area->top >= 0 && area->right <= width && area->bottom <= height);
    // Both fill values have alpha 0, so white differs from black just in its colour bytes.
    const uint32_t value = white ? 0x00FFFFFFu : 0u;
    for (int32_t y = area->top; y < area->bottom; ++y) {
        // A rectangle whose right edge lies left of its left edge counts as width 0 and fills
        // nothing.
        std::fill(&pixel(area->left, y), &pixel(area->left, y) + std::max(area->width(), 0), value);
    }
}

void MemoryImageFile::blit(const MemoryImageFile* sourceData, const PixelRect* sourceRect, const PixelPoint* destPoint)
{
    VYR_CHECK(!bForeignData);
    VYR_CHECK(pImageData && sourceData->pImageData);
    const PixelRect whole{0, 0, sourceData->height, sourceData->width};
    const PixelPoint origin{};
    sourceRect = sourceRect ? sourceRect : &whole;
    destPoint = destPoint ? destPoint : &origin;
    VYR_CHECK(sourceRect->left >= 0 && sourceRect->top >= 0 && sourceRect->right <= sourceData->width &&
              sourceRect->bottom <= sourceData->height);
    // Nothing is clipped: a source rectangle that would stick out of this image fails the check.
    VYR_CHECK(destPoint->x >= 0 && destPoint->y >= 0 && destPoint->x + sourceRect->width() <= width &&
              destPoint->y + sourceRect->height() <= height);
    for (int32_t row = 0; row < sourceRect->height(); ++row) {
        const uint32_t* from =
            sourceData->getPixels() + size_t(sourceRect->top + row) * sourceData->width + sourceRect->left;
        // Pixels are copied with their alpha, without blending. memcpy does not allow overlap, so
        // a blit within one image needs separate areas.
        std::memcpy(&pixel(destPoint->x, destPoint->y + row), from, size_t(std::max(sourceRect->width(), 0)) * 4);
    }
}

void MemoryImageFile::ditherDiffusion12bpp()
{
    VYR_CHECK(!bForeignData);
    // The mask keeps the top four bits of each colour, three times four making 12; 0xF8 keeps five
    // for 15.
    ditherDiffusion(0xF0);
}

void MemoryImageFile::ditherDiffusion15bpp()
{
    VYR_CHECK(!bForeignData);
    ditherDiffusion(0xF8);
}

// Floyd-Steinberg error diffusion over two rows of byte-sized error cells (blue, green, red).
void MemoryImageFile::ditherDiffusion(uint8_t mask)
{
    VYR_CHECK(pImageData);
    using Cell = std::array<uint8_t, 3>;
    // Cell i + 1 belongs to pixel i, so the spare cell at each end catches error pushed past the
    // edge without a bounds test. Cells count in sixteenths.
    std::vector<Cell> current(size_t(width) + 2, Cell{}), next(size_t(width) + 2, Cell{});
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t i = 0; i < width; ++i) {
            uint32_t& p = pixel(i, y);
            for (int c = 0; c < 3; ++c) {
                const int shift = 8 * c;
                // With mask 0xF0, value 156 and a cell of 32 give 158: 0x90 is kept and e is 14.
                // The cell to the right gains 98, those below 42, 70 and 14, together 16 * 14. The
                // minimum stops a bright value from spilling into the next colour.
                uint32_t v = std::min<uint32_t>(((p >> shift) & 0xFF) + current[i + 1][c] / 16, 255);
                const uint8_t e = static_cast<uint8_t>(v & ~uint32_t(mask));
                p = (p & ~(0xFFu << shift)) | ((v & mask) << shift);
                current[i + 2][c] += static_cast<uint8_t>(7 * e);
                next[i][c] += static_cast<uint8_t>(3 * e);
                next[i + 1][c] += static_cast<uint8_t>(5 * e);
                next[i + 2][c] += e;
            }
        }
        for (int c = 0; c < 3; ++c) {
            // Error that ran off the right end of this row and the left end of the next is added
            // to the next row's first pixel.
            next[1][c] += static_cast<uint8_t>(current[size_t(width) + 1][c] + next[0][c]);
        }
        std::swap(current, next);
        // After the swap this buffer holds the finished row's errors, which must be cleared before
        // the following row adds its own.
        std::fill(next.begin(), next.end(), Cell{});
    }
}

// The complete file is encoded in memory before the writer is called, and the result is the
// writer's own.
bool MemoryImageFile::saveTGA(const std::u16string& path) const { return saveBytes(path, encodeTGA()); }

bool MemoryImageFile::saveBMP(const std::u16string& path) const { return saveBytes(path, encodeBMP()); }

bool MemoryImageFile::saveJPG(int32_t quality, const std::u16string& path) const
{
    return saveBytes(path, encodeJPG(quality));
}

bool MemoryImageFile::saveBytes(const std::u16string& path, const std::vector<uint8_t>& bytes)
{
    return SafeFileWriter::writeWhole(path, bytes.data(), bytes.size());
}
