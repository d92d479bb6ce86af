#pragma once
#include <memory>
#include <string>
#include <vector>

#include "media/MemoryImageFile.h"
#include "media/Texture.h"
#include "../support/TestSheet.h"

// The sheets the effects look up, declared as the loader declares them: the sheet under its name and each
// frame as "name:index". Every frame is a 4 x 4 square of one colour; frame k has the colour `colour(k)`.
// Needs an engine with graphics; the sheets must go before the graphics service.
class TestSheets {
public:
    static constexpr uint32_t colour(int32_t k)
    {
        return 0xFF000000u | static_cast<uint32_t>(0x20 + 0x30 * k) << 8 | 0xFFu;
    }

    Texture* declare(const std::u16string& name, int32_t frames)
    {
        constexpr int32_t kSide = 4;
        auto texture = registerTestSheet(name, frames, kSide, 0x8);
        MemoryImageFile* image = texture->getSavedSourceData();
        for (int32_t y = 0; y < kSide; ++y) {
            for (int32_t x = 0; x < kSide * frames; ++x) {
                image->pixel(x, y) = colour(x / kSide);
            }
        }
        sheets.push_back(std::move(texture));
        return sheets.back().get();
    }

    // Every sheet the effects use.
    void declareAll()
    {
        for (const char16_t* name : {u"debrisNut", u"debrisScrew", u"debrisPanel", u"debrisGlass", u"debrisGlass2",
                                     u"debrisEggshell", u"debrisStone", u"smoke", u"explosion", u"airBubble",
                                     u"feather", u"hud"}) {
            declare(name, 4);
        }
        for (const char16_t* name : {u"debrisCrystal", u"glint", u"particleVent", u"ringC", u"flareBig"}) {
            declare(name, 1);
        }
        declare(u"flareSmall", 3);
        declare(u"spark", 2);
    }

    void clear() { sheets.clear(); }

private:
    std::vector<std::unique_ptr<Texture>> sheets;
};
