/*
 * Runs a session's world: it holds the contexts and object groups, ticks the wave, the camera rail
 * and the level, and keeps the wave, zoom, music and scenery settings. A change meant for the
 * peers goes through a public method that invokes a replicated call, with a local_ method doing
 * the work. The server alone moves deferred enemies and decides that a wave is complete or the
 * game over. A joiner reads the whole state in netReplicate, after which netPostReplicate rebuilds
 * what follows from it. The rail asks back through callbacks set in connectRail, which must run
 * again whenever the level changes.
 */
#include "session/GameController.h"

#include "objects/Enemy.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>
#include <vector>

#include "appdata/Global.h"
#include "base/ClassFactory.h"
#include "base/CollisionCircle.h"
#include "base/GameObject.h"
#include "base/GlobalFunctions.h"
#include "base/ObjectLinkNode.h"
#include "base/ObjectRegistration.h"
#include "base/PlayerInfo.h"
#include "base/PlayerShip.h"
#include "base/RegistrationLabel.h"
#include "base/ReplicatedCall.h"
#include "base/SessionTexts.h"
#include "core/ChildIterator.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/MathConstants.h"
#include "core/Packet.h"
#include "core/RandomSeed.h"
#include "core/RunOptions.h"
#include "core/Vyr.h"
#include "effects/FloatingText.h"
#include "effects/MessageBanner.h"
#include "effects/ShowEffect.h"
#include "media/SoundStream.h"
#include "media/VyrAudio.h"
#include "media/VyrGraphics.h"
#include "media/VyrInput.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "net/VyrBaseCalls.h"
#include "objects/CollectibleGift.h"
#include "objects/CollectiblePowerup.h"
#include "scene/BlenderCamera.h"
#include "scene/ContextBlender.h"
#include "session/ControllerDebugOverlay.h"
#include "session/GameControllerCalls.h"
#include "session/MyRootObject.h"
#include "session/SessionBackground.h"
#include "session/SessionDisplay.h"
#include "waves/PlanetData.h"
#include "waves/Wave.h"
#include "waves/WaveTable.h"

#include "base/DebugDrawing.h"
#include "level/EditorLayer.h"
#include "level/EditorLevel.h"
#include "level/LevelFile.h"
#include "session/CameraRail.h"

VYR_REGISTER(GameController, Context);

// makeGroups adds the groups to the scene in this order and groupNumberOf numbers them by it from
// 1, so moving an entry changes both. The ship group, at index 12, has number 13.
const std::array<GameController::Group GameController::*, GameController::kGroupCount> GameController::kGroups = {
    &GameController::rearParallaxLayer, &GameController::rearLayer,         &GameController::levelObjectGroup,
    &GameController::particleGroup,     &GameController::collectibleGroup,  &GameController::enemyBulletGroup,
    &GameController::formationGroup,    &GameController::enemyGroup,        &GameController::playerBulletGroup,
    &GameController::effectGroup,       &GameController::spareGroup,        &GameController::satelliteGroup,
    &GameController::shipGroup,         &GameController::topEffectGroup,    &GameController::frontLayer,
    &GameController::frontParallaxLayer};

namespace {

// The groups in the order a copy of the controller names them, after the set-aside group: the scene's order with
// the particles and the enemies' bullets exchanged.
const std::array<GameController::Group GameController::*, GameController::kGroupCount> kCopiedGroups = [] {
    auto order = GameController::kGroups;
    // Indices 3 and 5 are the particles and the enemies' bullets in kGroups. They are plain
    // positions, so a change of order there must be followed here, and it changes the layout of a
    // copy.
    std::swap(order[3], order[5]);
    return order;
}();

// How far outside the visible rectangle drops appear.
constexpr float kDropMargin = 50.0f;
// The least height (screen units) of the ships' centres over the bottom edge, the band at the normal zoom: clear of
// the HUD's bottom panels, 40 units high. A higher band would leave enemies that rest low out of a ship's fire.
constexpr float kBottomBand = 50.0f;

// The HUD's opaque corner panels (screen units from the screen's corner; at both sides, where either player's HUD
// may stand): the score panel at the top, the lives panel at the bottom. A ship's centre keeps kShipReach from
// them, so that no ship hides under a panel.
constexpr float kScorePanelWidth = 96.0f;
constexpr float kScorePanelHeight = 64.0f;
constexpr float kLivesPanelWidth = 190.0f;
constexpr float kLivesPanelHeight = 40.0f;
constexpr float kShipReach = 36.0f;
// The outer sides of the corner areas lie this many half-screens from the centre.
constexpr float kBeyondTheScreen = 4.0f;

// Half the screen in pixels, rounded towards zero.
void controllerHalfScreen(float& w2, float& h2)
{
    // The division is done on integers before the conversion: a width of 1365 gives 682, not
    // 682.5. Without graphics both halves are 0, and the rectangles made from them shrink to
    // little more than their fixed margins.
    const VyrGraphics* graphics = vyr->pVyrGraphics;
    w2 = graphics ? float(graphics->virtualWidth / 2) : 0.0f;
    h2 = graphics ? float(graphics->virtualHeight / 2) : 0.0f;
}

// A statistics record as its raw bytes.
void carrySavedStats(Packet& packet, Stats& stats)
{
    // One buffer serves all calls, so its content lasts only until the next one. A failed read
    // leaves the caller's statistics as they were; a good one is loaded and then sanitized, as the
    // bytes may hold anything.
    static ProfileRecord record;
    if (packet.bWriting) {
        stats.store(record, 0);
    }
    packet.doBytes(record.data(), int32_t(Stats::kSize));
    if (!packet.bWriting && !packet.failed()) {
        stats.load(record, 0);
        stats.sanitize();
    }
}


}  // namespace

// Contexts and groups are still null after construction. local_construct makes them for a new
// session, while a joiner's controller gets them from netReplicate.
GameController::GameController() : SessionWorld(this), rail(std::make_unique<CameraRail>(*this))
{
    starfieldDirection.setValue(kPi / 2);
}

// The wave and the set-aside group stand outside the object tree; the role deletes them with the rest of its
// world.
GameController::~GameController()
{
    // The level is deleted by hand, and currentLevel must not go on pointing to it after the
    // controller is gone.
    dropLevel();
    if (NetRole::currentIsClient() && vyr->pAudio) {
        vyr->pAudio->currentMusic = nullptr;
    }
}

void GameController::construct()
{
    RPCGameControllerConstruct(this).invoke();
    // A test run may start the hosted session at any wave.
    if (runOptions().startWave >= 0) {
        // This has to follow the construct call, because local_construct sets the wave from the
        // profile and would overwrite the option's wave.
        setWave(runOptions().startWave);
    }
}

