/*
 * Builds a boss out of separate cube enemies and moves them with a frame of five layers.
 * local_construct makes the cube holder and samples each layer's picture to place the cubes; after
 * that, tick breathes the body, poses the layers and writes each cube's anchor from its layer. The
 * children of cubeHolder decide the boss's life: once there are none, the server releases what it
 * carries and deletes it. cubeLayers ties the two halves together, since a cube's layerIndex looks
 * up the layer it was laid out on.
 */
#include "enemies/BossIce.h"

#include <algorithm>
#include <cmath>

#include "base/EffectSupport.h"
#include "base/FieldReplication.h"
#include "base/ObjectRegistration.h"
#include "base/ReplicatedArguments.h"
#include "base/ReplicatedCall.h"
#include "core/ChildIterator.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/Vyr.h"
#include "effects/SpriteQuad.h"
#include "enemies/BossIceCube.h"
#include "enemies/EnemyLook.h"
#include "media/MemoryImageFile.h"
#include "media/PixelFactor.h"
#include "media/Quad.h"
#include "media/Texture.h"
#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/EnemyCalls.h"
#include "objects/Navigator.h"

VYR_REGISTER(BossIce, Enemy);
GAME_REGISTER_OWN_CALL(RPCBossIceConstruct, BossIce, RPCEnemyConstruct);

namespace {

// Carried food: the kinds of the drop table and how many of each.
constexpr int32_t kIceFood[][2] = {{8, 1}, {9, 1}, {10, 1}, {15, 5}, {16, 10}};
constexpr int32_t kIceDetailedSegments = 16;
constexpr int32_t kIcePlainSegments = 8;
constexpr int32_t kIceLeftMiddle = 4;
constexpr float kIceLayerScale = 10;
constexpr int32_t kIceDebugDrawing = 0x100;
// A cycle every 4 s bobbing the body by 16 units; the wings bend from -π/4 to 5π/16.
constexpr float kIceBreathRate = 0.25f;
constexpr float kIceBob = 16;
constexpr float kIceWingSwing = 9 * kPi / 16;
constexpr float kIceSideTilt = 0.125f;
// Pixels of an alpha up to this give no cube; from there to 255 the cube grows from 0.35 to 1.
constexpr int32_t kIceLeastAlpha = 64;
constexpr float kIceLeastSize = 0.35f;

}  // namespace

BossIce::BossIce()
{
    countsForStatistics = false;
    dropChance[CARRIED_POWERUP] = 1.0f;
    dropCount[CARRIED_POWERUP] = 1;
    // Each kind is certain to drop, which makes 1 + 1 + 1 + 5 + 10 = 18 pieces of food beside the
    // power-up.
    for (const auto& [kind, count] : kIceFood) {
        dropChance[size_t(kind)] = 1.0f;
        dropCount[size_t(kind)] = count;
    }
    // The layers' pictures are drawn at a tenth of the boss's size (per texel of the data set).
    const float s = kIceLayerScale * float(pixelFactor());
    bodyLayer.setSkin(findFrame(u"bossIceLUT:0"));
    sideLayers[0].setSkin(findFrame(u"bossIceLUT:1"));
    sideLayers[1].setSkin(findFrame(u"bossIceLUT:2"));
    const auto* wingFrame = static_cast<const Quad*>(findFrame(u"bossIceLUT:3"));
    for (size_t i = 0; i < wings.size(); ++i) {
        auto* wing = new SpriteQuad;
        wing->segments = graphicsDetail() > 0 ? kIceDetailedSegments : kIcePlainSegments;
        wing->copyTextureFrom(*wingFrame);
        wing->allocateStrip();
        wing->setAnchor(kIceLeftMiddle);
        wings[i] = wing;
        wingLayers[i].setSkin(wing);
        // The wing quads are made here with new, so their layers own them; the frames of the body
        // and the side layers come from findFrame and are not marked as owned.
        wingLayers[i].bOwnsSkin = true;
        // Both wings use the same picture, and the negative x scale mirrors the second one.
        wingLayers[i].setScale(V3(i == 0 ? s : -s, s, 1));
    }
    for (Renderable* layer : {&bodyLayer, &sideLayers[0], &sideLayers[1]}) {
        layer->setScale(V3(s, s, 1));
    }
    // A cube keeps its position in this array as layerIndex, so the order has to be the same on
    // all peers and stay fixed once the cubes are laid out.
    cubeLayers = {&wingLayers[0], &wingLayers[1], &sideLayers[0], &sideLayers[1], &bodyLayer};
}

BossIce::~BossIce() = default;

void BossIce::local_construct()
{
    Enemy::local_construct();
    // The holder has to exist before layOutCubes runs, because the cubes are added as its
    // children.
    cubeHolder.set(addRegistered(this, new VyrBase, [](VyrBase&) {}));
    setHealth(bodyHealth, -1);
    navigator->setOrientation(Navigator::ORIENT_TILT_QUARTER);
    phase = THEROLE->random.getF(1.0f);
    layOutCubes();
}

void BossIce::layOutCubes()
{
    for (int32_t i = 0; i < kLayers; ++i) {
        layOutLayer(i);
    }
}

