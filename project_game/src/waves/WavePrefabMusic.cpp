#include "waves/WavePrefabMusic.h"

#include "base/SessionWorld.h"
#include "waves/PlanetData.h"

VYR_REGISTER(WavePrefabMusic, WavePrefab);

void WavePrefabMusic::local_showIntro()
{
    WavePrefab::local_showIntro();
    // The session starts the wave's music after the intro.
    music = PlanetData::getPlanetMusic(controller().planet);
}