// Sets up a new session from the current profile, or with difficulty 0, nothing unlocked and wave
// 0 without one. The order matters: the wave gives the planet, the planet gives the first zoom,
// and the groups are made before the first state is entered.
void GameController::local_construct()
{
    const ProfileData* profile = global ? &global->profileManager.getCurrentProfile() : nullptr;
    difficulty = profile ? profile->difficulty : 0;
    for (size_t i = 0; i < unlockables::kCount; ++i) {
        unlockables[i] = profile && profile->unlockableSwitch[i] != 0;
        missionUnlockables[i] = unlockables[i];
    }
    // The profile counts planets from 1, waves count from 0: starting planet 1 gives wave 0, and
    // starting planet 3 gives 2 * kWavesPerPlanet.
    setWave(kWavesPerPlanet * (profile ? profile->startingPlanet : 1) - kWavesPerPlanet);
    // Reads the planet that the setWave call above has just derived.
    if (PlanetData::getBackgroundLayer(planet) == PlanetData::kOpenSpace) {
        zoomFactor = 3.0f;
    }
    // The shown zoom takes the value at once, so the session does not open with a zoom movement.
    shownZoom.setValue(zoomFactor);
    makeGroups();
    local_gotoState(STATE_START, 0.0);
}

// Makes the four contexts, the set-aside group and the scene's groups, registering each so that a
// copy of the controller can name it. A session that is not drawn gets a plain background and HUD,
// so later code can still use the contexts as parents.
void GameController::makeGroups()
{
    const bool presented = hasPresentationData();
    backgroundContext = presented ? createRequiredKindOf<ContextBlender>(u"ContextBackground") : new ContextBlender;
    scene = new ContextBlender;
    overlayLayer = new Context;
    hud = presented ? createRequiredKindOf<Context>(u"ContextHud") : new Context;
    // Needs the overlay layer, which it hands to the background, so it comes after that layer is
    // made.
    connectBackground();
    for (Context* context : {backgroundContext.get(), static_cast<Context*>(scene), overlayLayer.get(), hud.get()}) {
        registerNewObject(context);
        addChild(context);
    }
    // Registered but given no parent: what waits in this group stays out of the scene until
    // moveDeferredEnemies brings it in.
    deferredGroup = new VyrBase;
    registerNewObject(deferredGroup);
    connectRail();
    for (Group GameController::*group : kGroups) {
        auto* made = new VyrBase;
        registerNewObject(made);
        scene->addChild(made);
        this->*group = made;
    }
}

bool GameController::holdsPart(const VyrBase& object) const
{
    // The scene's groups are grandchildren and the set-aside group has no parent, so the parent
    // test alone would miss both.
    return object.getParent() == this || &object == deferredGroup.get() || groupNumberOf(object) > 0;
}

// Compares addresses along kGroups and returns the position plus one, which leaves 0 free to mean
// that the object is none of the scene's groups.
int32_t GameController::groupNumberOf(const VyrBase& object) const
{
    const auto found = std::find_if(kGroups.begin(), kGroups.end(),
                                    [&](Group GameController::*group) { return &object == (this->*group).get(); });
    return found == kGroups.end() ? 0 : int32_t(found - kGroups.begin()) + 1;
}

// Uses the zoom being approached, while the visibleRect field uses the zoom shown now, so the two
// differ during a zoom. On a 1280 by 720 screen at zoom 3 the result runs from -1920 to 1920
// across and from 1080 at the top to -1080 at the bottom.
WorldRect GameController::getVisibleRect() const
{
    float w2 = 0;
    float h2 = 0;
    controllerHalfScreen(w2, h2);
    return {-w2 * zoomFactor, h2 * zoomFactor, w2 * zoomFactor, -h2 * zoomFactor};
}

float GameController::getHudBandTop() const
{
    const float k = shownScale();
    // The band grows more slowly than the view: 25 world units at scale 1, but 50 at scale 3,
    // which is under 17 on the screen.
    return visibleRect.bottom + 12.5f * (k + 1);
}

Wave* GameController::getCurrentWave() const { return static_cast<Wave*>(currentWave.get()); }

Wave* GameController::createWaveObject()
{
    // The unsigned comparison catches negative numbers too, since they turn into very large ones.
    // kLastWave itself is refused although local_setWave accepts it: it marks the campaign's end,
    // for which there is no wave object.
    if (uint32_t(wave) >= uint32_t(kLastWave)) {
        VYR_FATAL(u"Unknown wave.");
    }
    const RegistrationLabel label(VYR_SITE);
    return WaveTable::createWave(wave);
}

bool GameController::isBossWave() const
{
    const Wave* w = getCurrentWave();
    return w && w->isBossWave;
}

void GameController::spoilCleanSweep()
{
    if (Wave* w = getCurrentWave()) {
        w->cleanSweepSpoiled = true;
    }
}

// Before the scene exists the controller's own camera is used.
const Camera* GameController::viewCamera() const { return scene ? scene->camera : camera; }

void GameController::showBonus(int32_t type, int32_t value, int32_t points)
{
    if (SessionDisplay* display = getHud<SessionDisplay>()) {
        display->showBonus(type, value, points);
    }
}

void GameController::showPointsGained(const V3& at, int32_t points)
{
    if (!isUnlocked(unlockables::kPointsIndicator)) {
        return;
    }
    showEffect(&SessionScene::topEffectGroup, [&] {
        return FloatingText::makeRisingNumber(at, formatString(u"+%d", points), 0xFF00FF00,
                                              PlayerInfo::unitsPerPixel(*this));
    });
}

bool GameController::isDestructionBarVisible() const
{
    // The progress indicator shows the bar on every wave, not only on boss waves.
    return state == STATE_WAVE_IN_PROGRESS && waveStats.healthSpawned > 0 &&
           (isBossWave() || unlockables[unlockables::kProgressIndicator]);
}

float GameController::shownScale() const { return PlayerInfo::unitsPerPixel(*this); }

