#include <algorithm>

#include "appdata/Global.h"
#include "base/GameSounds.h"
#include "base/ObjectRegistration.h"
#include "base/PlayerInfo.h"
#include "base/SessionTexts.h"
#include "base/Weapon.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/MathConstants.h"
#include "core/ObjectPacket.h"
#include "core/ResourceManager.h"
#include "core/RunOptions.h"
#include "media/Sound.h"
#include "media/SoundStream.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRole.h"
#include "net/ServerOnlyScope.h"
#include "objects/SessionPlayers.h"
#include "player/PlayerObject.h"
#include "session/GameController.h"
#include "session/MyRootObject.h"
#include "session/OverlayStack.h"
#include "session/SessionDisplay.h"
#include "waves/PlanetData.h"
#include "waves/Wave.h"

#include "session/CameraRail.h"

// The session's state machine: the entry actions of each state, run on every peer when the state is entered,
// and the state that follows with its delay. Delays run on the server's state timer.

namespace {

constexpr double kShortStep = 0.001;
// The turn of the starfield and the camera zoom at a wave's start, as a rate and a time.
constexpr float kWaveLookTime = 0.33333334f;
// The planets whose clearing wins an artifact, and the one that assembles the device.
constexpr int32_t kArtifactPlanets[] = {3, 5, 7};
constexpr int32_t kDevicePlanet = 10;
// The picture of the assembled device follows the three artifacts'.
constexpr int32_t kDeviceArtifact = 3;
constexpr int32_t kTerrainTipPlanet = 3;
constexpr int32_t kWindHowlPlanet = 7;
constexpr int32_t kStateMouseInput = 1;
constexpr int32_t kStateTouchInput = 2;
constexpr int32_t kPointsPerLife = 25000;
constexpr int32_t kPointsPerMissile = 10000;

bool isServerSideOfState() { return THEROLE && THEROLE->isServer(); }

// The profiles, the configuration and the high scores go to their files.
// False when the profile or the scores could not be written.
bool saveUserDataOnServer()
{
    return !isServerSideOfState() || !global || global->saveUserData();
}
int32_t gameType() { return THEROLE ? THEROLE->gameType : NetHost::GAME_LOCAL; }
bool isSolo() { return gameType() == NetHost::GAME_LOCAL; }

MyRootObject* sessionRootOfState() { return THEROLE ? dynamic_cast<MyRootObject*>(THEROLE->root) : nullptr; }

int32_t artifactOf(int32_t planet)
{
    const auto* found = std::find(std::begin(kArtifactPlanets), std::end(kArtifactPlanets), planet);
    return found == std::end(kArtifactPlanets) ? -1 : int32_t(found - std::begin(kArtifactPlanets));
}

// Every peer: the story of the planet's chapter (its cutscenes), made and installed as the overlay by each peer in
// the same order, so it holds the same id everywhere (none in a session that does not draw).
void showPlanetStory(int32_t planet)
{
    MyRootObject* root = sessionRootOfState();
    // A planet without a chapter has no story; peers accept only the chapters' stack numbers.
    if (!root || !GameController::hasPresentationData() || planet < 0 || planet >= OverlayStack::kStacks) {
        return;
    }
    auto* stack = new OverlayStack;
    registerNewObject(stack);
    stack->setStackNumber(planet + 1);
    stack->local_netPostReplicate();
    stack->local_netPostReplicateLate();
    root->setContextOverlay(stack);
}

int32_t inputMode() { return vyr && vyr->pInput ? vyr->pInput->inputMode : 0; }

const GameConfiguration* configuration() { return global ? &global->gameConfiguration : nullptr; }

std::u16string controlName(GameConfiguration::Control control)
{
    const GameConfiguration* config = configuration();
    return config ? keyDisplayName(config->getKey(0, control)) : u"";
}

}  // namespace

