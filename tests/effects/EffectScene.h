#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gfx/RenderTestEngine.h"
#include "core/RandomSeed.h"
#include "core/ResourceManager.h"
#include "media/MemoryImageFile.h"
#include "media/Quad.h"
#include "media/Texture.h"

// An engine with graphics (the null device, or with `windowed` a hidden OpenGL window) and the sheets the
// effects look up, declared as the loader declares them: the sheet under its name and each frame as
// "name:index". Every frame of a test sheet is a 4 x 4 square of one colour; frame k of a sheet of n
// frames has the colour `frameColour(k)`.
class EffectScene : public RenderTestEngine {
protected:
    static constexpr uint32_t frameColour(int32_t k) { return 0xFF000000u | static_cast<uint32_t>(0x20 + 0x30 * k) << 8 | 0xFFu; }

    void startScene(bool windowed)
    {
        EngineFixture::SetUp();
        startGraphics(windowed);
        vyr->hq2x = 1;
        randomSeed = 1;
        for (const char16_t* name : {u"debrisNut", u"debrisScrew", u"debrisPanel", u"debrisGlass", u"debrisGlass2",
                                     u"debrisEggshell", u"debrisStone", u"smoke", u"explosion", u"airBubble", u"feather"}) {
            declareSheet(name, 4);
        }
        for (const char16_t* name : {u"debrisCrystal", u"glint", u"particleVent", u"ringC", u"flareBig", u"hud"}) {
            declareSheet(name, 1);
        }
        declareSheet(u"flareSmall", 3);
        declareSheet(u"spark", 2);
    }

    void deleteBeforeGraphics() override
    {
        scene.reset();
        sheets.clear();
    }

    Texture* declareSheet(const std::u16string& name, int32_t frames)
    {
        constexpr int32_t kSide = 4;
        auto texture = std::make_unique<Texture>(kSide * frames, kSide, 0x8);
        MemoryImageFile* image = texture->getSavedSourceData();
        for (int32_t y = 0; y < kSide; ++y) {
            for (int32_t x = 0; x < kSide * frames; ++x) {
                image->pixel(x, y) = frameColour(x / kSide);
            }
        }
        static_cast<Quad*>(texture->skins[0])->setTextureRect(0, 0, kSide, kSide);
        for (int32_t k = 1; k < frames; ++k) {
            auto* quad = new Quad();
            quad->pTexture = texture.get();
            quad->setTextureRect(kSide * k, 0, kSide, kSide * (k + 1));
            texture->skins.push_back(quad);
        }
        ResourceManager& resources = *vyr->pResourceManager;
        resources.addResource(texture.get(), name);
        for (size_t k = 0; k < texture->skins.size(); ++k) {
            resources.addResource(texture->skins[k], formatString(u"%s:%d", name, static_cast<int32_t>(k)));
        }
        sheets.push_back(std::move(texture));
        return sheets.back().get();
    }

    // Drawn through the default camera of an 800 x 480 window: world (x, y) is pixel (400 + x, 240 - y).
    // Channels may differ by a step or two where the rasteriser rounds.
    void expectPixel(const std::vector<uint32_t>& pixels, float x, float y, uint32_t colour)
    {
        const uint32_t got = pixel(pixels, 400 + static_cast<int>(x), 240 - static_cast<int>(y));
        bool near = true;
        for (int shift = 0; shift < 32; shift += 8) {
            near = near && std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF)) <= 2;
        }
        EXPECT_TRUE(near) << std::hex << got << " at " << std::dec << x << "," << y;
    }

    // Ticks the scene by fixed steps of 1/64 s until `done` holds or `limit` steps have run; the steps taken.
    template <class Done>
    int32_t runUntil(Done done, int32_t limit = 2000)
    {
        for (int32_t i = 0; i < limit; ++i) {
            if (done()) {
                return i;
            }
            step();
        }
        return limit;
    }

    // One tick of the scene, then its drawing (which decides what is visible).
    void step()
    {
        time += kStep;
        scene->tick(time, kStep);
        GfxDevice& device = *graphics->dxDevice;
        device.beginScene();
        camera->tick(0, 0);
        camera->render();
        scene->render();
        device.endScene();
    }

    // The scene's children of a class (direct children only).
    template <class T>
    std::vector<T*> childrenOf(VyrBase* parent) const
    {
        std::vector<T*> found;
        for (BasicLink* c = parent->firstChild; c != nullptr; c = c->next) {
            if (auto* t = dynamic_cast<T*>(c)) {
                found.push_back(t);
            }
        }
        return found;
    }

    static constexpr double kStep = 1.0 / 64;
    double time = 0;
    std::unique_ptr<VyrBase> scene = std::make_unique<VyrBase>();
    std::vector<std::unique_ptr<Texture>> sheets;
};
