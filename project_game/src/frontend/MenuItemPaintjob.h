#pragma once
#include <string>

#include "frontend/MenuItemColorSwatch.h"

class Texture;

// A swatch of one paint job: a small dark ship with the paint job's pattern over it (a plain ship for none).
class MenuItemPaintjob : public MenuItemColorSwatch {
public:
    // An empty paint texture name stands for no paint job.
    MenuItemPaintjob(bool enabled, uint32_t& target, uint32_t value, const std::u16string& paintTextureName);

    void drawPicture() override;

    Texture* shipTexture;
    Texture* paintTexture = nullptr;
};
