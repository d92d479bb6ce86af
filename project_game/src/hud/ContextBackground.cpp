/*
 * Draws the backdrop behind a level, with one look for each kind: space, water, cave, storm or
 * earth. setPlanetLook and the setStarfield functions issue remote calls, while the local_
 * functions change this object directly. tickContents animates the layer of the current kind and
 * renderContents draws it. Both do nothing beyond their base's work, or nothing at all, where
 * presents() is false, because the picture layers are not made there.
 */
#include "hud/ContextBackground.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "appdata/GameIds.h"
#include "appdata/Global.h"
#include "base/GameSounds.h"
#include "base/SessionWorld.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/Packet.h"
#include "core/RandomSeed.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "effects/SparkSprite.h"
#include "effects/StormForegroundLayer.h"
#include "effects/WaterCausticsLayer.h"
#include "hud/ContextBackgroundCalls.h"
#include "media/Camera.h"
#include "media/ImmediateDraw.h"
#include "media/Renderable.h"
#include "media/Sound.h"
#include "media/VyrGraphics.h"
#include "media/VyrInput.h"
#include "net/NetRole.h"
#include "platform/gfx/GfxDevice.h"
#include "waves/PlanetData.h"
#include "widgets/Starfield.h"

VYR_REGISTER(ContextBackground, ContextBlender);

namespace {

// The space pictures of the background unlockables, in order; none switched on gives picture 4.
constexpr int32_t kBackgroundUnlockables = unlockables::kBackground4 + 1;
constexpr int32_t kPlainPicture = 4;
constexpr int32_t STARFIELD_DEFAULT = ContextBackground::kDefaultStyle;
constexpr int32_t kDebugViewKey = 61;
constexpr UColor kDebugFill = 0x800000FF;
constexpr UColor kCaveBlack = 0xFF000000;
constexpr UColor kFlashWhite = 0x00FFFFFF;
// The earth's sparks: green high up, turning red by half of the descent; none in the last fifth.
constexpr UColor kSparkHigh = 0x8080FF80;
constexpr UColor kSparkLow = 0x80800000;
constexpr float kSparklessDescent = 0.8f;

double uniform() { return localRandom() / 65536.0; }

// A tiled backdrop that drifts slowly upwards, as the level's camera mostly climbs or sinks past it.
std::unique_ptr<Starfield> backdropTiles(const char16_t* skin, float drift)
{
    auto tiles = std::make_unique<Starfield>(false);
    tiles->setSkin(FIND_RESOURCE(Skin, skin));
    tiles->speed.setValue(drift);
    return tiles;
}

// The y of the level camera, while a level is loaded.
std::optional<float> levelCameraY()
{
    const SessionWorld* world = SessionWorld::current();
    const Context* level = world ? world->currentLevel : nullptr;
    if (!level || !level->camera) {
        // Callers that get no value leave the backdrop as it last was.
        return std::nullopt;
    }
    return level->camera->position.y;
}

}  // namespace

ContextBackground::ContextBackground()
    : starfield(std::make_unique<Starfield>(false)), direction(std::numbers::pi_v<float> / 2)
{
    // The detail option is read here once for this layer, so a later change neither adds nor
    // removes it; its users test the pointer instead.
    if (presents() && detailed()) {
        hyperspaceLayer = std::make_unique<Starfield>(true);
        // Alpha starts at 0, which keeps the layer invisible until tickContents fills it from the
        // blend.
        hyperspaceLayer->color &= 0x00FFFFFFu;
    }
    // The starfield is made outside this condition because the setters and netPostReplicate use it
    // without a test, also where nothing is drawn.
    if (presents()) {
        waterLayer = backdropTiles(u"waterDepth:0", 6);
        stormLayer = backdropTiles(u"stormSky:0", 14);
        earthLayer = std::make_unique<Renderable>();
        earthLayer->setSkin(FIND_RESOURCE(Skin, u"earthDescent:0"));
    }
}

ContextBackground::~ContextBackground() = default;

int32_t ContextBackground::kindOfPlanet(int32_t planet) { return PlanetData::getBackgroundLayer(planet); }

void ContextBackground::connect(VyrBase* group, const uint8_t* unlockables)
{
    overlayGroup = group;
    // The flags are not copied, so the array must outlive its use here and have an entry for each
    // background unlockable.
    sessionUnlockables = unlockables;
}

void ContextBackground::local_showPlanet(int32_t planet, int32_t style)
{
    local_setStarfieldStyle(style);
    local_setBackgroundLayer(kindOfPlanet(planet));
}

void ContextBackground::setPlanetLook(int32_t planet, int32_t style)
{
    RPCBackgroundSetStyle(this, style).invoke();
    RPCBackgroundSetLayer(this, kindOfPlanet(planet)).invoke();
}

void ContextBackground::setStarfieldSpeed(float newSpeed, bool hyperspace)
{
    RPCBackgroundSetSpeed(this, newSpeed, hyperspace).invoke();
}

void ContextBackground::setStarfieldDirection(float angle) { RPCBackgroundSetDirection(this, angle).invoke(); }

