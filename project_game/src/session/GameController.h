#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "appdata/GameIds.h"
#include "appdata/Stats.h"
#include "scene/Context.h"
#include "scene/ContextBlender.h"
#include "core/InterpolatedValue.h"
#include "core/ObjectLink.h"
#include "base/ObjectRef.h"
#include "base/SessionLook.h"
#include "base/SessionWorld.h"
#include "base/WorldRect.h"

class CameraRail;
class ContextBackground;
class ContextHud;
class EditorLevel;
class GameObject;
class Packet;
class PlayerInfo;
class Wave;

// The rule keeper of one game session, replicated to every peer: the world scene with its object groups (drawn
// in group order), the collision-circle lists the server tests against, the visible and playable rectangles
// recomputed every frame, the campaign's counters (wave, planet, difficulty), the statistics and tallies of the
// wave, the planet and the game, the current wave object, the music, zoom and starfield, and the session's
// state machine that stages every planet and wave.
class GameController : public Context, public SessionWorld {
    VYR_CLASS(GameController)
public:
    static constexpr int32_t kGroupCount = 16;
    // The campaign's shape (`campaign` in GameIds.h) under the names the session's code and checks use; kLastWave
    // is the campaign's end, the wave after its last.
    static constexpr int32_t NUMPLANETS = campaign::kPlanets;
    static constexpr int32_t kWavesPerPlanet = campaign::kWavesPerPlanet;
    static constexpr int32_t kLastWave = campaign::kWaves;
    // The HUD's message lines: three in the centre and the hint line.
    static constexpr int32_t kHintLine = 9;
    // Notices to the players at this machine go to the third line, for long enough to be read.
    static constexpr int32_t kNoticeLine = 3;
    static constexpr double kNoticeSeconds = 6.0;
    // The notice when the end of a wave could not be saved (a full disk).
    static constexpr const char16_t* kProgressNotSaved = u"Your progress could not be saved.";

    using State = session::State;
    using enum session::State;
    // What a saved game holds: the session after a wave, or at the start of a planet.
    enum SaveKind : int32_t { SAVE_WAVE = 0, SAVE_PLANET = 1 };

    GameController();
    ~GameController() override;

    // The groups in the order they are added to the scene, ticked and drawn.
    static const std::array<Group GameController::*, kGroupCount> kGroups;

    // The debug key that shows the world from further out, and how far.
    static constexpr int32_t kDebugZoomKey = 59;
    static constexpr float kDebugViewScale = 2.0f;

    void tickContents(double time, double dt) override;
    // With debug drawing, the level's objects over the scene.
    void renderContents() override;
    void netReplicate(Packet& packet) override;
    // Brings a late joiner's look up to date: camera distance, music and planet look.
    void netPostReplicate() override;
    // A due state change reaches every peer: the set-state call, then onStateChange.
    void onDelayedStateDue() override;
    void onStateChange() override { local_onStateChange(); }

    // The session part of a saved game as read: the rules the mission was saved with, and the change that takes
    // the whole part (its rules too) into the session.
    struct SavedSession {
        MissionRules rules;
        std::function<void()> change;
    };
    // Reads or writes the session part of a saved game. Reading checks every value and changes nothing: it
    // returns what was read, whose change is to be made once the whole saved game was read and is none (empty)
    // when the part was refused. Writing returns no change.
    virtual SavedSession serializeSavedGame(int32_t kind, Packet& packet);
    // Builds the scene and its groups on every peer, under the same ids everywhere, and starts the session.
    virtual void local_construct();
    // The entry actions of the state just entered, on every peer.
    virtual void local_onStateChange();

    // Server: the session continues a saved game at its planet's chapter title.
    void resumeFromSave();

    // Whether the object is one of the controller's fixed parts, which it keeps for as long as it stands: its
    // children (the contexts) and its groups.
    bool holdsPart(const VyrBase& object) const;
    // Which of the groups the object is, counted from 1 at the rearmost, or 0 for none.
    int32_t groupNumberOf(const VyrBase& object) const;

    // The visible world rectangle the scene camera is heading for: the screen times the zoom, centred on the
    // origin.
    WorldRect getVisibleRect() const override;
    // The y of the top of the HUD band at the bottom of the screen.
    float getHudBandTop() const override;
    bool isDestructionBarVisible() const;
    // The wave being flown, or null.
    Wave* getCurrentWave() const;
    // The new wave object of the current wave index, made, registered and post-replicated on this peer; fatal
    // "Unknown wave." for an index outside the campaign.
    Wave* createWaveObject();
    bool isBossWave() const override;
    void spoilCleanSweep() override;
    int32_t sessionState() const override { return state; }
    double secondsInState() const override { return timeInState; }
    const Camera* viewCamera() const override;
    void showBonus(int32_t type, int32_t value, int32_t points) override;
    int32_t backgroundLayer() const override;
    float hyperspaceShare() const override;
    void showPointsGained(const V3& at, int32_t points) override;
    // Whether the planet being flown has a level (whose camera rail paces the waves).
    bool hasLevel() const { return currentLevel != nullptr; }

