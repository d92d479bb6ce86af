#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ByteBuffer.h"
#include "core/VyrBase.h"
#include "platform/gfx/GfxTexture.h"

class Skin;
class MemoryImageFile;
struct PixelRect;
struct PixelPoint;

// The engine's texture resource: one device texture (ARGB, one level) and the frames that show rectangles
// of it. The device texture is made at first use and released when the device is lost or the texture
// went unused, to be made again at the next use.
class Texture : public VyrBase {
    VYR_CLASS(Texture)
public:
    struct UVRect {
        float left;
        float top;
        float right;
        float bottom;
    };

    // An empty texture of the requested size with one quad covering it.
    Texture(int32_t requestedWidth, int32_t requestedHeight, int32_t flags);
    // A texture of an image file with the frames of its sheet (the ".ini" beside it, or its ".ini.preload").
    Texture(int32_t flags, const std::u16string& fileName);
    ~Texture() override;

    void createEmptyTexture(int32_t w, int32_t h, int32_t textureFlags, bool defer);
    UVRect getUVRect(int32_t left, int32_t top, int32_t bottom, int32_t right) const;
    void bind();
    void ensureLoaded();
    // Copies a rectangle of the image (all of it when null) to a point of the texture ((0, 0) when null).
    void copyImageData(const MemoryImageFile* image, const PixelRect* sourceRect, const PixelPoint* destPoint);
    MemoryImageFile* getSavedSourceData();
    void releaseDeviceTexture();
    // The sheet in its binary form: version, image size, alpha flag, frame count and six integers per frame.
    ByteBuffer loadSkinSheet();
    void createSkins(const ByteBuffer& sheet);

    void onVYRmodeChange(int32_t previousMode, int32_t newMode) override;
    void purge() override;

    // Bytes of every device texture of the process.
    static int64_t textureBytes;

    int32_t width = 0;
    int32_t height = 0;
    int32_t requestedWidth = 0;
    int32_t requestedHeight = 0;
    std::vector<Skin*> skins;
    bool bHasAlpha = true;
    VyrBase* tileRoot = nullptr;
    std::u16string name;
    int32_t lastUsedFrame = 0;
    int32_t realWidth = 0;
    int32_t realHeight = 0;
    int32_t scaleFactor = 1;
    std::unique_ptr<MemoryImageFile> pSavedSourceData;
    std::u16string fileName;
    int32_t flags = 0;
    bool bDiskOnly = false;
    std::unique_ptr<GfxTexture> dxTexture;

private:
    struct Tiling {
        int32_t stepX;
        int32_t stepY;
        int32_t borderX;
        int32_t borderY;
        int32_t perRow;
    };

    void createDeviceTextures();
    void uploadImage();
    Tiling tiling(int32_t imageWidth, int32_t imageHeight) const;
    void createTiles(int32_t imageWidth, int32_t imageHeight);
    std::unique_ptr<MemoryImageFile> toSheetSize(const MemoryImageFile& image) const;
    void uploadTiles(const MemoryImageFile& image);
};