void GameController::updateRectangles()
{
    // The ships keep 20k from the sides, 15(k + 1) from the top and 25(k + 1) from the bottom, where the HUD
    // band lies; k is the zoom shown. Zoomed out (k > 1) that band shrinks on the screen below the HUD's bottom
    // panels, which keep their size: the ships' centres then stay at least kBottomBand screen units up.
    const float k = shownScale();
    // All rectangles are built around the world's origin in world units, with y growing upwards:
    // screen sizes are multiplied by the shown scale, and the top is the larger y.
    float w2 = 0;
    float h2 = 0;
    controllerHalfScreen(w2, h2);
    visibleRect = {-w2 * k, h2 * k, w2 * k, -h2 * k};
    // At k = 1 the bottom margin is max(50, 50) = 50. At k = 3 it is max(100, 150) = 150, again 50
    // on the screen. At k = 0.5 the first term wins, with 37.5 against 25.
    playRect = {visibleRect.left + 20 * k, visibleRect.top - 15 * (k + 1), visibleRect.right - 20 * k,
                visibleRect.bottom + std::max(25 * (k + 1), kBottomBand * k)};
    // Index 0 is the score panel and index 1 the lives panel. On a 1280 by 720 screen the inner
    // sides lie at x = 508 and 414 and at y = 260 and -284 before scaling.
    const float panelX[] = {w2 - kScorePanelWidth - kShipReach, w2 - kLivesPanelWidth - kShipReach};
    const float panelY[] = {h2 - kScorePanelHeight - kShipReach, -(h2 - kLivesPanelHeight - kShipReach)};
    // Even indices are on the left and odd ones on the right; the first two are the top corners,
    // the next two the bottom ones. The panel arrays have two entries, so hudCorners may not hold
    // more than four.
    for (size_t i = 0; i < hudCorners.size(); ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const size_t panel = i / 2;
        const float innerX = side * panelX[panel] * k;
        // The outer sides lie far past the screen's edge, so a ship is always pushed out across an inner one.
        const float outerX = side * w2 * k * kBeyondTheScreen;
        const float innerY = panelY[panel] * k;
        const float outerY = (panel == 0 ? h2 : -h2) * k * kBeyondTheScreen;
        // Inner and outer sides swap places between left and right and between top and bottom, so
        // min and max put them in order.
        hudCorners[i] = {std::min(innerX, outerX), std::max(innerY, outerY), std::max(innerX, outerX),
                         std::min(innerY, outerY)};
    }
    updateScoreboardCorner(w2, h2, k);
    outerPlayRect = {playRect.left - 5, playRect.top + 5, playRect.right + 5, playRect.bottom - 5};
    // Scaling the four sides widens the rectangle evenly only because it is centred on the origin.
    wideRect = {visibleRect.left * 1.1f, visibleRect.top * 1.1f, visibleRect.right * 1.1f, visibleRect.bottom * 1.1f};
}

// Turns the HUD's scoreboard area from screen units into a world rectangle, or clears it when
// there is no HUD or no scoreboard, so that an old area does not linger.
void GameController::updateScoreboardCorner(float w2, float h2, float k)
{
    const SessionDisplay* display = getHud<SessionDisplay>();
    const std::optional<WorldRect> board = display ? display->scoreboardArea() : std::nullopt;
    if (!board) {
        scoreboardCorner.reset();
        return;
    }
    // Its outer sides lie far past the screen's edges, as the corners' do, so a bubble is always pushed out across an
    // inner one.
    const bool atTheRight = board->left + board->right > 0;
    const float farX = w2 * k * kBeyondTheScreen;
    // The sign of left + right tells on which half the board's middle lies: 400 and 620 add up to
    // 1020, so it is at the right. At k = 2 and w2 = 640 its area then runs from x = 800 to 5120.
    scoreboardCorner = WorldRect{atTheRight ? board->left * k : -farX, h2 * k * kBeyondTheScreen,
                                 atTheRight ? farX : board->right * k, board->bottom * k};
}

// Sets the camera distances from the eased zoom, so the picture follows each step of a zoom. At
// zoom 1 and view scale 1 the distance is half the screen's width.
void GameController::placeCameras()
{
    float w2 = 0;
    float h2 = 0;
    controllerHalfScreen(w2, h2);
    const float zoom = shownZoom.value;
    // Only the distance changes; where a camera looks stays.
    const auto setDistance = [](const ContextBlender& context, float z) {
        BlenderCamera* camera = context.getBlenderCamera();
        camera->setPositionNow(camera->basePosition.x, camera->basePosition.y, z);
    };
    if (scene && scene->camera) {
        setDistance(*scene, -w2 * zoom * viewScale);
    }
    // The starfield of open space follows half the zoom, so it seems farther away than the world; the planets'
    // own backdrops stay.
    const SessionBackground* background = getBackground<SessionBackground>();
    const ContextBlender* backdrop = getBackground<ContextBlender>();
    if (background && backdrop->camera) {
        // At zoom 3 the open-space backdrop stands at factor (3 - 1) * 0.5 + 1 = 2. The view scale
        // is left out, so the debug view moves only the scene's camera.
        setDistance(*backdrop, -w2 * (background->showsOpenSpace() ? (zoom - 1) * 0.5f + 1 : 1.0f));
    }
}

// The order of the steps matters. Zoom, cameras and rectangles come first, so the wave and the
// objects work with this frame's bounds. The rail moves after the children have ticked, the wave
// is judged after that, and the level ticks last, with the camera position that followRail has
// given it.
void GameController::tickContents(double tickTime, double step)
{
    shownZoom.tick(tickTime, step);
    placeCameras();
    updateRectangles();
    // Reads the count gathered since the last tick, before the lines below reset it for the next
    // one. A single primary enemy sets the time back to 0.
    timeWithoutPrimaries = primaryEnemyCount == 0 ? timeWithoutPrimaries + step : 0.0;
    primaryEnemyCount = 0;
    secondaryEnemyCount = 0;
    Wave* waveObject = getCurrentWave();
    if (state == STATE_WAVE_IN_PROGRESS && waveObject) {
        waveObject->tick(tickTime, step);
    }
    followDebugViewKey();
    {
        ServerOnlyScope scope;
        if (!scope.skip) {
            // Comes after the wave's tick, so on the server enemies that the wave has just
            // deferred join the enemy group in the same frame.
            moveDeferredEnemies();
            auto* root = static_cast<MyRootObject*>(THEROLE->root);
            const bool playing = state == STATE_WAVE_IN_PROGRESS || state == STATE_WAVE_COMPLETE ||
                                 state == STATE_PLANET_CLEAR;
            // The player count is tested first, so a session with no players yet does not end as
            // one in which all are out.
            if (playing && root && root->countPlayers() > 0 && root->allPlayersOut()) {
                local_gotoState(STATE_GAME_OVER, 0.0);
            }
            waveStats.flightTime += step;
        }
    }
    starfieldDirection.tick(tickTime, step);
    Context::tickContents(tickTime, step);
    followRail(tickTime, step);
    // The circles are held through links that turn null once a circle is gone; their list entries
    // are cleared away here.
    dropLostEntries(enemyCircles);
    dropLostEntries(playerCircles);
    {
        ServerOnlyScope scope;
        // The state is tested before isWaveComplete, which requires a wave object.
        if (!scope.skip && state == STATE_WAVE_IN_PROGRESS && isWaveComplete()) {
            local_gotoState(STATE_WAVE_COMPLETE, 0.0);
        }
    }
    if (level) {
        level->tick(tickTime, step);
    }
}

