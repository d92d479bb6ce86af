#pragma once
#include "core/VyrBase.h"

class Sound;

// A set of alternative sounds: each use picks one at random, never the same one twice in a row when the group
// has more than two, and the group sounds at most once per interval whichever member is picked.
class SoundGroup : public VyrBase {
public:
    void addSound(Sound* sound);
    // The member to play now; when the group sounded less than `interval` ago, the member's own minimum
    // interval holds its playback back.
    Sound* pick();
    // The object tree's picking under the pointer stays reachable beside the group's own pick.
    using VyrBase::pick;

    double interval = 0;
    VyrBase sounds;
    VyrBase* lastPicked = nullptr;
    double lastTime = 0;
};
