#pragma once
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "media/Language.h"
#include "core/TextUtils.h"
#include "gfx/GfxTestScene.h"
#include "gfx/RenderTestEngine.h"
#include "media/FileManager.h"
#include "media/FontQuad.h"
#include "media/MemoryImageFile.h"
#include "media/Quad.h"
#include "media/Texture.h"
#include "platform/font/SystemFont.h"

// The code page and composite setting of each test language (the other languages repeat the first).
enum TestLanguage { WESTERN = 0, CENTRAL = 1, CYRILLIC = 2, GREEK = 3, UNKNOWN = 4, WESTERN_PLAIN = 5, KOREAN = 6 };

// A language store that holds only the two texts the fonts read.
inline Language* makeFontLanguage()
{
    static const TextKey keys[] = {{0, u"NULL"}, {3, u"LANGUAGECODEPAGE"}, {5, u"LANGUAGECOMPOSITECHARS"}};
    static const std::array<std::array<TextRow, 3>, 7> rows = {{
        {{{0, u""}, {3, u"1252"}, {5, u"Yes"}}},
        {{{0, u""}, {3, u"1250"}, {5, u"Yes"}}},
        {{{0, u""}, {3, u"1251"}, {5, u"No"}}},
        {{{0, u""}, {3, u"1253"}, {5, u"No"}}},
        {{{0, u""}, {3, u"9999"}, {5, u"No"}}},
        {{{0, u""}, {3, u"1252"}, {5, u"No"}}},
        {{{0, u""}, {3, u"Korean"}, {5, u"No"}}},
    }};
    TextCatalogue catalogue;
    catalogue.keys = keys;
    for (int32_t i = 0; i < LANGUAGE_COUNT; ++i) {
        catalogue.languages[i] = rows[static_cast<size_t>(i < 7 ? i : 0)];
    }
    return new Language(catalogue);
}

// An engine with graphics (on the null device, or windowed on OpenGL), the test languages and font pages
// written into the working folder: frames of glyphs rendered with the system font, white with the glyph's
// coverage as alpha, in a page image with its sheet.
class FontFixture : public RenderTestEngine {
protected:
    static constexpr int32_t kCell = 12;

    void SetUp() override
    {
        EngineFixture::SetUp();
        startGraphics(windowed());
        vyr->hq2x = 1;
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.path);
        vyr->pFileManager->bUseWad = false;
        vyr->pLanguage = makeFontLanguage();
        systemFont = SystemFont::open(u"DejaVu Sans", kCell);
        ASSERT_TRUE(systemFont);
        font = new FontQuad();
    }

    void deleteBeforeGraphics() override
    {
        delete font;
        pages.clear();
        delete vyr->pLanguage;
        vyr->pLanguage = nullptr;
        std::filesystem::current_path(previous);
    }

    virtual bool windowed() const { return false; }

    void useLanguage(TestLanguage language) { vyr->pLanguage->currentLanguage = language; }

    // The glyph frame of one character: as wide as its advance (at least 1), one cell high.
    std::unique_ptr<MemoryImageFile> glyph(char16_t c) const
    {
        const std::u16string text(1, c);
        const int32_t w = std::max(1, systemFont->textExtent(text).width);
        const std::vector<uint32_t> pixels = systemFont->renderLine(text, w, kCell, 0);
        auto image = std::make_unique<MemoryImageFile>(w, kCell);
        for (int32_t y = 0; y < kCell; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                image->pixel(x, y) = 0x00FFFFFFu | (pixels[static_cast<size_t>(y * w + x)] & 0xFFu) << 24;
            }
        }
        return image;
    }

    // Writes a page of the characters' glyphs, in rows of at most 256 pixels, and loads it as a texture.
    Texture* page(const std::string& name, const std::u16string& characters)
    {
        std::vector<std::unique_ptr<MemoryImageFile>> frames;
        for (char16_t c : characters) {
            frames.push_back(glyph(c));
        }
        std::string ini;
        int32_t x = 0;
        int32_t y = 0;
        std::vector<PixelPoint> places;
        for (size_t i = 0; i < frames.size(); ++i) {
            if (x + frames[i]->width > 256) {
                x = 0;
                y += kCell;
            }
            places.push_back({x, y});
            ini += "[Skin " + std::to_string(i) + "]\nleft=" + std::to_string(x) + "\ntop=" + std::to_string(y) +
                   "\nwidth=" + std::to_string(frames[i]->width) + "\nheight=" + std::to_string(kCell) + "\n";
            x += frames[i]->width;
        }
        MemoryImageFile image(256, y + kCell);
        image.clear(nullptr, false);
        for (size_t i = 0; i < frames.size(); ++i) {
            image.blit(frames[i].get(), nullptr, &places[i]);
        }
        EXPECT_TRUE(image.saveTGA(utf8ToWide(name)));
        std::ofstream(name + ".ini") << ini;
        pages.push_back(std::make_unique<Texture>(0x8, utf8ToWide(name)));
        return pages.back().get();
    }

    // The 256 characters of a code page's symbol indices (the undrawable controls drawn as they come).
    static std::u16string codePageCharacters(const std::vector<uint16_t>& table, size_t first = 0, size_t count = 256)
    {
        std::u16string text;
        for (size_t i = first; i < first + count; ++i) {
            text += static_cast<char16_t>(table[i]);
        }
        return text;
    }

    Quad* frame(const Texture* texture, size_t index) const { return static_cast<Quad*>(texture->skins[index]); }

    std::filesystem::path previous;
    std::unique_ptr<SystemFont> systemFont;
    std::vector<std::unique_ptr<Texture>> pages;
    FontQuad* font = nullptr;
};