void GameController::followDebugViewKey()
{
    // A debug aid: while F1 is held the world is shown from twice as far (the cameras follow the view scale from
    // the next frame). The rectangles take the zoom from the camera's distance over the view scale, so they stay.
    const VyrInput* input = vyr->pInput;
    if (vyr->bDebugLocked || !input) {
        return;
    }
    if (input->isKeyPressed(kDebugZoomKey)) {
        viewScale = kDebugViewScale;
    } else if (input->isKeyReleased(kDebugZoomKey)) {
        viewScale = 1.0f;
    }
}

void GameController::renderContents()
{
    // The second player's client at a shared screen draws over the first client's picture of the same world:
    // only its own HUD is added.
    if (NetRole::currentIsSecondLocalClient()) {
        if (hud) {
            hud->render();
        }
        return;
    }
    Context::renderContents();
    if (!isDebugDrawing()) {
        return;
    }
    if (level) {
        level->render();
    }
    ControllerDebugOverlay::renderCentre(*this);
    renderDebugCircles(enemyCircles);
    renderDebugCircles(playerCircles);
    // A copy of the controller carries just two wave statistics, the spawned health and the damage
    // dealt, so the full table is shown only where the session is not a client's.
    if (!NetRole::currentIsClient()) {
        ControllerDebugOverlay::renderStatistics(*this);
    }
    ControllerDebugOverlay::renderRectangles(*this, shownScale());
}

bool GameController::isWaveComplete()
{
    // A wave in progress has its wave object.
    Wave* waveObject = getCurrentWave();
    if (waveObject == nullptr) {
        failedCheck("currentWave != NULL", VYR_LABEL, __FILE__, __LINE__);
    }
    // Three things must hold: the wave is finished, no enemy waits in the set-aside group, and the
    // camera has passed on to a later wave's node.
    return waveObject->isFinished() && !deferredGroup->firstChild && railReachedNextWave();
}

// Gives the rail its callbacks and the geometry of the present level. The callbacks capture this
// controller, which owns the rail, and look the level up at each call, so they do not hold on to a
// deleted one.
void GameController::connectRail()
{
    rail->waveHoldsCamera = [this] {
        Wave* waveObject = getCurrentWave();
        // These are the conditions of isWaveComplete without the one on the rail. That one must
        // stay out: completion waits for the camera to reach the next node, so a camera waiting
        // for completion would stand still for ever.
        return state == STATE_WAVE_IN_PROGRESS && waveObject &&
               (!waveObject->isFinished() || deferredGroup->firstChild);
    };
    rail->onRearmTriggers = [this] {
        if (level) {
            level->rearmTriggers();
        }
    };
    // Without a level the rail gets an empty geometry, which replaces that of the level before.
    rail->setGeometry(level ? level->railGeometry() : CameraRailGeometry());
}

// Moves the rail and passes its camera point to the level. The controller's railDistance is a
// copy, refreshed here while there is a level; the rail itself holds the true value.
void GameController::followRail(double tickTime, double step)
{
    rail->tick(tickTime, step);
    if (!level) {
        return;
    }
    railDistance = rail->railDistance;
    const Camera* sceneCamera = scene ? scene->camera : nullptr;
    // The rail gives the place across the world and the scene's camera the distance and roll, with
    // 0 for both while there is no camera.
    level->setCameraPosition(rail->cameraPoint.x, rail->cameraPoint.y, sceneCamera ? sceneCamera->position.z : 0,
                             sceneCamera ? sceneCamera->roll : 0);
}

bool GameController::railReachedNextWave() const
{
    if (!level || rail->getGeometry().getNodes().empty()) {
        // Without a rail the camera has nowhere to go, so it must not hold up the end of a wave.
        return true;
    }
    const auto& nodes = rail->getGeometry().getNodes();
    // The index is clamped to the nodes at hand before it is used. With wave 2 of the planet in
    // progress, the current node must belong to wave 3 or a later one.
    return nodes[size_t(std::clamp(rail->railIndex, 0, int32_t(nodes.size()) - 1))].waveIndex > waveInPlanet;
}

// Brings the waiting objects into the scene. Each leaves the set-aside group before it joins the
// enemies, and game objects become tangible again, which undoes what local_addEnemyDeferred did to
// them.
void GameController::moveDeferredEnemies()
{
    for (ChildIterator it(deferredGroup); !it.bDone; it.next()) {
        auto* moved = static_cast<VyrBase*>(it.current);
        auto* object = dynamic_cast<GameObject*>(moved);
        deferredGroup->local_removeChild(moved);
        enemyGroup->local_addChild(moved);
        if (object) {
            object->setIntangible(false);
        }
    }
}

void GameController::renderDebugCircles(VyrBase& list)
{
    for (ChildIterator it(&list); !it.bDone; it.next()) {
        if (const auto* circle = static_cast<CollisionCircle*>(static_cast<ObjectLinkNode*>(it.current)->link.get())) {
            circle->renderDebug();
        }
    }
}

// Entries whose circle is gone are only marked for deletion, so the list is not cut by hand in the
// middle of the walk.
void GameController::dropLostEntries(VyrBase& list)
{
    for (ChildIterator it(&list, ChildIterator::DESTROY_PENDING); !it.bDone; it.next()) {
        if (!static_cast<ObjectLinkNode*>(it.current)->link.get()) {
            it.current->bPendingDelete = true;
        }
    }
}