// True without a network role and for a client; a role that is not a client needs no picture.
bool ContextBackground::presents() { return !THEROLE || THEROLE->isClient(); }

bool ContextBackground::detailed() { return global->gameConfiguration.get(GameConfiguration::Option::Detail) > 0; }

void ContextBackground::local_setBackgroundLayer(int32_t newKind)
{
    // Returning here keeps a running overlay from being restarted by a repeated call.
    if (newKind == kind) {
        return;
    }
    kind = newKind;
    // connect() has to come before the layer is chosen: without a group the kind is stored but no
    // overlay is built, and asking for the same kind again returns above.
    if (!overlayGroup) {
        return;
    }
    // The old overlay goes even if the new kind has none, so nothing of the water stays in front
    // of a cave.
    overlayGroup->deleteChildren();
    if (!presents() || !detailed()) {
        return;
    }
    if (kind == KIND_WATER) {
        overlayGroup->addChild(new WaterCausticsLayer());
    } else if (kind == KIND_STORM) {
        overlayGroup->addChild(new StormForegroundLayer());
    }
}

void ContextBackground::local_setStarfieldSpeed(float newSpeed, bool hyperspace)
{
    // The plain field is kept beside the animated one because it is what netReplicate puts in the
    // packet.
    speed = newSpeed;
    // The second argument is the time the change takes; 0 applies it without a glide.
    starfield->speed.setTarget(newSpeed, 0);
    if (hyperspaceLayer) {
        hyperspaceLayer->speed.setTarget(newSpeed, 0);
    }
    hyperspaceBlend.setTarget(hyperspace ? 1.0f : 0.0f, 0);
}

void ContextBackground::local_setStarfieldDirection(float angle)
{
    direction = angle;
    starfield->direction.setTarget(angle, 0);
    if (hyperspaceLayer) {
        hyperspaceLayer->direction.setTarget(angle, 0);
    }
}

void ContextBackground::local_setStarfieldStyle(int32_t _style)
{
    VYR_CHECK(_style == STARFIELD_DEFAULT);
    int32_t picture = kPlainPicture;
    // The first flag that is set wins: flags 0, 1, 1 give picture 1. With no flags connected the
    // plain picture stays.
    for (int32_t i = 0; sessionUnlockables && i < kBackgroundUnlockables; ++i) {
        if (sessionUnlockables[i] != 0) {
            picture = i;
            break;
        }
    }
    starfield->setStyle(picture);
}

void ContextBackground::netReplicate(Packet& packet)
{
    ContextBlender::netReplicate(packet);
    // Speed and direction follow the base's data, and the order is part of the packet's format:
    // both ends must agree on it.
    packet.doFloat16(speed);
    packet.doFloat16(direction);
}

void ContextBackground::netPostReplicate()
{
    // Replication fills the plain fields alone, so the starfield has to be given them afterwards.
    starfield->speed.setTarget(speed, 0);
    starfield->direction.setTarget(direction, 0);
}

void ContextBackground::tickContents(double t, double dt)
{
    ContextBlender::tickContents(t, dt);
    if (!presents()) {
        return;
    }
    // Ticked for each kind, so a fade begun over the stars goes on while another backdrop is
    // shown.
    hyperspaceBlend.tick(t, dt);
    if (kind == KIND_SPACE) {
        starfield->tick(t, dt);
        if (hyperspaceLayer) {
            hyperspaceLayer->tick(t, dt);
            // The blend of 0..1 becomes an alpha of 0..255, 0.5 giving 128, and replaces the top
            // byte while the colour below stays.
            const auto alpha = static_cast<uint32_t>(std::lround(hyperspaceBlend.value * 255));
            hyperspaceLayer->color = (hyperspaceLayer->color & 0x00FFFFFFu) | alpha << 24;
        }
    } else if (kind == KIND_WATER) {
        waterLayer->tick(t, dt);
        if (const std::optional<float> cameraY = levelCameraY()) {
            tickWater(*cameraY);
        }
    } else if (kind == KIND_STORM) {
        stormLayer->tick(t, dt);
        tickStorm(dt);
    } else if (kind == KIND_EARTH) {
        if (const std::optional<float> cameraY = levelCameraY()) {
            tickEarth(t, dt, *cameraY);
        }
    }
}

// 0 at a camera y of 720 and above, 0.5 at 0, and 1 at -720 and below.
float ContextBackground::earthDescent(float cameraY) { return std::clamp((cameraY - 720) / -1440, 0.0f, 1.0f); }

void ContextBackground::tickWater(float cameraY)
{
    // The water darkens from its surface down to 1440 units below it.
    const float depth = std::clamp((cameraY - 240) / -1440, 0.0f, 1.0f);
    // At a camera y of -480 the depth is 0.5, halfway from white to the grey.
    waterLayer->color = lerpColor(0xFFFFFFFF, 0xFF808080, depth);
}

