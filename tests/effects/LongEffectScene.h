#pragma once
#include "EffectScene.h"
#include "base/EffectSupport.h"

// The effect scene with the sheets of beams, strips, layers and outlet visuals as well.
class LongEffectScene : public EffectScene {
protected:
    void startLongScene(bool windowed)
    {
        startScene(windowed);
        for (const char16_t* name : {u"warningStrip", u"waterCaustics", u"stormFG", u"warningBeam", u"particleExhaust",
                                     u"crazyBeam", u"lightning", u"plasmaSmooth", u"plasmaNoise", u"bulletUzi",
                                     u"laser"}) {
            declareSheet(name, 1);
        }
        declareSheet(u"energyPull5", 2);
        declareSheet(u"electroBeam1", 4);
        declareSheet(u"eggBreak", 4);
        declareSheet(u"cavePlant", 6);
    }

    // The ship's classic sheets and every paint-job sheet, all of `frames` frames.
    void declareShipSheets(int32_t frames)
    {
        declareSheet(u"exhaustSpaceship", 2);
        for (const char16_t* name : {u"Plain", u"Cockpit", u"Specular", u"PaintjobFuselageA", u"PaintjobFuselageB",
                                     u"PaintjobFuselageC", u"PaintjobFuselageD", u"PaintjobPodsA", u"PaintjobPodsB",
                                     u"PaintjobPodsC", u"PaintjobWingA", u"PaintjobWingB", u"PaintjobWingC",
                                     u"PaintjobWingD"}) {
            declareSheet(u"spaceshipClassic" + std::u16string(name), frames);
        }
    }

    // A sheet of 64 frames whose whole texture is the colour of frame 0, for strips that tile their texture.
    const Quad* solidFrame(const std::u16string& name = u"solid")
    {
        Texture* texture = declareSheet(name, 64);
        MemoryImageFile* image = texture->getSavedSourceData();
        for (int32_t y = 0; y < image->height; ++y) {
            for (int32_t x = 0; x < image->width; ++x) {
                image->pixel(x, y) = frameColour(0);
            }
        }
        return static_cast<const Quad*>(texture->skins[0]);
    }

    const Quad* frame(const char16_t* name) { return static_cast<const Quad*>(findFrame(name)); }
};