// Writes or reads the controller with the same code, so the order of the calls is the wire format
// and must be the same on both sides. Parts and counters are read into local variables and taken
// over at the end, once the read has succeeded and the parts have been checked. Other fields, such
// as the state, the zoom and the unlockables, are read in place.
void GameController::netReplicate(Packet& packet)
{
    VyrBase::netReplicate(packet);
    packet.doPackedInt(state);
    packet.doPackedInt(stateGoto);
    float stateTime = float(timeInState);
    packet.doFloat16(stateTime);
    // This order differs from the order in which makeGroups adds the contexts. Index 2 is the
    // scene, the one read as a ContextBlender below and used as the groups' parent in arePartsOwn.
    std::array<VyrBase*, 4> contexts{backgroundContext, overlayLayer, scene, hud};
    // The set-aside group takes entry 0, so the scene's groups start at 1.
    std::array<VyrBase*, kGroupCount + 1> groups{deferredGroup};
    for (size_t i = 0; i < kCopiedGroups.size(); ++i) {
        groups[i + 1] = this->*kCopiedGroups[i];
    }
    VyrBase* waveObject = currentWave.get();
    for (size_t i = 0; i < contexts.size(); ++i) {
        packet.doPointer2(contexts[i], i == 2 ? &ContextBlender::classRecord : &Context::classRecord);
    }
    for (VyrBase*& group : groups) {
        packet.doPointer2(group, &VyrBase::classRecord);
    }
    // Holds a place in the format: a null pointer is written, and whatever is read is dropped.
    VyrBase* spare = nullptr;
    packet.doPointer2(spare, &VyrBase::classRecord);
    packet.doPointer2(waveObject, &Wave::classRecord);
    wire::Raw::carry(packet, zoomFactor);
    starfieldDirection.netReplicate(packet);
    for (size_t i = 0; i < unlockables::kCount; ++i) {
        // Each switch travels as a bool, through locals because the arrays do not store bools.
        bool live = unlockables[i] != 0;
        bool fixed = missionUnlockables[i] != 0;
        packet.doBool(live);
        packet.doBool(fixed);
        unlockables[i] = live;
        missionUnlockables[i] = fixed;
    }
    bool reserved = false;
    packet.doBool(reserved);
    packet.doBool(resumedFromSave);
    int32_t counters[] = {wave, planet, waveInPlanet, difficulty};
    // The wave may equal kLastWave and the planet NUMPLANETS: that is the campaign's end, which
    // local_setWave allows as well.
    packet.doPackedIntIn(counters[0], 0, kLastWave);
    packet.doPackedIntIn(counters[1], 0, NUMPLANETS);
    packet.doPackedIntIn(counters[2], 0, kWavesPerPlanet - 1);
    packet.doPackedIntIn(counters[3], 0, 2);
    wire::Raw::carry(packet, waveProgress);
    wire::Raw::carry(packet, planetProgress);
    int32_t musicNumber = music;
    packet.doPackedIntIn(musicNumber, 0, PlanetData::MUSIC_COUNT - 1);
    packet.doPackedInt(unranked);
    // These two travel because clients show the destruction bar, which stays hidden while
    // healthSpawned is 0.
    packet.doPackedInt(waveStats.healthSpawned);
    packet.doPackedInt(waveStats.damageDealt);
    int32_t scenery = sceneryPlanet;
    packet.doPackedIntIn(scenery, 0, NUMPLANETS);
    rail->carryTravel(packet);
    if (packet.bWriting || packet.failed()) {
        return;
    }
    // The pointers come from the packet, so a read that names foreign or repeated parts is failed
    // before any of them is taken over.
    if (!arePartsOwn(contexts, groups)) {
        packet.fail(u"the controller's contexts and groups must be distinct and its own");
        return;
    }
    timeInState = stateTime;
    backgroundContext = static_cast<Context*>(contexts[0]);
    overlayLayer = static_cast<Context*>(contexts[1]);
    scene = static_cast<ContextBlender*>(contexts[2]);
    hud = static_cast<Context*>(contexts[3]);
    deferredGroup = groups[0];
    for (size_t i = 0; i < kCopiedGroups.size(); ++i) {
        this->*kCopiedGroups[i] = groups[i + 1];
    }
    // Null when no wave was running, in which case getCurrentWave returns null.
    currentWave.set(waveObject);
    wave = counters[0];
    planet = counters[1];
    waveInPlanet = counters[2];
    difficulty = counters[3];
    music = musicNumber;
    sceneryPlanet = scenery;
    // carryTravel has filled the rail; this brings the controller's copy of the distance in line
    // without waiting for a tick.
    railDistance = rail->railDistance;
}

// The contexts are the controller's children (its base part, read first, adopts them); the groups are plain
// nodes that stand in the scene or, in a joiner's first copy, wait for the scene's own copy to adopt them; the
// set-aside group stands outside the tree. None may be named twice. Parts not yet made (null) pass.
bool GameController::arePartsOwn(const std::array<VyrBase*, 4>& contexts,
                                 const std::array<VyrBase*, kGroupCount + 1>& groups) const
{
    std::vector<const VyrBase*> named;
    for (const VyrBase* context : contexts) {
        if (context && context->getParent() != this) {
            return false;
        }
        named.push_back(context);
    }
    // The scene just read, not the controller's present one, which in a first copy is still null.
    const VyrBase* world = contexts[2];
    for (const VyrBase* group : groups) {
        const VyrBase* parent = group ? group->getParent() : nullptr;
        // A group must be exactly a VyrBase, not a derived class. If it has a parent, that must be
        // the scene, and entry 0, the set-aside group, may have no parent at all.
        if (group && (group->getClass() != &VyrBase::classRecord ||
                      (parent && (parent != world || group == groups[0])))) {
            return false;
        }
        named.push_back(group);
    }
    // Several parts may be null at once and would count as repeats of each other, so nulls go
    // first. Sorting then puts equal pointers side by side for adjacent_find.
    std::erase(named, nullptr);
    std::sort(named.begin(), named.end());
    return std::adjacent_find(named.begin(), named.end()) == named.end();
}

// Rebuilds what the copied fields imply but do not carry. The zoom jumps to its target, and the
// background is connected again because the copy may have brought a new one.
void GameController::netPostReplicate()
{
    shownZoom.setValue(zoomFactor);
    connectBackground();
    if (NetRole::currentIsClient()) {
        // Passes the field to its own setter, which is what starts the stream; the copy brought
        // just the number.
        local_setMusic(music);
        // Goes by sceneryPlanet rather than planet, since the wave can already belong to the next
        // planet while the old look is still shown.
        if (SessionBackground* background = getBackground<SessionBackground>()) {
            background->local_showPlanet(sceneryPlanet, PlanetData::getStarfieldStyle(sceneryPlanet));
        }
        local_loadPlanetScenery();
    }
}

void GameController::connectBackground()
{
    if (SessionBackground* background = getBackground<SessionBackground>()) {
        background->connect(overlayLayer.get(), unlockables.data());
    }
}

bool GameController::hasPresentationData() { return global && global->drawsSessions(); }

void GameController::onDelayedStateDue()
{
    // The state must change before the second call, which reacts to the new state.
    RPCSetState(this, stateGoto).invoke();
    RPCGameControllerOnStateChange(this).invoke();
}

