#pragma once
#include "base/ObjectRegistration.h"
#include "base/SessionWorld.h"
#include "waves/Wave.h"

// The base of the boss waves: the intro marks the wave as a boss wave (power-ups, a still starfield and the
// boss music unless the wave chose its own), and the formation is the boss alone, which enters, fights and
// leaves by itself. Shared code only: the boss waves stand in the class registry as waves.
class WaveBoss : public Wave {
public:
    void local_showIntro() override;

protected:
    // Makes a boss of class T in the scene on every peer; its construct call sets it up.
    template <class T>
    static void spawnBoss()
    {
        addRegistered(controller().enemyGroup, new T, [](T& boss) { boss.construct(); });
    }
};
