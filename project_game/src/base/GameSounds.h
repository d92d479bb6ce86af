#pragma once
#include "core/LogGate.h"
#include "core/V3.h"
#include "net/ClientOnlyScope.h"
#include "net/NetRole.h"

class Sound;
class SoundStream;

// The sounds of game objects. They play only where the game is shown: on a client role (or without a role),
// and not on the second local client of a machine that shows one game for two players.

// One-shot play at a volume 0..1; a sound started again within its least replay interval is heard once.
void playSound(Sound* sound, float volume);
// One-shot play panned by the x of a world position across the screen, at a random pitch offset between the
// two bounds (from the process's local generator).
void playSoundAt(Sound* sound, const V3& position, float minPitchOffset, float maxPitchOffset);
// The pan of a world x: -1 at the left screen edge, 0 in the middle, +1 at the right edge, clamped beyond.
float screenPan(float x);
// Plays a stream from its start unless it is already playing.
void playStream(SoundStream* stream);

// Runs `play` when this side shows the game (inside a client-only scope); the lines it logs are the game's account
// of what it shows.
template <class Play>
void whereShown(Play play)
{
    ClientOnlyScope scope;
    if (!scope.skip && !NetRole::currentIsSecondLocalClient()) {
        const LogGate::GameLines lines;
        play();
    }
}
