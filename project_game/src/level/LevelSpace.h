#pragma once
#include "core/V3.h"

// Where level points stand in the game: the level of the session being played is seen through its own camera,
// the play field through the scene's; a level point maps to the play-field point seen at the same place on
// the screen. Without a level (or a session) points pass unchanged.
class LevelSpace {
public:
    static V3 toPlay(const V3& levelPoint);
    // The level point seen where the play-field point is.
    static V3 toLevel(const V3& playPoint);
};
