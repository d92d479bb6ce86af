#pragma once
#include "base/ClientCall.h"
#include "base/ReplicatedCall.h"
#include "waves/Wave.h"

namespace wire {
using WaveVariant = PackedIn<0, Wave::kMostVariant>;
}  // namespace wire

GAME_CALL(RPCWaveSetVariant, &Wave::local_setVariant, wire::WaveVariant);
GAME_CALL(RPCWaveOnStateChange, &Wave::local_onStateChange);
GAME_CALL(RPCWaveShowIntro, &Wave::local_showIntro);
GAME_CALL(RPCWaveCreateWave, &Wave::local_buildWave);
GAME_CALL(RPCWaveClearWaveObjects, &Wave::clearWaveObjects);
GAME_CLIENT_CALL(RPCWaveShowBanner, &Wave::local_showBanner, wire::XY, wire::Half, wire::Bit);
