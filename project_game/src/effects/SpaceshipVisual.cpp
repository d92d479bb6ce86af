/*
 * Composes a ship from sprite layers, an exhaust and banking flames. Paint calls store colours and
 * sheet pointers, and setBank then picks one frame number and gives every layer its skin from it,
 * so a new paint job shows only after the next setBank. Each tick moves the exhaust and the flames
 * to their places in scene coordinates, while the layers follow through the parent matrix.
 * Replication sends colours and pattern numbers, and netPostReplicate turns the numbers back into
 * sheets.
 */
#include "effects/SpaceshipVisual.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/EffectSupport.h"
#include "base/PlayerPaint.h"
#include "base/SessionWorld.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "media/Texture.h"

VYR_REGISTER_ABSTRACT(SpaceshipVisual, Renderable);

namespace {

// The paint-job sheet of a pattern number (1 = A ...), or none outside 1..count.
Texture* paintjobSheet(const char16_t* part, int32_t pattern, int32_t count)
{
    if (pattern < 1 || pattern > count) {
        return nullptr;
    }
    // Pattern 4 of the wing, for example, asks for the sheet ending in WingD.
    const std::u16string letter(1, static_cast<char16_t>(u'A' + pattern - 1));
    return findSheet(u"spaceshipClassicPaintjob" + std::u16string(part) + letter);
}

} // namespace

SpaceshipVisual::SpaceshipVisual()
{
    for (Renderable& flame : flames) {
        flame.setSkin(findFrame(u"exhaustSpaceship:0"));
    }
    loadClassicSprites();
    // The sheets must be loaded first, because the frame count comes from the plain one. The paint
    // layers stay without a skin here, as no pattern has been chosen yet.
    setBank(0, BANK_PLAY);
}

void SpaceshipVisual::loadClassicSprites()
{
    kind = 1;
    plainSheet = findSheet(u"spaceshipClassicPlain");
    cockpitSheet = findSheet(u"spaceshipClassicCockpit");
    specularSheet = findSheet(u"spaceshipClassicSpecular");
}

void SpaceshipVisual::setPaintColours(const std::array<uint32_t, kColours>& colours)
{
    for (int32_t i = 0; i < kLayers; ++i) {
        layers[static_cast<size_t>(i)].color = colours[static_cast<size_t>(i)];
    }
    const uint32_t flameColour = colours[7];
    for (Renderable& flame : flames) {
        // Only the ship's own flames get half the alpha, 255 becoming 127; the exhaust below
        // receives the colour unchanged.
        flame.color = withAlpha(flameColour, static_cast<int32_t>(flameColour >> 24) / 2);
    }
    exhaust.setColors(flameColour, colours[8]);
}

void SpaceshipVisual::setExhaustMode(float power)
{
    if (kind == 1) {
        exhaust.setThrust(32.0f, power);
    }
}

void SpaceshipVisual::setPaintjob(int32_t fuselage, int32_t pods, int32_t wing)
{
    patterns = {fuselage, pods, wing};
    fuselageSheet = paintjobSheet(u"Fuselage", fuselage, 4);
    podsSheet = paintjobSheet(u"Pods", pods, 3);
    wingSheet = paintjobSheet(u"Wing", wing, 4);
}

void SpaceshipVisual::setPaint(const PlayerPaint& paint)
{
    const auto& p = paint.words;
    // The record mixes colours and patterns, so its words are reordered here: the two specular
    // colours come from words 10 and 11, the flame and exhaust colours from 8 and 9, and the
    // patterns from 2, 4 and 6.
    setPaintColours({p[0], p[1], p[3], p[5], p[7], p[10], p[11], p[8], p[9]});
    setPaintjob(static_cast<int32_t>(p[2]), static_cast<int32_t>(p[4]), static_cast<int32_t>(p[6]));
}

std::array<Texture*, SpaceshipVisual::kLayers> SpaceshipVisual::layerSheets() const
{
    // The order must match the Layer enum, since setBank pairs sheets and layers by index. Both
    // specular layers share one sheet and differ by colour.
    return {plainSheet, cockpitSheet, fuselageSheet, podsSheet, wingSheet, specularSheet, specularSheet};
}

