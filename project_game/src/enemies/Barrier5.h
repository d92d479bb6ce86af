#pragma once
#include <cstdint>

#include "enemies/BarrierBase.h"
#include "media/Renderable.h"

class Texture;

// A bar barrier, drawn straight or bent, with a row of damage LEDs on it that counts its stages in green,
// yellow and red; one stage per frame of the LED sheet.
class Barrier5 : public BarrierBase {
    VYR_CLASS(Barrier5)
public:
    // The bar's frame of the "barrier5" sheet, its base health and points, and its LEDs' scale.
    Barrier5(int32_t frame, int32_t health, int32_t worth, float ledSize);

    void render() override;
    void updateStageLook() override;

    Skin* bodySkin = nullptr;
    // Of the LED sprite relative to the bar.
    float ledScale = 1.0f;
    Texture* ledSheet = nullptr;
    Renderable ledSprite;

protected:
    Skin* stageFrame() const override { return bodySkin; }
    void placeParts(float heading) override;
    void deathBurst(const V3& at, float s) override;

private:
    int32_t ledStage = -1;
};
