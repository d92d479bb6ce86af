#pragma once
#include <array>
#include <cstdint>

#include "appdata/Stats.h"
#include "core/Context.h"
#include "core/InterpolatedValue.h"
#include "net/RPC.h"
#include "session/WorldRect.h"

class ContextBlender;

// The rule keeper of one game session, replicated to every peer: the world scene with its object groups (drawn
// in group order), the collision-circle lists the server tests against, the visible and playable rectangles
// recomputed every frame, and the session values game objects read (difficulty, zoom).
class GameController : public Context {
    VYR_CLASS(GameController)
public:
    static constexpr int32_t kGroupCount = 16;
    static constexpr int32_t kUnlockableCount = 31;
    // The unlockable switch that keeps the weapon's power level at 5 or more.
    static constexpr int32_t kRaisedMinimumLevelUnlockable = 29;
    // The unlockable switches the enemy framework reads.
    static constexpr int32_t kWeaponsRushUnlockable = 15;
    static constexpr int32_t kNoPowerupsUnlockable = 22;
    static constexpr int32_t kDamageBonusUnlockable = 30;

    GameController();
    // The groups in the order they are added to the scene, ticked and drawn.
    static const std::array<VyrBase* GameController::*, kGroupCount> kGroups;

    void tickContents(double time, double dt) override;
    void netReplicate(Packet& packet) override;
    // Builds the scene and its groups on every peer, under the same ids everywhere.
    virtual void local_construct();
    void construct();

    // The visible world rectangle the scene camera is heading for: the screen times the zoom, centred on the
    // origin.
    WorldRect getVisibleRect() const;

    // The controller of the current role's world, or null (no role, or a world without one yet).
    static GameController* current();

    ContextBlender* scene = nullptr;
    VyrBase* rearParallaxLayer = nullptr;
    VyrBase* rearLayer = nullptr;
    VyrBase* levelObjectGroup = nullptr;
    VyrBase* particleGroup = nullptr;
    VyrBase* collectibleGroup = nullptr;
    VyrBase* enemyBulletGroup = nullptr;
    VyrBase* formationGroup = nullptr;
    VyrBase* enemyGroup = nullptr;
    VyrBase* playerBulletGroup = nullptr;
    VyrBase* effectGroup = nullptr;
    VyrBase* spareGroup = nullptr;
    VyrBase* satelliteGroup = nullptr;
    VyrBase* shipGroup = nullptr;
    VyrBase* topEffectGroup = nullptr;
    VyrBase* frontLayer = nullptr;
    VyrBase* frontParallaxLayer = nullptr;
    // Entries (ObjectLinkNode) watching the circles of the enemy side and of the player side, in the order
    // they were added; local to each peer.
    VyrBase enemyCircles;
    VyrBase playerCircles;
    WorldRect visibleRect;
    WorldRect playRect;
    int32_t difficulty = 0;
    // The current wave of the whole campaign (0..120) and its planet (wave / 10).
    int32_t wave = 0;
    int32_t planet = 0;
    // The profile's unlockable switches as they stood when the game began.
    std::array<uint8_t, kUnlockableCount> unlockables{};
    // The statistics of the wave in progress.
    Stats waveStats;
    // The direction the starfield travels in, radians; falling pick-ups and satellites read its current value,
    // drifting drops its target.
    InterpolatedValue starfieldDirection{6, 1.0f, true};
    float zoomFactor = 1.0f;
    float viewScale = 1.0f;
    // The level being played, whose camera scrolls with the scenery; null without one.
    Context* currentLevel = nullptr;

    // Census of the enemies ticked this frame (cleared before the children tick) and the seconds that have
    // passed with no primary enemy.
    int32_t primaryEnemies = 0;
    int32_t secondaryEnemies = 0;
    double noPrimaryTime = 0;
    // Whether the current wave is a boss wave (power-up rations are ten times larger).
    bool bBossWave = false;
    // The total health of the wave's counted enemies and the damage dealt to them (each hit counted up to the
    // enemy's remaining health): the heads-up display shows their ratio as the wave's progress.
    int32_t waveHealthTotal = 0;
    int32_t waveHealthDestroyed = 0;
    // Keys the session wants handed to eligible enemies; each yes of shouldGiveKey takes one.
    int32_t keysToOffer = 0;

    // Whether an eligible enemy is to carry a key now.
    bool shouldGiveKey();

private:
    // Drops the entries of a circle list whose circle is gone.
    static void dropLostEntries(VyrBase& list);
};

class RPCGameControllerConstruct : public RPC {
    VYR_CLASS(RPCGameControllerConstruct)
public:
    explicit RPCGameControllerConstruct(GameController* target = nullptr) : RPC(true, true, false, target) {}
    const RuntimeClass* targetClass() const override { return &GameController::classRecord; }
    void run() override { static_cast<GameController*>(target)->local_construct(); }
};

#define GC (GameController::current())