void SpaceshipVisual::setBank(float newBank, int32_t mode)
{
    bank = std::clamp(newBank, -1.0f, 1.0f);
    const int32_t frames = sheetFrameCount(plainSheet);
    // Facing is 0 at rotation 0 and 1 at half a turn, so the rotation must be up to date before
    // this call.
    const float facing = (1 - std::cos(rotation.z)) / 2;
    float f = 0;
    if (mode == BANK_PLAY) {
        // Facing selects a half of the sheet and the bank moves within it. At rotation 0 with 32
        // frames, banks of -1, 0 and 1 give frames 0, 8 and 16; at half a turn they give 16, 24
        // and 32, the last clamped to 31.
        f = 0.25f + 0.5f * facing + 0.25f * bank;
    } else if (mode == BANK_CUSTOMIZE) {
        f = (bank + 1) / 2;
    } else if (mode == BANK_FACING) {
        f = facing;
    }
    int32_t frame = static_cast<int32_t>(f * static_cast<float>(frames));
    // Taken from the whole frame number, so the flames step along with the picture, and before the
    // clamp, so that it can reach 1. Frame 8 of 32 gives -0.5.
    effectiveBank = std::clamp(2 * static_cast<float>(frame) / static_cast<float>(std::max(frames, 1)) - 1, -1.0f, 1.0f);
    frame = std::clamp(frame, 0, std::max(frames - 1, 0));
    const std::array<Texture*, kLayers> sheets = layerSheets();
    for (size_t i = 0; i < layers.size(); ++i) {
        Texture* sheet = sheets[i];
        // A sheet that is absent or has fewer frames than the plain one leaves its layer empty
        // instead of reading past its skins.
        const bool hasFrame = sheet != nullptr && frame < sheetFrameCount(sheet);
        layers[i].setSkin(hasFrame ? sheet->skins[static_cast<size_t>(frame)] : nullptr);
    }
}

bool SpaceshipVisual::showsFlames() const
{
    return kind == 1 && graphicsDetail() >= 1;
}

bool SpaceshipVisual::drawsFlames() const
{
    const SessionWorld* world = SessionWorld::current();
    // Water stops only the drawing; tick goes on placing the flames by showsFlames.
    return showsFlames() && !(world && world->backgroundLayer() == SessionWorld::kWaterLayer);
}

void SpaceshipVisual::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    exhaust.position = local2world(V3(-14, 0, 0));
    exhaust.rotation.z = rotation.z;
    // Position and rotation are written directly, so the transform is recomputed by hand, before
    // the tick in which restarted puffs read them.
    exhaust.onXformChanged();
    exhaust.tick(time, dt);
    if (!showsFlames()) {
        return;
    }
    const float t = (effectiveBank + 1) / 2;
    // As t goes from 0 to 1 the first flame turns from 126 to about 3 degrees and the second from
    // about -6 to -130, on an ellipse centred 25 behind the ship with half-axes 8 and 28. At t =
    // 0.5 they sit near (-21.5, 25) and (-22, -26).
    const float angles[2] = {(0.4f - 1.37f * t) * kPi / 2 + kPi / 2, (0.93f - 1.37f * t) * kPi / 2 - kPi / 2};
    for (size_t i = 0; i < flames.size(); ++i) {
        Renderable& flame = flames[i];
        flame.position = local2world(V3(8 * std::cos(angles[i]) - 25, 28 * std::sin(angles[i]), 0));
        flame.rotation.z = rotation.z;
        // The flames widen with the amount of bank and vanish in level flight, where the x scale
        // is 0.
        flame.setScale(V3(std::fabs(bank), 0.1f, 1.0f));
    }
}

void SpaceshipVisual::render()
{
    if (bHidden) {
        return;
    }
    exhaust.render();
    if (drawsFlames()) {
        for (Renderable& flame : flames) {
            flame.render();
        }
    }
    // Drawing order differs from the enum: the first specular lies beneath the paint layers and
    // the second on top of everything.
    for (Layer layer : {LAYER_PLAIN, LAYER_COCKPIT, LAYER_SPECULAR, LAYER_FUSELAGE, LAYER_PODS, LAYER_WING, LAYER_SPECULAR2}) {
        layers[static_cast<size_t>(layer)].render();
    }
}

void SpaceshipVisual::onXformChanged()
{
    Renderable::onXformChanged();
    // The exhaust and the flames are left out because tick gives them scene positions; parenting
    // them as well would apply the ship's transform twice.
    for (Renderable& layer : layers) {
        layer.setParentMatrix(xform);
    }
}

void SpaceshipVisual::netReplicate(Packet& packet)
{
    Renderable::netReplicate(packet);
    for (Renderable& layer : layers) {
        packet.doRaw32(layer.color);
    }
    for (Renderable& flame : flames) {
        // The flames' colour is sent with its alpha already halved, so a reader must not pass it
        // through setPaintColours again.
        packet.doRaw32(flame.color);
    }
    for (int32_t& pattern : patterns) {
        packet.doPackedInt(pattern);
    }
    exhaust.netReplicate(packet);
}

void SpaceshipVisual::netPostReplicate()
{
    // This only looks up the sheets; the layers take their skins from them at the next setBank.
    setPaintjob(patterns[0], patterns[1], patterns[2]);
    // The exhaust's puffs take their colour from its flames, which arrived as they are.
    exhaust.setColors(exhaust.flameA.color, exhaust.flameB.color);
}
