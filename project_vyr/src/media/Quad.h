#pragma once
#include <cstdint>

#include "media/Skin.h"

class Texture;

// One textured rectangle of four vertices drawn as a triangle strip: a frame of a texture sheet or a glyph.
class Quad : public Skin {
    VYR_CLASS(Quad)
public:
    Quad();

    // Stores the size and rewrites the four vertices, then uploads them.
    void setSize(float w, float h);
    // The source rectangle in texture pixels (left, top, bottom, right) and the texture coordinates from it.
    void setTextureRect(int32_t left, int32_t top, int32_t bottom, int32_t right);
    // The reference's texture and source rectangle (a frame of a sheet drawn by another skin).
    void copyTextureFrom(const Quad& reference);
    // The size of the texture rectangle in logical pixels; needs a texture.
    virtual void updateSizeFromTexture();
    void draw(Renderable* renderable) override;

    bool pixelMapped = false;
    float pixelOffsetX = 0;
    float pixelOffsetY = 0;
    Texture* pTexture = nullptr;
    float uvLeft = 0;
    float uvTop = 0;
    float uvRight = 1;
    float uvBottom = 1;
    int32_t sourceLeft = 0;
    int32_t sourceTop = 0;
    int32_t sourceBottom = 0;
    int32_t sourceRight = 0;
};