void BossIce::layOutLayer(int32_t index)
{
    const auto* skin = static_cast<const Quad*>(cubeLayers[size_t(index)]->pSkin);
    const MemoryImageFile* image = skin->pTexture->getSavedSourceData();
    // The doubled-resolution data draws each picture at hq texels per logical pixel; walking the
    // logical grid and sampling every hq-th texel gives every peer the same cubes whatever its data.
    const int32_t hq = pixelFactor();
    const int32_t x0 = skin->sourceLeft / hq;
    const int32_t y0 = skin->sourceTop / hq;
    // Limiting the region to the image's size keeps the sampling below inside the pixel data.
    const int32_t x1 = std::min(skin->sourceRight, image->width) / hq;
    const int32_t y1 = std::min(skin->sourceBottom, image->height) / hq;
    const float w = skin->width;
    const float h = skin->height;
    for (int32_t y = y0; y < y1; ++y) {
        // Takes every second pixel in a checkerboard, those whose x + y is odd. With x0 = 0, row 0
        // starts at x = 1 and row 1 at x = 0.
        for (int32_t x = x0 + (y + x0 + 1) % 2; x < x1; x += 2) {
            const int32_t alpha = int32_t(image->pixel(x * hq, y * hq) >> 24);
            if (alpha <= kIceLeastAlpha) {
                continue;
            }
            // u and v run from 0 up to just under 1 across the picture and are turned into layer
            // coordinates around its centre: u = 0.5 lands on x = 0. The y axis is flipped because
            // picture rows count downwards.
            const float u = float(x - x0) / float(x1 - x0);
            const float v = float(y - y0) / float(y1 - y0);
            // 191 is 255 - 64, the span of alphas that give a cube. An alpha of 160 gives 0.35 +
            // 0.65 * 96 / 191, about 0.68.
            const float size =
                kIceLeastSize + (1 - kIceLeastSize) * std::clamp(float(alpha - kIceLeastAlpha) / 191.0f, 0.0f, 1.0f);
            addRegistered(cubeHolder.get(), new BossIceCube,
                          [&](BossIceCube& cube) { cube.construct(index, -w / 2 + u * w, h / 2 - v * h, size); });
        }
    }
}

void BossIce::netReplicate(Packet& packet)
{
    Enemy::netReplicate(packet);
    carryLink(packet, cubeHolder, &VyrBase::classRecord);
    ReplicatedArguments::carryHalf(packet, phase);
    // Only a peer that has just read a complete packet goes on to check the holder it received; a
    // writer sends its own, and after a failed read there is nothing to check.
    if (packet.bWriting || packet.failed()) {
        return;
    }
    requirePlainNode(packet, cubeHolder.get());
}

void BossIce::onXformChanged()
{
    GameObject::onXformChanged();
    // The layers are members and not children of the boss, so its matrix is handed to them here.
    // The cubes' anchors depend on it.
    for (Renderable* layer : cubeLayers) {
        layer->setParentMatrix(xform);
    }
}

void BossIce::tick(double time, double dt)
{
    const float c = breatheOnNavigator(*this, phase, kIceBreathRate, kIceBob, baseScale, time, dt);
    {
        ServerOnlyScope scope;
        VyrBase* holder = cubeHolder.get();
        // A missing holder does not count as an empty one. Cubes that have fallen but are still
        // children keep the boss in the game here, although onCubeFallen no longer counts them, so
        // the win can be logged before the boss leaves.
        if (!scope.skip && holder && !holder->firstChild) {
            releaseCarried();
            bPendingDelete = true;
        }
    }
    animateLayers(c);
    Enemy::tick(time, dt);
}

// A cube has to be marked as fallen before it calls this, or it would count itself as still
// standing and the win would not be logged.
void BossIce::onCubeFallen() const
{
    const VyrBase* holder = cubeHolder.get();
    for (const BasicLink* child = holder ? holder->firstChild : nullptr; child; child = child->next) {
        const auto* cube = dynamic_cast<const BossIceCube*>(static_cast<const VyrBase*>(child));
        if (cube && !cube->fallen) {
            return;
        }
    }
    logBossBeaten();
}

void BossIce::animateLayers(float c)
{
    // At c = 0 the bend is 9π/32 - π/4 = π/32, so the flap swings around a slightly raised middle
    // and not around 0.
    const float b = (0.5f + 0.5f * c) * kIceWingSwing - kPi / 4;
    for (SpriteQuad* wing : wings) {
        wing->setBend(b);
    }
    // The side layers tilt by an eighth of the wings' bend in opposite directions: at 5π/16 that
    // is 5π/128 each way.
    sideLayers[0].rotation.z = b * kIceSideTilt;
    sideLayers[1].rotation.z = -b * kIceSideTilt;
    for (Renderable& side : sideLayers) {
        // A changed rotation reaches the layer's matrix only through this call, and local2world
        // below needs the new matrix for the cubes on the side layers.
        side.onXformChanged();
    }
    VyrBase* holder = cubeHolder.get();
    if (!holder) {
        return;
    }
    for (ChildIterator it(holder); !it.bDone; it.next()) {
        if (auto* cube = dynamic_cast<BossIceCube*>(static_cast<VyrBase*>(it.current))) {
            cube->anchor = cubeLayers[size_t(cube->layerIndex)]->local2world(V3(cube->layerX, cube->layerY, 0));
        }
    }
}

void BossIce::render()
{
    // Without this flag the layers are never drawn, and the cubes alone show the boss's shape.
    if (vyr->hasEngineFlag(kIceDebugDrawing)) {
        for (Renderable* layer : cubeLayers) {
            layer->render();
        }
    }
    Enemy::render();
}