// Writes a saved game or reads one without touching the session. A read returns the mission's
// rules and a function that applies the rest, so the caller can look at the rules first. That
// function is null when writing, after a failed read, and when the numbers contradict each other.
// It captures this controller and must not outlive it.
GameController::SavedSession GameController::serializeSavedGame(int32_t kind, Packet& packet)
{
    int32_t savedWave = wave;
    MissionRules rules = missionRules();
    float progress[] = {waveProgress, planetProgress};
    int32_t savedUnranked = unranked;
    MissionTally tallies[] = {tallyPrevious, tallyCurrent};
    Stats stats[] = {planetStats, gameStats};
    int32_t savedPlanet = planet;
    int32_t savedWaveInPlanet = waveInPlanet;
    // A saved game is made after a wave or at a planet's start, so it never stands at the campaign's end.
    packet.doPackedIntIn(savedWave, 0, kLastWave - 1);
    packet.doPackedIntIn(savedPlanet, 0, NUMPLANETS - 1);
    packet.doPackedIntIn(savedWaveInPlanet, 0, kWavesPerPlanet - 1);
    packet.doPackedIntIn(rules.difficulty, 0, 2);
    wire::Raw::carry(packet, progress[0]);
    wire::Raw::carry(packet, progress[1]);
    packet.doPackedInt(savedUnranked);
    // The flags are stored as bytes but travel as bools, so each comes back as 0 or 1.
    for (uint8_t& flag : rules.switches) {
        bool on = flag != 0;
        packet.doBool(on);
        flag = on;
    }
    tallies[0].carry(packet);
    tallies[1].carry(packet);
    // Only a save made after a wave carries statistics, so the kind must be the same for writing
    // and reading.
    if (kind == SAVE_WAVE) {
        carrySavedStats(packet, stats[0]);
        carrySavedStats(packet, stats[1]);
    }
    // Planet and wave within the planet follow from the wave and must agree with it. With 10 waves
    // to a planet, wave 23 would demand planet 2 and wave 3.
    if (packet.bWriting || packet.failed() || savedPlanet != savedWave / kWavesPerPlanet ||
        savedWaveInPlanet != savedWave % kWavesPerPlanet) {
        return {rules, nullptr};
    }
    return {rules, [=, this] {
                // Also works out planet and progress anew, which is why the two progress values
                // read above are not applied.
                setWave(savedWave);
                setMissionRules(rules);
                unranked = savedUnranked;
                tallyPrevious = tallies[0];
                tallyCurrent = tallies[1];
                planetStats = kind == SAVE_WAVE ? stats[0] : Stats();
                gameStats = kind == SAVE_WAVE ? stats[1] : Stats();
            }};
}

// Starts the session again at a restored wave. The zoom is set back to 1, since local_construct
// may have left it at 3 for open space.
void GameController::resumeFromSave()
{
    sceneryPlanet = planet;
    resumedFromSave = true;
    zoomFactor = 1.0f;
    shownZoom.setValue(zoomFactor);
    // The present state is left first; the chapter title follows after a quarter of a second.
    local_gotoState(STATE_NONE, 0.0);
    local_gotoState(STATE_CHAPTER_TITLE, 0.25);
}

void GameController::setWave(int32_t newWave) { RPCGameControllerSetWave(this, newWave).invoke(); }

void GameController::local_setWave(int32_t newWave)
{
    // The upper bound is included: kLastWave is the number after the last playable wave.
    wave = std::clamp(newWave, 0, kLastWave);
    planet = wave / kWavesPerPlanet;
    waveInPlanet = wave - kWavesPerPlanet * planet;
    VYR_CHECK(planet <= NUMPLANETS);
    // Dividing by kLastWave - 1 makes the last playable wave exactly 1.0; the campaign's end would
    // come out above that and is clamped.
    waveProgress = std::clamp(float(wave) / float(kLastWave - 1), 0.0f, 1.0f);
    planetProgress = std::clamp(float(planet) / float(NUMPLANETS - 1), 0.0f, 1.0f);
    // Only play at one machine raises the profile's highest planet, and max keeps a replayed early
    // planet from lowering it.
    if (global && THEROLE && NetHost::isPlayedAtOneMachine(THEROLE->gameType)) {
        int32_t& highest = global->profileManager.getCurrentProfile().highestPlanet;
        highest = std::max(highest, planet);
    }
}

void GameController::setMessage(int32_t line, int32_t textId, double seconds, const std::u16string& text)
{
    RPCGameControllerSetMessage(this, line, textId, text, float(seconds)).invoke();
}

// Bridges two argument orders: the call carries the text before the seconds, local_setMessage
// takes it after them.
void GameController::receiveMessage(int32_t line, int32_t textId, std::u16string text, float seconds)
{
    local_setMessage(line, textId, seconds, text);
}

void GameController::local_setMessage(int32_t line, int32_t textId, float seconds, const std::u16string& text)
{
    const int32_t slot = SessionLook::slotOf(line);
    if (slot < 0) {
        // The line number can come from a peer: an unknown one is dropped rather than ending the game.
        VYR_LOG(u"Unknown messenger %d ignored.", line);
        return;
    }
    SessionLook::Message& message = look.messages[size_t(slot)];
    // A positive id picks the text from this peer's own table, and the text sent along is then
    // ignored. The message is kept in the look even when there is no HUD to show it.
    message.text = textId > 0 ? sessionText(textId) : text;
    if (SessionDisplay* display = getHud<SessionDisplay>()) {
        display->messageLine(line)->setText(message.text, seconds);
    }
}

void GameController::tellPlayersHere(const std::u16string& text)
{
    ServerOnlyScope scope;
    // Ids from 1 up name a stored text, so the 0 passed below makes the given text be used.
    if (!scope.skip && THEROLE && NetHost::isPlayedAtOneMachine(THEROLE->gameType)) {
        setMessage(kNoticeLine, 0, kNoticeSeconds, text);
    }
}

void GameController::setMessageForPlayer(uint32_t connectionId, int32_t line, int32_t textId, double seconds,
                                         const std::u16string& text)
{
    RPCGameControllerSetMessageForPlayer(this, connectionId, line, textId, text, float(seconds)).invoke();
}

void GameController::receiveMessageForPlayer(uint32_t connectionId, int32_t line, int32_t textId,
                                             std::u16string text, float seconds)
{
    // Each peer that gets the call compares the id with its own, so only the addressed one shows
    // the message.
    if (THEROLE && connectionId == THEROLE->hostUID) {
        local_setMessage(line, textId, seconds, text);
    }
}

void GameController::showHint(int32_t textId, const std::u16string& text, double seconds)
{
    if (THEROLE && THEROLE->gameType == NetHost::GAME_LOCAL && hintsOn()) {
        setMessage(kHintLine, textId, seconds, text);
    }
}

void GameController::showSpeechBubble(int32_t textId, const std::u16string& text, double seconds)
{
    // There is a bubble only in a session with a solo player, and only while that player has a
    // ship.
    PlayerInfo* solo = MyRootObject::soloPlayer();
    if (!solo) {
        return;
    }
    if (PlayerShip* ship = solo->getShip()) {
        ship->showSpeech(textId, text, seconds);
    }
}

