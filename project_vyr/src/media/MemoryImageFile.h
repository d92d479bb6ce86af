#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "media/MemoryFile.h"
#include "media/PixelRect.h"

// A 32-bit image in memory, pixels 0xAARRGGBB (bytes blue, green, red, alpha), rows from the top.
// Read from a TGA (32-bit, uncompressed, bottom-up), BMP (24-bit) or JPEG file, or made at a size.
// An image read from a file can drop its pixels (purge) and decode them again (unpurge). Decoded pixels
// count towards memoryImageFileBytes (core/ResidentMemory.h).
class MemoryImageFile : public MemoryFile {
public:
    // With delayed loading, only check that the file exists at construction.
    static constexpr int32_t kDelayedLoad = 0x1;
    // The TGA and JPEG loaders read the size only.
    static constexpr int32_t kSizeOnly = 0x2;

    MemoryImageFile(int32_t flags, const std::u16string& fileName);
    // An image without a file; its pixels are undefined until written.
    MemoryImageFile(int32_t width, int32_t height);
    ~MemoryImageFile() override;

    void purge() override;
    void onVYRmodeChange(int32_t previousMode, int32_t newMode) override;
    void unpurge();

    // Decoders of a whole file's bytes; a malformed file is fatal with a message saying what is wrong.
    void loadTGA(const uint8_t* bytes, uint32_t size);
    void loadBMP(const uint8_t* bytes, uint32_t size);
    void loadJPG(const uint8_t* bytes, uint32_t size);

    // The file formats as bytes (for tools), and writers that replace the file safely (false when it could
    // not be written).
    std::vector<uint8_t> encodeTGA() const;
    std::vector<uint8_t> encodeBMP() const;
    std::vector<uint8_t> encodeJPG(int32_t quality) const;
    bool saveTGA(const std::u16string& path) const;
    bool saveBMP(const std::u16string& path) const;
    bool saveJPG(int32_t quality, const std::u16string& path) const;

    void halveSize();
    // Fills the rectangle (the whole image when null) with 0x00FFFFFF when white, else 0.
    void clear(const PixelRect* rect, bool white);
    // Copies a rectangle of the source (all of it when null) to the point (0, 0 when null), unblended.
    void blit(const MemoryImageFile* sourceData, const PixelRect* sourceRect, const PixelPoint* destPoint);
    void ditherDiffusion12bpp();
    void ditherDiffusion15bpp();

    uint32_t* getPixels() { return pImageData.get(); }
    const uint32_t* getPixels() const { return pImageData.get(); }
    uint32_t& pixel(int32_t x, int32_t y) { return pImageData[size_t(y) * width + x]; }
    uint32_t pixel(int32_t x, int32_t y) const { return pImageData[size_t(y) * width + x]; }

    bool bHasAlpha = false;
    int32_t width = 0;
    int32_t height = 0;

private:
    static bool saveBytes(const std::u16string& path, const std::vector<uint8_t>& bytes);
    void allocatePixels(int32_t newWidth, int32_t newHeight);
    void freePixels();
    void ditherDiffusion(uint8_t mask);

    std::unique_ptr<uint32_t[]> pImageData;
    // The pixels always belong to the image, never to its caller: what edits or frees them checks so.
    static constexpr bool bForeignData = false;
    int32_t flags = 0;
};
