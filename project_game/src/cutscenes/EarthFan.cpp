/*
 * Animates three stacked pictures from one sheet and a planet frame: spin picks the fan's picture
 * from a running phase, and follow copies the planet's position to the other two.
 */
#include "cutscenes/EarthFan.h"

#include <algorithm>

#include "base/EffectSupport.h"
#include "cutscenes/CutsceneActor.h"
#include "media/Texture.h"

namespace {
constexpr float kTurnsPerSpeed = 8;
constexpr float kLargestTurn = 0.5f;
}  // namespace

EarthFan::EarthFan(VyrBase* layer, float x, float y) : sheet(findSheet(u"fan"))
{
    planet = new CutsceneActor;
    planet->setSkin(findFrame(u"planets:3"));
    planet->setPosition(x, y, 0);
    layer->addChild(planet);
    fan = new Renderable;
    fan->setSkin(sheet->skins.front());
    layer->addChild(fan);
    overlay = new Renderable;
    overlay->setSkin(sheet->skins.back());
    layer->addChild(overlay);
    follow();
}

void EarthFan::spin(double now, double dt)
{
    speed.tick(now, dt);
    opacity.tick(now, dt);
    // At 0.02 s a frame the factor is 0.16; from 0.0625 s on it stays at 0.5, so a long frame
    // can't make the fan jump.
    phase = wrapPhase(phase + std::min(kTurnsPerSpeed * static_cast<float>(dt), kLargestTurn) * speed.value);
    const int32_t last = sheetFrameCount(sheet) - 1;
    // The sheet's last picture is the overlay. With nine pictures, phase 0.5 gives frame 4, and a
    // phase below 1 stops short of the overlay.
    const int32_t frame = std::min(static_cast<int32_t>(phase * static_cast<float>(last)), last);
    fan->setSkin(sheet->skins[static_cast<size_t>(frame)]);
    overlay->color = withAlpha(overlay->color, static_cast<int32_t>(255 * opacity.value));
}

void EarthFan::follow()
{
    fan->setPosition(planet->position);
    overlay->setPosition(fan->position);
}