void GameController::local_onStateChange()
{
    switch (state) {
    case STATE_START:
        local_gotoState(STATE_PLANET_SETUP, kShortStep);
        break;
    case STATE_PLANET_SETUP:
        enterPlanetSetup();
        break;
    case STATE_ARRIVAL:
        enterArrival();
        break;
    case STATE_CHAPTER_TITLE:
        enterChapterTitle();
        break;
    case STATE_WAVE_SETUP:
        enterWaveSetup();
        break;
    case STATE_WAVE_CREATION:
        timeWithoutPrimaries = 0;
        // The state can arrive from a peer before (or without) its wave.
        if (Wave* current = getCurrentWave()) {
            current->createWave();
        }
        local_gotoState(STATE_WAVE_IN_PROGRESS, 0.1);
        break;
    case STATE_WAVE_COMPLETE:
        enterWaveComplete();
        break;
    case STATE_WAVE_RESULTS:
        enterWaveResults();
        break;
    case STATE_PLANET_CLEAR:
        enterPlanetClear();
        break;
    case STATE_DEPARTURE:
        enterDeparture();
        break;
    case STATE_DEPARTURE_FADE:
        fadeScreenTo(1.0f);
        local_gotoState(STATE_PLANET_SETUP, 2.0);
        break;
    case STATE_GAME_OVER:
        enterGameOver();
        break;
    case STATE_GAME_OVER_MESSAGE:
        setMessage(2, TXT_GAMEOVER, 7.0, u"");
        whereShown([] { playStream(FIND_RESOURCE(SoundStream, u"soundGameOver")); });
        local_gotoState(STATE_END_FADE, 10.0);
        break;
    case STATE_CAMPAIGN_COMPLETE:
        enterCampaignComplete();
        break;
    case STATE_ENDING:
        local_gotoState(STATE_END, kShortStep);
        break;
    case STATE_END_FADE:
        fadeScreenTo(1.0f);
        local_gotoState(STATE_END, 2.0);
        break;
    case STATE_END:
        if (THEROLE) {
            THEROLE->quitReason = NetRole::QUIT_GAME_OVER;
        }
        break;
    default:
        break;
    }
}

void GameController::enterPlanetSetup()
{
    // The planet's story covers the screen and fades each of its scenes in; without a story the planet fades in.
    fadeScreenTo(0.0f);
    showPlanetStory(planet);
    playerBulletGroup->local_deleteChildren();
    setZoom(1.0f, 0.25f);
    setStarfieldDirection(kPi / 2, 0.25f);
    railDistance = 0;
    if (CameraRail* rail = getCameraRail()) {
        rail->reset();
    }
    applyPlanetLook();
    // 8 seconds: the camera reaches the wave's node as the wave starts, after arrival and chapter title.
    if (hasLevel()) {
        positionCameraForWave(waveInPlanet, 8.0);
        forEachSessionPlayer([](PlayerInfo& player) {
            if (auto* ship = dynamic_cast<PlayerObject*>(player.getShip())) {
                ship->giveInvulnerability(PlayerObject::kFlyInInvulnerability);
            }
        });
    }
    local_gotoState(STATE_ARRIVAL, 1.0);
}

void GameController::enterArrival()
{
    setStarfieldSpeed(25.0f, false);
    if (planet == 0) {
        const GameConfiguration* config = configuration();
        if (gameType() == NetHost::GAME_LOCAL_NETWORK || gameType() == NetHost::GAME_INTERNET) {
            setMessage(kHintLine, 0, 4.0, formatText(TXT_TIPCHAT, keyDisplayName(config ? config->getChatKey() : 0)));
        } else if (isSolo() && hintsOn() && inputMode() == kStateTouchInput) {
            showHint(TXT_ENUMFIRINGMETHOD0DESC + config->get(GameConfiguration::Option::FiringMethod), u"", 5.0);
        } else if (isSolo() && hintsOn() && inputMode() == kStateMouseInput) {
            showHint(0,
                     formatText(TXT_TIPFLYAROUND, controlName(GameConfiguration::Control::Up),
                                controlName(GameConfiguration::Control::Down),
                                controlName(GameConfiguration::Control::Left),
                                controlName(GameConfiguration::Control::Right)),
                     3.0);
        }
    }
    if (planet >= 1 && planet <= NUMPLANETS && PlanetData::enterHyperspace(planet - 1)) {
        whereShown([] { playSound(FIND_RESOURCE(Sound, u"hyperspaceEngineStop"), 1.0f); });
    }
    local_gotoState(STATE_CHAPTER_TITLE, 3.0);
}

void GameController::enterChapterTitle()
{
    applyPlanetLook();
    positionCameraForWave(waveInPlanet, 4.0);
    setMessage(1, 0, 3.0, formatText(TXT_CHAPTERX, planet + 1));
    setMessage(2, TXT_PLANETNAME0 + planet, 3.0, u"");
    if (artifactOf(planet) >= 0) {
        setMessage(3, TXT_ARTIFACTMISSION, 3.0, u"");
    }
    if (planet == kTerrainTipPlanet) {
        showHint(TXT_TIPAVOIDTERRAIN, u"", 10.0);
    }
    setMusic(planet == kWindHowlPlanet && waveInPlanet == 0 ? int32_t(PlanetData::MUSIC_WIND_HOWL)
                                                             : PlanetData::getPlanetMusic(planet));
    if (planet == 0 && isSolo() && hintsOn() && !resumedFromSave && inputMode() == kStateMouseInput) {
        const int32_t button = configuration()->getMouseButton(GameConfiguration::MouseAction::Fire);
        showHint(0,
                 formatText(TXT_TIPFIRE, sessionText(TXT_ENUMCONTROLSMOUSEBUTTON0 + button),
                            controlName(GameConfiguration::Control::Fire)),
                 3.0);
    }
    local_gotoState(STATE_WAVE_SETUP, 4.0);
}

