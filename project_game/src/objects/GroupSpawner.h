#pragma once
#include <cstdint>

#include "media/Renderable.h"
#include "objects/HoldingGroup.h"

class MeshSkin;

// A visible, shootable spawner that emits its waiting members in timed events grouped into bursts; each
// member starts at the spawner's pose. It pauses after `toSpawn` releases and, with a refill set, resumes
// whenever the members in play fall to the threshold. A rippling overlay is drawn under it on the clients.
class GroupSpawner : public HoldingGroup {
    VYR_CLASS(GroupSpawner)
public:
    enum SpawnerState : int32_t { SPAWNER_IDLE = 0, SPAWNER_SPAWNING = 1, SPAWNER_PAUSED = 2 };
    static constexpr float kCircleRadius = 35.0f;

    GroupSpawner();

    // The group's own call for handing over a member; the body is the same as the base one.
    void addMember(Enemy* member);
    void construct(double firstDelay, double burst, double spawn, int32_t events, int32_t batch);
    virtual void local_constructGroup(double firstDelay, double burst, double spawn, int32_t events, int32_t batch);
    void setRefill(int32_t threshold, int32_t count);
    virtual void local_setRefill(int32_t threshold, int32_t count);
    // Clients only: the flash and the sound of a spawn event.
    void spawnEffect();
    virtual void local_spawnEffect();

    void tick(double time, double dt) override;
    void render() override;
    void onXformChanged() override;
    bool isEmpty() const override;
    void local_vanish() override;

    double spawnTimer = 0;
    double burstInterval = 0;
    double spawnInterval = 0;
    int32_t eventsPerBurst = 0;
    int32_t spawnBatchSize = 0;
    int32_t eventCounter = 0;
    int32_t refillThreshold = 0;
    int32_t refillTarget = 999;
    int32_t toSpawn = 999;
    Renderable rippleLayer;

protected:
    void server_release(double time, double dt) override;

private:
    void server_spawnEvent();
    // Server only: starts the member at the spawner's pose, then releases it.
    bool spawnMember();
    MeshSkin* rippleMesh() const;
};
