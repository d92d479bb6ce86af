#pragma once
#include <cstdint>
#include <string>

#include "appdata/GameIds.h"

class SoundStream;

// The fixed tables of the campaign's twelve planets: the level file, whether the flight to the next planet
// goes through hyperspace, the music, the starfield style, the background layer, the tip shown on leaving,
// and the music streams by their number.
class PlanetData {
public:
    static constexpr int32_t NUMPLANETS = campaign::kPlanets;
    // The music numbers; 0 is no music (or no change).
    enum Music : int32_t {
        MUSIC_NONE = 0, MUSIC_GAME1, MUSIC_GAME2, MUSIC_GAME3, MUSIC_BOSS_FIGHT, MUSIC_VILLAIN, MUSIC_WIN,
        MUSIC_THEME, MUSIC_WIND_HOWL, MUSIC_COUNT
    };
    // The background layer kinds: 1 open space, 2 water caustics, 3 cave, 4 storm foreground, 5 earth.
    static constexpr int32_t kOpenSpace = 1;

    // The planet's level file, empty for planets without one.
    static std::u16string getLevelFileName(int32_t planet);
    // Whether the flight from the planet to the next goes through hyperspace; planet 0..11.
    static bool enterHyperspace(int32_t planet);
    static int32_t getPlanetMusic(int32_t planet);
    // Planet 0..12.
    static int32_t getStarfieldStyle(int32_t planet);
    // The background layer kind of the planet.
    static int32_t getBackgroundLayer(int32_t planet);
    // The stream of a music number, or null for none; fatal outside 0..8.
    static SoundStream* musicEnum2SoundStream(int32_t music);
    // The hint for the input device in use, shown when the planet of that index is left; empty for none.
    static std::u16string getTip(int32_t index);
    static std::u16string getSecondTip(int32_t, int32_t) { return {}; }
};