void GameController::enterWaveSetup()
{
    applyPlanetLook();
    if (NetRole::currentIsClient()) {
        recordTrafficRequest = true;
    }
    if (VyrBase* previous = currentWave.get()) {
        currentWave.set(nullptr);
        previous->destroy();
    }
    Wave* waveObject = createWaveObject();
    currentWave.set(waveObject);
    // Every peer enters the state; a test run's log has the line once a machine, from the side that shows the game.
    if (runOptions().testHooks) {
        whereShown([&] { VYR_LOG(u"Wave %d begins: %s.", wave, waveObject->getClass()->getName()); });
    }
    waveObject->showIntro();
    if (!hasLevel()) {
        setStarfieldDirection(waveObject->starfieldDirection, kWaveLookTime);
        setZoom(waveObject->zoom, kWaveLookTime);
    }
    setStarfieldSpeed(waveObject->starfieldSpeed, false);
    if (waveObject->music != 0) {
        setMusic(waveObject->music);
    }
    topUpPowerups();
    positionCameraForWave(waveInPlanet, 0.0);
    local_gotoState(STATE_WAVE_CREATION, hasLevel() ? kShortStep : 3.0);
}

void GameController::topUpPowerups()
{
    // Bonus 7: every ship is brought up to the power level the planet asks for.
    const int32_t wanted = (planet + 1) / 2 + (isBossWave() ? 3 : 0);
    forEachSessionPlayer([&](PlayerInfo& player) {
        const auto* ship = player.getShip();
        const int32_t level = ship && ship->getWeapon() ? ship->getWeapon()->powerLevel : wanted;
        for (int32_t i = level; i < wanted; ++i) {
            dropPowerup(&player);
        }
        if (level < wanted) {
            player.giveBonus(PlayerInfo::BONUS_CHARITY, 0);
        }
    });
}

void GameController::enterWaveComplete()
{
    Wave* waveObject = getCurrentWave();
    waveObject->runClearWaveObjects();
    if (waveObject->cleanSweepEligible && !waveObject->cleanSweepSpoiled &&
        waveStats.enemiesKilled == waveStats.enemiesSpawned) {
        const int32_t killed = waveStats.enemiesKilled;
        forEachSessionPlayer([&](PlayerInfo& player) { player.giveBonus(PlayerInfo::BONUS_CLEAN_SWEEP, killed); });
    }
    ++waveStats.wavesFlown;
    if (runOptions().testHooks) {
        whereShown([&] {
            VYR_LOG(u"Wave %d complete: %d of %d enemies destroyed.", wave, waveStats.enemiesKilled,
                    waveStats.enemiesSpawned);
        });
    }
    setWave(wave + 1);
    VYR_LOG(u"Wave is now %d", wave);
    const double pause = hasLevel() ? kShortStep : 1.5;
    if (planet >= NUMPLANETS) {
        forEachSessionPlayer([](PlayerInfo& player) {
            player.addPoints(player.lives * kPointsPerLife);
            player.addPoints(player.missiles * kPointsPerMissile);
        });
        fadeOutMusic(2.0f);
        local_gotoState(STATE_WAVE_RESULTS, 3.0);
    } else if (waveInPlanet == 0) {
        fadeOutMusic(2.0f);
        local_gotoState(STATE_PLANET_CLEAR, 3.0);
    } else if (waveInPlanet == kWavesPerPlanet - 1) {
        fadeOutMusic(2.0f);
        local_gotoState(STATE_WAVE_RESULTS, hasLevel() ? kShortStep : 3.0);
    } else {
        local_gotoState(STATE_WAVE_RESULTS, pause);
    }
}

void GameController::enterWaveResults()
{
    const bool newPlanet = waveInPlanet == 0;
    const bool complete = planet >= NUMPLANETS;
    const bool soloServer = isServerSideOfState() && isSolo();
    planetStats.accumulate(waveStats);
    gameStats.accumulate(waveStats);
    if (soloServer && unranked == 0 && global) {
        global->profileManager.getCurrentProfile().getWaveStats(difficulty, wave - 1).accumulate(waveStats);
    }
    if (unranked == 0) {
        checkMedals(newPlanet);
    }
    waveStats.reset();
    if (newPlanet) {
        planetStats.reset();
    }
    if (soloServer && newPlanet) {
        handOverTallies();
    }
    bool saved = true;
    if (complete) {
        finalizeGame(1);
    } else if (soloServer) {
        VYR_LOG(u"Saving progress: WAVE (%d)", wave);
        saved = saveProgress(SAVE_WAVE);
        if (newPlanet) {
            VYR_LOG(u"Saving progress: PLANET (%d)", wave);
            saved = saveProgress(SAVE_PLANET) && saved;
        }
    }
    saved = saveUserDataOnServer() && saved;
    // A full disk must not cost the player their progress unseen.
    if (!saved) {
        tellPlayersHere(kProgressNotSaved);
    }
    if (complete) {
        local_gotoState(STATE_CAMPAIGN_COMPLETE, 1.0);
    } else if (newPlanet) {
        local_gotoState(STATE_DEPARTURE, 1.0);
    } else {
        local_gotoState(STATE_WAVE_SETUP, hasLevel() ? kShortStep : 1.0);
    }
}

