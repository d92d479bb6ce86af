/*
 * Runs the base class's level-file creation first, then has the controller play the music
 * PlanetData lists for its current planet.
 */
#include "waves/WavePrefabMusic.h"

#include "base/SessionWorld.h"
#include "waves/PlanetData.h"
#include "waves/WaveCalls.h"

VYR_REGISTER(WavePrefabMusic, WavePrefab);
GAME_REGISTER_OWN_CALL(RPCWavePrefabMusicCreateWave, WavePrefabMusic, RPCWaveCreateWave);

void WavePrefabMusic::local_createWave()
{
    WavePrefab::local_createWave();
    controller().setMusic(PlanetData::getPlanetMusic(controller().planet));
}
