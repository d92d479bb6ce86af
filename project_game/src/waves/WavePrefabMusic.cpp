#include "waves/WavePrefabMusic.h"

#include "base/SessionWorld.h"
#include "waves/PlanetData.h"

VYR_REGISTER(WavePrefabMusic, WavePrefab);

void WavePrefabMusic::local_createWave()
{
    WavePrefab::local_createWave();
    controller().setMusic(PlanetData::getPlanetMusic(controller().planet));
}