void GameController::setMusic(int32_t newMusic) { RPCGameControllerSetMusic(this, newMusic).invoke(); }

void GameController::local_setMusic(int32_t newMusic)
{
    // The number can come from outside, and musicEnum2SoundStream is to be given only known ones.
    if (newMusic < 0 || newMusic >= PlanetData::MUSIC_COUNT) {
        VYR_LOG(u"Unknown music %d ignored.", newMusic);
        return;
    }
    // Stored before the checks on playing, so a server or a silent client still knows the track,
    // and the server can copy it to joiners.
    music = newMusic;
    if (!NetRole::currentIsClient() || THEROLE->bSecondaryLocalClient || !musicOn() || !vyr->pAudio) {
        return;
    }
    SoundStream* stream = PlanetData::musicEnum2SoundStream(music);
    // A stream that is already current is left to play on, so setting the same music twice does
    // not restart it.
    if (stream != vyr->pAudio->currentMusic) {
        vyr->pAudio->setMusic(stream);
    }
}

void GameController::fadeOutMusic(float seconds) { RPCGameControllerFadeOutMusic(this, seconds).invoke(); }

void GameController::local_fadeOutMusic(float seconds)
{
    if (NetRole::currentIsClient() && vyr->pAudio && vyr->pAudio->currentMusic) {
        vyr->pAudio->currentMusic->setVolume(0.0f, seconds);
        // The stream fades on its own. Clearing the pointer lets local_setMusic start the same
        // track again, as it would otherwise take it to be playing.
        vyr->pAudio->currentMusic = nullptr;
    }
    music = 0;
}

void GameController::setZoom(float factor, float seconds) { RPCGameControllerSetZoom(this, factor, seconds).invoke(); }

void GameController::local_setZoom(float factor, float seconds)
{
    // The target changes at once, so getVisibleRect gives the new size while the camera is still
    // on its way.
    zoomFactor = factor;
    // The scene camera eases in and out to the new distance at the rate 1 / seconds.
    shownZoom.setTarget(factor, seconds > 0 ? 1.0f / seconds : 0.0f);
    // The rate is 1 / seconds, so 2 seconds give 0.5 a second. A time of 0 or less would have no
    // usable rate and makes the zoom jump instead.
    if (seconds <= 0) {
        shownZoom.setValue(factor);
    }
}

void GameController::setStarfieldDirection(float angle, float rate)
{
    RPCGameControllerSetStarfieldDirection(this, angle, rate).invoke();
}

void GameController::local_setStarfieldDirection(float angle, float rate)
{
    starfieldDirection.speed = rate;
    starfieldDirection.setTarget(angle, rate);
    if (SessionBackground* background = getBackground<SessionBackground>()) {
        // The background gets the final angle, whereas starfieldDirection moves towards it at the
        // given rate.
        background->setStarfieldDirection(angle);
    }
}

// Unlike the setters around it this invokes no call and changes only this peer's background.
void GameController::setStarfieldSpeed(float speed, bool hyperspace)
{
    if (SessionBackground* background = getBackground<SessionBackground>()) {
        background->setStarfieldSpeed(speed, hyperspace);
    }
}

void GameController::setBackgroundTransition(float amplitude, float seconds)
{
    RPCGameControllerSetBackgroundTransition(this, amplitude, seconds).invoke();
}

void GameController::local_setBackgroundTransition(float amplitude, float seconds)
{
    // The backdrop shakes with the world.
    for (const ContextBlender* context : {getBackground<ContextBlender>(), scene.get()}) {
        if (context && context->camera) {
            context->getBlenderCamera()->shake(amplitude, seconds);
        }
    }
}

int32_t GameController::backgroundLayer() const { return PlanetData::getBackgroundLayer(sceneryPlanet); }

float GameController::hyperspaceShare() const
{
    // A session without a drawn background reports no hyperspace.
    const SessionBackground* background = getBackground<SessionBackground>();
    return background ? background->hyperspaceShare() : 0.0f;
}

void GameController::applyPlanetLook()
{
    // Must be set first: loading compares this number with the scenery already loaded and takes
    // the level's file from it.
    sceneryPlanet = planet;
    loadPlanetScenery();
    if (SessionBackground* background = getBackground<SessionBackground>()) {
        background->setPlanetLook(sceneryPlanet, PlanetData::getStarfieldStyle(sceneryPlanet));
    }
}

void GameController::loadPlanetScenery() { RPCGameControllerLoadPlanetScenery(this).invoke(); }

void GameController::local_loadPlanetScenery()
{
    // A planet's scenery is read once, whether its level loaded, was refused or there is none.
    if (sceneryPlanet == loadedScenery) {
        return;
    }
    loadedScenery = sceneryPlanet;
    // The time reported covers clearing the old level as well as reading the new one.
    const double started = vyr->pTimeKeeper ? vyr->pTimeKeeper->getPhysicalTime() : 0;
    // A joiner reaches here before it has a level: what the level spawned is the server's, already copied.
    if (level && levelObjectGroup) {
        // Objects spawned by the old level are deleted before the level itself.
        levelObjectGroup->local_deleteChildren();
    }
    dropLevel();
    // At the campaign's end sceneryPlanet equals NUMPLANETS, which has no level file.
    const std::u16string fileName =
        sceneryPlanet < NUMPLANETS ? PlanetData::getLevelFileName(sceneryPlanet) : std::u16string();
    if (!fileName.empty()) {
        level = LevelFile::load(fileName);
        if (level) {
            level->loadedPlanet = sceneryPlanet;
            // The layers pass from the level to the groups, which then hold them as children. Both
            // arrays go from the rearmost layer to the front, so their orders must match.
            const std::array<EditorLayer*, EditorLevel::kLayerCount> layers = level->takeLayers();
            const std::array<Group*, EditorLevel::kLayerCount> groups = {&rearParallaxLayer, &rearLayer, &frontLayer,
                                                                         &frontParallaxLayer};
            for (size_t i = 0; i < layers.size(); ++i) {
                (*groups[i])->addChild(layers[i]);
            }
            const double elapsed = vyr->pTimeKeeper ? vyr->pTimeKeeper->getPhysicalTime() - started : 0;
            VYR_LOG(u"Level loaded in %.1lf msec.", elapsed * 1000.0);
        }
    }
    // Also runs when nothing was loaded, which leaves currentLevel null and gives the rail an
    // empty geometry in connectRail.
    currentLevel = level;
    connectRail();
}

