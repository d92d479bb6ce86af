#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/ResourceManager.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "media/Quad.h"
#include "media/Texture.h"

// A sheet of `frames` square frames side by side, registered in the running engine's resource directory as the
// loader registers sheets: the sheet under its name and each frame as "name:index".
inline std::unique_ptr<Texture> registerTestSheet(const std::u16string& name, int32_t frames, int32_t side,
                                                  uint32_t textureFlags)
{
    auto texture = std::make_unique<Texture>(side * frames, side, textureFlags);
    static_cast<Quad*>(texture->skins[0])->setTextureRect(0, 0, side, side);
    for (int32_t k = 1; k < frames; ++k) {
        auto* quad = new Quad();
        quad->pTexture = texture.get();
        quad->setTextureRect(side * k, 0, side, side * (k + 1));
        texture->skins.push_back(quad);
    }
    ResourceManager& resources = *vyr->pResourceManager;
    resources.addResource(texture.get(), name);
    for (size_t k = 0; k < texture->skins.size(); ++k) {
        resources.addResource(texture->skins[k], formatString(u"%s:%d", name, static_cast<int32_t>(k)));
    }
    return texture;
}