void GameController::enterGameOver()
{
    finalizeGame(0);
    // The game's figures and its high score are written at once, as after every wave: a program that ends
    // before it next saves (a crash, a killed process) keeps them.
    if (!saveUserDataOnServer()) {
        tellPlayersHere(kProgressNotSaved);
    }
    fadeOutMusic(2.0f);
    local_gotoState(STATE_GAME_OVER_MESSAGE, 3.0);
}

void GameController::handOverTallies()
{
    // Sent from the server's side of the state change, which its clients do not repeat.
    ServerOnlyScope scope;
    setPreviousTally(tallyPrevious);
    setCurrentTally(tallyCurrent);
    tallyPrevious = tallyCurrent;
}

bool GameController::saveProgress(int32_t kind)
{
    const MyRootObject* r = sessionRootOfState();
    if (!global || !r) {
        return true;
    }
    // A saved game resumes one player, for the profile of this machine: several players leave none.
    PlayerInfo* player = MyRootObject::soloPlayer();
    if (!player) {
        return true;
    }
    ObjectPacket packet(Packet::KIND_OBJECT);
    serializeSavedGame(kind, packet);
    player->serializeSavedGame(kind, packet);
    return global->profileManager.getCurrentProfile().saveSavegamePacket(kind, packet);
}

void GameController::enterPlanetClear()
{
    whereShown([] { playStream(FIND_RESOURCE(SoundStream, u"soundMinorWin")); });
    const int32_t finished = std::max(planet - 1, 0);
    const int32_t artifact = artifactOf(finished);
    if (artifact >= 0) {
        setMessage(2, TXT_ARTIFACTACQUIRED, 3.0, u"");
        setMessage(3, TXT_ARTIFACT0 + artifact, 3.0, u"");
        showArtifact(artifact);
    } else if (finished == kDevicePlanet) {
        setMessage(2, TXT_DEVICEASSEMBLED, 3.0, u"");
        showArtifact(kDeviceArtifact);
    } else {
        setMessage(2, TXT_WAVESYSTEMCLEAR, 3.0, u"");
        if (PlanetData::enterHyperspace(finished)) {
            setMessage(3, TXT_WAVESYSTEMCLEARB, 3.0, u"");
        }
    }
    local_gotoState(STATE_WAVE_RESULTS, 3.0);
}

void GameController::fadeScreenTo(float target)
{
    whereShown([target] { MyRootObject::fadeScreenTo(target); });
}

void GameController::showArtifact(int32_t artifact)
{
    ClientOnlyScope scope;
    SessionDisplay* display = getHud<SessionDisplay>();
    if (!scope.skip && display && overlayLayer.get()) {
        display->showArtifact(artifact, *overlayLayer.get());
    }
}

void GameController::enterDeparture()
{
    const int32_t finished = std::max(planet - 1, 0);
    const std::u16string tip = PlanetData::getTip(finished);
    if (!tip.empty()) {
        showHint(0, tip, 5.0);
    }
    if (PlanetData::enterHyperspace(finished)) {
        setZoom(1.0f, 0.25f);
        setStarfieldDirection(kPi / 2, 0.25f);
        setStarfieldSpeed(3000.0f, true);
        whereShown([] { playSound(FIND_RESOURCE(Sound, u"hyperspaceEngine"), 1.0f); });
        local_gotoState(STATE_DEPARTURE_FADE, 7.0);
    } else {
        setStarfieldDirection(kPi / 2, 0.25f);
        local_gotoState(STATE_DEPARTURE_FADE, 5.0);
    }
}

void GameController::enterCampaignComplete()
{
    whereShown([] { playStream(FIND_RESOURCE(SoundStream, u"soundMinorWin")); });
    showSpeechBubble(TXT_BUBBLEBOSSQUIPB11, u"", 5.0);
    setMessage(2, TXT_WAVEEXCELLENT, 8.0, u"");
    local_gotoState(STATE_ENDING, 12.0);
}
