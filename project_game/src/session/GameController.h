#pragma once
#include <array>
#include <cstdint>

#include "core/Context.h"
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
    float zoomFactor = 1.0f;
    float viewScale = 1.0f;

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
