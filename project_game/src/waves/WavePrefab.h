#pragma once
#include "waves/Wave.h"

class EditorLevel;
class SessionWorld;

// A wave played from the planet's level file: it builds nothing itself. The wave fires the level's trigger points
// as the camera passes them, and they place the enemies; it brings the level's collision circles into play while
// they are in the level camera's view. The tenth wave of the planet is its boss wave, named
// after the planet's boss.
class WavePrefab : public Wave {
    VYR_CLASS(WavePrefab)
public:
    // After the base tick, on the server: the trigger pass, then the collision pass.
    void tick(double time, double dt) override;
    // Replicated: the level's trigger point with the identity fires on every peer.
    void fireTrigger(int32_t editorObjectUID);
    void local_fireTrigger(int32_t editorObjectUID);
    void local_showIntro() override;
    void local_createWave() override {}

private:
    // While a wave is in play, every trigger point the camera has passed since the wave's rail node fires.
    void fireDueTriggers(const SessionWorld& world, const EditorLevel& level);
    // Every collision circle of the level that has no helper and meets the level camera's view gets one.
    static void spawnCollisionHelpers(SessionWorld& world, EditorLevel& level);
};
