#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestSheets.h"
#include "app/GameGlobal.h"
#include "core/RandomSeed.h"
#include "base/EffectSupport.h"
#include "gfx/RenderTestEngine.h"

// The colour the effect scenes clear to: opaque black.
constexpr uint32_t kClear = 0xFF000000;

// An engine with graphics (the null device, or with `windowed` a hidden OpenGL window) and every sheet the
// effects look up; a scene node that the effects are added to, ticked and drawn by fixed steps.
class EffectScene : public RenderTestEngine {
protected:
    static constexpr uint32_t frameColour(int32_t k) { return TestSheets::colour(k); }

    void startScene(bool windowed)
    {
        EngineFixture::SetUp();
        startGraphics(windowed);
        vyr->hq2x = 1;
        randomSeed = 1;
        sheets.declareAll();
    }

    Texture* declareSheet(const std::u16string& name, int32_t frames) { return sheets.declare(name, frames); }

    void deleteBeforeGraphics() override
    {
        scene.reset();
        sheets.clear();
    }

    void TearDown() override
    {
        global = nullptr;
        game.reset();
        RenderTestEngine::TearDown();
    }

    // The configuration's graphics detail, in a global object made for it.
    void setDetail(int32_t detail)
    {
        if (!game) {
            game = std::make_unique<GameGlobal>();
            global = game.get();
        }
        game->gameConfiguration.set(GameConfiguration::Option::Detail, detail);
    }

    // Drawn through the default camera of an 800 x 480 window: world (x, y) is pixel (400 + x, 240 - y).
    // Channels may differ by a step or two where the rasteriser rounds.
    void expectPixel(const std::vector<uint32_t>& pixels, float x, float y, uint32_t colour)
    {
        const uint32_t got = pixel(pixels, 400 + static_cast<int>(x), 240 - static_cast<int>(y));
        bool near = true;
        for (int shift = 0; shift < 32; shift += 8) {
            const int difference = static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF);
            near = near && difference <= 2 && difference >= -2;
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

    template <class T>
    T* add(T* effect)
    {
        scene->addChild(effect);
        return effect;
    }

    bool sceneEmpty() const { return scene->firstChild == nullptr; }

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
    TestSheets sheets;
    std::unique_ptr<GameGlobal> game;
};