void ContextBackground::placeEarth(float descent)
{
    // The picture slides from top-aligned to bottom-aligned as the camera descends, stretched sideways to the
    // width of the view.
    const auto screenW = static_cast<float>(vyr->pVyrGraphics->virtualWidth);
    const auto screenH = static_cast<float>(vyr->pVyrGraphics->virtualHeight);
    const float h = earthLayer->pSkin->height;
    // These are positions of the picture's centre, with y upwards. For a picture 1200 high in a
    // view of 600, top is -300, which puts its upper edge at 300, the edge of the view; bottom is
    // 300.
    const float top = screenH / 2 - h / 2;
    const float bottom = h / 2 - screenH / 2;
    earthLayer->position = V3(0, top + descent * (bottom - top), 0);
    // The factor is at least 1, so a picture wider than the view is not squeezed.
    earthLayer->scale = V3(std::max(1.0f, screenW / earthLayer->pSkin->width), 1, 1);
    // Position and scale were assigned as plain fields, so the transform must be refreshed by
    // hand.
    earthLayer->onXformChanged();
}

void ContextBackground::tickEarth(double t, double dt, float cameraY)
{
    const float descent = earthDescent(cameraY);
    if (earthLayer) {
        placeEarth(descent);
    }
    // Sparks need the detail option, and a new one waits for its time. Those already flying are
    // still ticked below after the conditions fail.
    if (detailed() && t > nextSpark && descent < kSparklessDescent) {
        const VyrGraphics& graphics = *vyr->pVyrGraphics;
        const auto halfW = static_cast<float>(graphics.virtualWidth / 2);
        const auto halfH = static_cast<float>(graphics.virtualHeight / 2);
        const auto x = static_cast<float>(-halfW + 2 * halfW * uniform());
        const auto y = static_cast<float>(-halfH + 2 * halfH * uniform());
        // This local hides the member `speed`, the replicated starfield speed, which must not
        // change here.
        const auto speed = static_cast<float>(100 + 700 * uniform());
        // The colour reaches its low end at half the descent; a descent of 0.25 gives the middle
        // of the two.
        const UColor colour = lerpColor(kSparkHigh, kSparkLow, std::clamp(descent / 0.5f, 0.0f, 1.0f));
        sparkGroup.addChild(new SparkSprite(V3(x, y, 0), colour, std::numbers::pi_v<float> / 2, speed));
        // The gap to the next spark varies from 0.05 to 0.2 seconds.
        nextSpark = t + 0.05 + 0.15 * uniform();
    }
    sparkGroup.tick(t, dt);
}

void ContextBackground::tickStorm(double dt)
{
    // This clock advances just while the storm is the current kind, so the wait for the next flash
    // pauses under other backdrops.
    flashClock += dt;
    if (flashClock > nextFlash) {
        flashLevel.setValue(1);
        // The flash jumps to full and fades within 0.5 to 1 second.
        flashLevel.setTarget(0, static_cast<float>(0.5 + 0.5 * uniform()));
        // The next one follows 5 to 30 seconds later. The thunder below plays with low detail too,
        // since detail is tested where the flash is drawn.
        nextFlash = flashClock + 5.0 + 25.0 * uniform();
        playSound(FIND_RESOURCE(Sound, u"thunder1"), 1.0f);
    }
    flashLevel.tick(0, dt);
}

void ContextBackground::renderContents()
{
    if (!presents()) {
        return;
    }
    // While debugging is unlocked, holding this key replaces the whole backdrop with a flat
    // colour.
    if (!vyr->bDebugLocked && vyr->pInput->isDown(kDebugViewKey)) {
        fillView(kDebugFill);
        return;
    }
    ContextBlender::renderContents();
    switch (kind) {
    case KIND_SPACE:
        starfield->render();
        if (hyperspaceLayer) {
            hyperspaceLayer->render();
        }
        break;
    case KIND_WATER:
        waterLayer->render();
        break;
    case KIND_CAVE:
        vyr->pVyrGraphics->dxDevice->clear(kCaveBlack);
        // The cave has no layer of its own; clearing to black also wipes what was drawn before, so
        // it must stay ahead of the level's drawing.
        break;
    case KIND_STORM:
        stormLayer->render();
        if (detailed()) {
            renderFlash();
        }
        break;
    case KIND_EARTH:
        earthLayer->render();
        // Drawn after the picture so that the sparks appear in front of it.
        sparkGroup.render();
        break;
    default:
        break;
    }
}

void ContextBackground::renderFlash()
{
    const auto alpha = static_cast<uint32_t>(std::lround(std::clamp(flashLevel.value, 0.0f, 1.0f) * 255));
    // Between flashes the level rests at 0, and the fill of the whole view is skipped.
    if (alpha == 0) {
        return;
    }
    // The white constant has an alpha of 0, so the computed alpha can simply be put in with an OR.
    fillView(kFlashWhite | alpha << 24);
}

void ContextBackground::fillView(UColor colour)
{
    // The colour of the vertices, whatever the objects drawn before left in the texture stages.
    GfxRenderStates& states = vyr->pVyrGraphics->dxDevice->renderStates();
    states.colorOp = GfxTextureOp::Modulate;
    states.alphaOp = GfxTextureOp::Modulate;
    // The rectangle comes from the camera, so the fill covers the view wherever the camera stands.
    const Camera::Rect view = camera->getVisibleRect(0);
    drawFilledRect(view.left, view.top, view.right, view.bottom, colour);
}