// Empties the four layer groups of all their children, then deletes the level. The layers must be
// deleted through the groups because takeLayers handed them over. Groups that are not made yet are
// skipped, so this also works on a half-built controller.
void GameController::dropLevel()
{
    if (!level) {
        return;
    }
    for (Group* group : {&rearParallaxLayer, &rearLayer, &frontLayer, &frontParallaxLayer}) {
        if (VyrBase* node = group->get()) {
            node->deleteChildren();
        }
    }
    currentLevel = nullptr;
    delete level;
    level = nullptr;
}

void GameController::setRailSegment(int32_t index, float pos, float distance, float speed, bool braking)
{
    RPCGameControllerSetRailSegment(this, index, pos, distance, speed, braking).invoke();
}

void GameController::local_setRailSegment(int32_t index, float pos, float distance, float speed, bool braking)
{
    rail->local_setSegment(index, pos, distance, speed, braking);
}

void GameController::positionCameraForWave(int32_t waveInPlanetToStart, double seconds)
{
    // Without a level there is no rail to place the camera on, so no call is sent.
    if (level) {
        RPCGameControllerPositionCameraForWave(this, waveInPlanetToStart, seconds).invoke();
    }
}

void GameController::local_positionCameraForWave(int32_t waveInPlanetToStart, double seconds)
{
    rail->local_positionForWave(waveInPlanetToStart, seconds);
}

void GameController::rearmLevelTriggers() { RPCGameControllerRearmLevelTriggers(this).invoke(); }

void GameController::local_rearmLevelTriggers()
{
    if (rail->onRearmTriggers) {
        rail->onRearmTriggers();
    }
}

void GameController::dropPowerup(PlayerInfo* target)
{
    createRegistered<CollectiblePowerup>(collectibleGroup,
                                         [&](CollectiblePowerup& powerup) { powerup.setup(dropPoint(), target); });
}

void GameController::dropGift(int32_t weaponType)
{
    createRegistered<CollectibleGift>(collectibleGroup,
                                      [&](CollectibleGift& gift) { gift.setup(weaponType, dropPoint()); });
}

V3 GameController::dropPoint()
{
    WorldRect r = getVisibleRect();
    // The top is the larger y, so growing the rectangle adds to it and subtracts from the bottom.
    r = {r.left - kDropMargin, r.top + kDropMargin, r.right + kDropMargin, r.bottom - kDropMargin};
    // Within 22.5 degrees either side of where the starfield comes from; every peer draws the same.
    const float angle = THEROLE->random.getF(kPi / 4) - kPi / 8 + starfieldDirection.target;
    // The ray starts at the world's origin, the middle of the rectangle, and the drop appears
    // where it meets the edge.
    return pointOnRectEdge(0, 0, 0, angle, r.left, r.top, r.right, r.bottom);
}

// Decides whether a key is due now. Each question asked after the wait draws anew, so the chance
// over time depends on how often this is called. Unranked sessions get no keys.
bool GameController::shouldGiveKey()
{
    if (unranked != 0 || nextKeyTime > time) {
        return false;
    }
    // One question in a hundred succeeds; a success starts a wait of 30 s plus a share of the difficulty's spread
    // (shorter with the gold ship on one machine). The session's first success only starts the wait.
    const bool first = nextKeyTime == 0;
    // A miss leaves nextKeyTime alone, so the next question may succeed at once.
    if (localRandom() % 100 != 0) {
        return false;
    }
    const bool goldShip =
        isUnlocked(unlockables::kGoldShip) && THEROLE && NetHost::isPlayedAtOneMachine(THEROLE->gameType);
    const float factor = goldShip ? 0.75f : 1.0f;
    const float u = static_cast<float>(localRandom()) / 65536.0f;
    constexpr std::array<float, 3> kKeyWaitSpread = {60, 30, 15};
    const float spread = kKeyWaitSpread[size_t(std::clamp(difficulty, 0, 2))];
    // At difficulty 0 with u = 0.5 the wait is 60 * 0.5 + 30 = 60 seconds, or 45 with the gold
    // ship's factor of 0.75.
    nextKeyTime = time + factor * (spread * u + 30);
    return !first;
}

void GameController::damageAllEnemies(GameObject* attacker, int32_t damage, int32_t kindMask, const V3& at)
{
    RPCGameControllerDamageAllEnemies(this, attacker, damage, kindMask, at).invoke();
}

// Walks the list of enemy circles rather than the enemies, so an enemy without a listed circle
// takes no damage. Only the server deals it.
void GameController::local_damageAllEnemies(GameObject* attacker, int32_t damage, int32_t kindMask, V3 at)
{
    ServerOnlyScope scope;
    if (scope.skip) {
        return;
    }
    // Used for comparison alone and not dereferenced, so it does no harm if the host is gone by
    // then.
    const GameObject* previousHost = nullptr;
    for (ChildIterator it(&enemyCircles); !it.bDone; it.next()) {
        auto* circle = static_cast<CollisionCircle*>(static_cast<ObjectLinkNode*>(it.current)->link.get());
        // Skipped circles leave previousHost as it was: a host with a disabled circle between two
        // enabled ones is still damaged once. Intangible hosts, such as enemies still set aside,
        // are spared.
        if (!circle || !circle->enabled || !circle->inPlayArea || !circle->host || circle->host->intangible) {
            continue;
        }
        // A host whose circles stand next to each other in the list is damaged once.
        if (circle->host != previousHost) {
            circle->damageHost(attacker, damage, kindMask, true, at);
        }
        previousHost = circle->host;
    }
}

void GameController::addEnemyDeferred(GameObject* object) { RPCGameControllerAddEnemyDeferred(this, object).invoke(); }

// Puts an enemy aside until the server's next moveDeferredEnemies. It leaves its old parent first,
// as a node has one parent, and is intangible while it waits. Until it has moved on,
// isWaveComplete stays false.
void GameController::local_addEnemyDeferred(GameObject* object)
{
    if (!object) {
        return;
    }
    // Never an ancestor of the group: the tree would hold a cycle, and every walk over it would never end.
    if (deferredGroup->isDescendantOf(object)) {
        return;
    }
    if (VyrBase* parent = object->getParent()) {
        parent->removeChild(object);
    }
    deferredGroup->addChild(object);
    object->local_setIntangible(true);
}

bool GameController::hintsOn() const
{
    // Without global data there is no configuration, and hints count as switched off.
    return global && global->gameConfiguration.get(GameConfiguration::Option::Tutorial) != 0;
}

bool GameController::musicOn() const
{
    return global && global->gameConfiguration.get(GameConfiguration::Option::InGameMusic) != 0;
}

// The session's world is always its controller: the objects' view and the session's own come from one lookup.
GameController* GameController::current() { return static_cast<GameController*>(SessionWorld::current()); }
