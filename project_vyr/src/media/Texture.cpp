#include "media/Texture.h"

#include <algorithm>

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Vyr.h"
#include "media/MemoryImageFile.h"
#include "media/PixelRect.h"
#include "media/Quad.h"
#include "media/VyrGraphics.h"

VYR_REGISTER_ABSTRACT(Texture, VyrBase);

int64_t Texture::textureBytes = 0;

namespace {

int32_t hq2xFactor()
{
    return vyr->hq2x > 1 ? vyr->hq2x : 1;
}

} // namespace

Texture::Texture(int32_t w, int32_t h, int32_t textureFlags) : flags(textureFlags)
{
    tileRoot = new VyrBase();
    addChild(tileRoot);
    createEmptyTexture(w, h, textureFlags, true);
    VYR_CHECK(realWidth >= requestedWidth);
    VYR_CHECK(realHeight >= requestedHeight);
    if ((flags & 0x8) != 0) {
        pSavedSourceData = std::make_unique<MemoryImageFile>(realWidth, realHeight);
        pSavedSourceData->clear(nullptr, false);
    }
    auto* quad = new Quad();
    quad->pTexture = this;
    quad->updateSizeFromTexture();
    quad->setTextureRect(0, 0, requestedHeight, requestedWidth);
    skins.push_back(quad);
}

Texture::~Texture()
{
    for (Skin* skin : skins) {
        skin->destroy();
    }
    releaseDeviceTexture();
}

void Texture::createEmptyTexture(int32_t w, int32_t h, int32_t textureFlags, bool defer)
{
    requestedWidth = realWidth = width = w;
    requestedHeight = realHeight = height = h;
    const int32_t hq = hq2xFactor();
    if (vyr->pVyrGraphics->bSimulate256x256TextureHW) {
        const int32_t limit = ((textureFlags & 0x4) != 0 ? 512 : 256) * hq;
        realWidth = std::min(((w - 1) / 256 + 1) * 256, limit);
        realHeight = std::min(((h - 1) / 256 + 1) * 256, limit);
    }
    if (!defer) {
        dxTexture = vyr->pVyrGraphics->dxDevice->createTexture(realWidth, realHeight);
        VYR_CHECK(dxTexture != nullptr);
        realWidth = dxTexture->width();
        realHeight = dxTexture->height();
        textureBytes += static_cast<int64_t>(realWidth) * realHeight * 4;
    }
    width = realWidth / hq;
    height = realHeight / hq;
    scaleFactor = 1;
}

Texture::UVRect Texture::getUVRect(int32_t left, int32_t top, int32_t bottom, int32_t right) const
{
    const auto w = static_cast<float>(width * hq2xFactor());
    const auto h = static_cast<float>(height * hq2xFactor());
    return {static_cast<float>(left) / w, static_cast<float>(top) / h, static_cast<float>(right) / w,
            static_cast<float>(bottom) / h};
}

void Texture::bind()
{
    ensureLoaded();
    vyr->pVyrGraphics->dxDevice->setTexture(dxTexture.get());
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
    target->createDeviceTexture();
    target->uploadImage();
}

void Texture::createDeviceTexture()
{
    if (!dxTexture && tileRoot->firstChild == nullptr) {
        createEmptyTexture(requestedWidth, requestedHeight, flags, false);
    }
    for (BasicLink* tile = tileRoot->firstChild; tile != nullptr; tile = tile->next) {
        static_cast<Texture*>(tile)->createDeviceTexture();
    }
}

void Texture::uploadImage()
{
    if (fileName.empty() && !pSavedSourceData) {
        return;
    }
    if (fileName.empty()) {
        copyImageData(getSavedSourceData(), nullptr, nullptr);
    }
}

void Texture::copyImageData(const MemoryImageFile* image, const PixelRect* sourceRect, const PixelPoint* destPoint)
{
    ensureLoaded();
    PixelRect rect{0, 0, image->height, image->width};
    if (sourceRect != nullptr) {
        VYR_CHECK(scaleFactor == 1);
        rect = *sourceRect;
    }
    if (rect.width() <= 0 || rect.height() <= 0) {
        return;
    }
    const PixelPoint point = destPoint != nullptr ? *destPoint : PixelPoint{};
    // The source rectangle must also lie inside the image, or the copy would read past its pixels.
    VYR_CHECK(rect.left >= 0 && rect.top >= 0 && rect.right <= image->width && rect.bottom <= image->height);
    VYR_CHECK(point.x >= 0 && point.y >= 0 && point.x + rect.width() <= realWidth &&
              point.y + rect.height() <= realHeight);
    const uint32_t* first = image->getPixels() + static_cast<size_t>(rect.top) * image->width + rect.left;
    dxTexture->update(point.x, point.y, rect.width(), rect.height(), first, image->width);
}

MemoryImageFile* Texture::getSavedSourceData()
{
    VYR_CHECK(pSavedSourceData != nullptr);
    pSavedSourceData->unpurge();
    return pSavedSourceData.get();
}

void Texture::releaseDeviceTexture()
{
    if (dxTexture) {
        textureBytes -= static_cast<int64_t>(realWidth) * realHeight * 4;
        dxTexture.reset();
    }
}

void Texture::onVYRmodeChange(int32_t previousMode, int32_t newMode)
{
    if (previousMode == Vyr::MODE_PAUSED && newMode == Vyr::MODE_FROZEN) {
        releaseDeviceTexture();
    }
}

void Texture::purge()
{
    if (lastUsedFrame < vyr->frameCounter - 1 && dxTexture) {
        releaseDeviceTexture();
    }
}