    // Calls of the session (replicated where they say so).
    void construct();
    void setWave(int32_t newWave);
    virtual void local_setWave(int32_t newWave);
    void setMessage(int32_t line, int32_t textId, double seconds, const std::u16string& text) override;
    void local_setMessage(int32_t line, int32_t textId, float seconds, const std::u16string& text);
    // The body of the message call, with the arguments in the order they travel.
    void receiveMessage(int32_t line, int32_t textId, std::u16string text, float seconds);
    // The same, shown only by the client of that connection.
    void setMessageForPlayer(uint32_t connectionId, int32_t line, int32_t textId, double seconds,
                             const std::u16string& text) override;
    void receiveMessageForPlayer(uint32_t connectionId, int32_t line, int32_t textId, std::u16string text,
                                 float seconds);
    // Server: a notice on the third message line of the players at this machine (a game at one machine, whose
    // system message list is hidden), such as a refused saved game or progress that could not be saved.
    void tellPlayersHere(const std::u16string& text);
    // A hint on the hint line, in solo games with hints on.
    void showHint(int32_t textId, const std::u16string& text, double seconds) override;
    // The solo player's ship says the text.
    void showSpeechBubble(int32_t textId, const std::u16string& text, double seconds) override;
    void setMusic(int32_t music) override;
    void local_setMusic(int32_t newMusic);
    void fadeOutMusic(float seconds) override;
    void local_fadeOutMusic(float seconds);
    void setZoom(float factor, float seconds);
    void local_setZoom(float factor, float seconds);
    void setStarfieldDirection(float angle, float rate) override;
    void local_setStarfieldDirection(float angle, float rate);
    void setBackgroundTransition(float amplitude, float seconds) override;
    void local_setBackgroundTransition(float amplitude, float seconds) override;
    // The starfield's scroll speed, and whether it travels through hyperspace, on the background.
    void setStarfieldSpeed(float speed, bool hyperspace);
    // The planet's look: scenery planet, level, starfield style and background layer.
    void applyPlanetLook();
    void loadPlanetScenery();
    // Reads the scenery planet's level (unless it is loaded already) and moves its layers into the scene.
    void local_loadPlanetScenery();
    // Replicated: the camera is at `pos` into the rail segment starting at node `index`, `distance` along the rail.
    void setRailSegment(int32_t index, float pos, float distance, float speed, bool braking);
    void local_setRailSegment(int32_t index, float pos, float distance, float speed, bool braking);
    // With a level; replicated, acts on the server: places the camera the seconds of rail travel before the wave's
    // node.
    void positionCameraForWave(int32_t waveInPlanet, double seconds);
    void local_positionCameraForWave(int32_t waveInPlanet, double seconds);
    // Replicated: the level's trigger points are armed again.
    void rearmLevelTriggers();
    void local_rearmLevelTriggers();
    // The level of the planet being flown, or null.
    EditorLevel* getLevel() const { return level; }
    // The camera's travel along the level's rail.
    CameraRail* getCameraRail() const { return rail.get(); }
    // A power-up for the player (or anyone) drops in from the edge the starfield comes from; inside bodies that
    // run on every peer only.
    void dropPowerup(PlayerInfo* target) override;
    void dropGift(int32_t weaponType) override;
    bool shouldGiveKey() override;
    // Damages every enemy once (or each circle that asks for it); acts on the server.
    void damageAllEnemies(GameObject* attacker, int32_t damage, int32_t kindMask, const V3& at) override;
    void local_damageAllEnemies(GameObject* attacker, int32_t damage, int32_t kindMask, V3 at);
    void addEnemyDeferred(GameObject* object) override;
    void local_addEnemyDeferred(GameObject* object);
    // The medals earned by the finished wave (and planet).
    void checkMedals(bool newPlanet);
    // Clients only: the mission tally as it stood at the previous hand-over, and as it stands now.
    void setPreviousTally(const MissionTally& tally);
    void local_setPreviousTally(const MissionTally& tally);
    void setCurrentTally(const MissionTally& tally);
    void local_setCurrentTally(const MissionTally& tally);
    // Ends the game's results: 1 when the campaign was completed, 0 at game over.
    void finalizeGame(int32_t completed);
    void weaponLevelSet(int32_t level) override;

    // The controller of the current role's world, or null (no role, or a world without one yet).
    static GameController* current();

    // Whether the session draws (Global::drawsSessions): a session that does not (a test's that loads no fonts)
    // carries plain contexts in the places of the display and the background, and opens no pause menu.
    static bool hasPresentationData();
    // The background and the heads-up display as the kind asked for: by default the presentation's own classes,
    // for callers that see them, else what the session asks of them (SessionBackground, SessionDisplay). Null
    // in a world made without the program's data.
    template <class Background = ContextBackground>
    Background* getBackground() const
    {
        return dynamic_cast<Background*>(backgroundContext.get());
    }
    template <class Display = ContextHud>
    Display* getHud() const
    {
        return dynamic_cast<Display*>(hud.get());
    }

    // The controller's fixed parts, as watching references (a copy from a peer can name no dangling or foreign
    // object in their place): the contexts, its own children, in drawing order (the starfield background, the
    // world, the overlay layer and the HUD; the world and the object groups are the SessionScene part) and the
    // group of objects set aside by addEnemyDeferred (registered, outside the object tree).
    ObjectRef<Context> backgroundContext{this};
    ObjectRef<Context> overlayLayer{this};
    ObjectRef<Context> hud{this};
    Group deferredGroup{this};
    // The wave being flown; owned, not in the object tree, ticked by the controller while the wave is in progress.
    ObjectLink currentWave{this};
    // Set on clients at every wave start; the recording of the session restarts and clears it.
    bool recordTrafficRequest = false;
    bool resumedFromSave = false;
    int32_t music = 0;
    // Nonzero marks a game whose results do not count.
    int32_t unranked = 0;
    // Controller time before which no enemy is offered a key; 0 until the first offer that only starts the wait.
    double nextKeyTime = 0;
    int32_t sceneryPlanet = 0;
    // The texts on the message lines, set by the session's calls.
    SessionLook look;
    // The planet's level, read on every peer; owned, outside the object tree.
    EditorLevel* level = nullptr;
    // The planet whose scenery was read last (-1: none yet).
    int32_t loadedScenery = -1;

private:
    std::unique_ptr<CameraRail> rail;
    // Drops the entries of a circle list whose circle is gone.
    static void dropLostEntries(VyrBase& list);
    // The debug drawing of every circle the list watches.
    static void renderDebugCircles(VyrBase& list);
    // The scene camera shows the zoom reached so far; the background's camera follows it (by half in open
    // space).
    void placeCameras();
    void updateRectangles();
    // Takes where the display's scoreboard stands into the world's units (half the screen w2 by h2, zoom k).
    void updateScoreboardCorner(float w2, float h2, float k);
    // The zoom the scene camera shows now, as the rectangles see it: its distance over the debug view scale.
    float shownScale() const;
    void moveDeferredEnemies();
    // With the debug features unlocked, F1 held doubles the view scale.
    void followDebugViewKey();
    bool isWaveComplete();
    // The entry actions of the states, one function per state.
    void enterPlanetSetup();
    void enterArrival();
    void enterChapterTitle();
    void enterWaveSetup();
    void enterWaveComplete();
    void enterWaveResults();
    void enterPlanetClear();
    void enterDeparture();
    void enterGameOver();
    void enterCampaignComplete();
    void topUpPowerups();
    // Clients: the screen fades to black, or back in.
    static void fadeScreenTo(float target);
    // Clients: the won artifact (or the assembled device) is shown over the game.
    void showArtifact(int32_t artifact);
    // Stores the session and its one player as the profile's saved game of the kind; a game of several players is
    // not saved (the log says so). False only when the file could not be written.
    bool saveProgress(int32_t kind);
    // Server of a solo game, at a planet's end: the clients get the tallies as they stood at the previous
    // hand-over and as they stand now.
    void handOverTallies();
    void makeGroups();
    // Gives the background the overlay group and the session's unlockables it reads.
    void connectBackground();
    // Gives the rail the level's nodes (none without a level) and what it asks of the session; run when the level
    // changes.
    void connectRail();
    // With a level: the rail's camera places the level's cameras.
    void followRail(double time, double dt);
    void dropLevel();
    // Whether the camera has reached the rail section of the following wave (always, without a level).
    bool railReachedNextWave() const;
    // Reading a copy: whether the parts read are distinct and the controller's own (see netReplicate).
    bool arePartsOwn(const std::array<VyrBase*, 4>& contexts,
                     const std::array<VyrBase*, kGroupCount + 1>& groups) const;
    // Where a drop appears: on the edge of the visible rectangle grown by 50, near where the starfield comes
    // from (a shared random draw).
    V3 dropPoint();
    bool hintsOn() const;
    bool musicOn() const;
    // The zoom the scene camera shows now, easing in and out towards zoomFactor.
    InterpolatedValue shownZoom{InterpolationCurve::SineInOut, 1.0f, false};
};

#define GC (GameController::current())
