#pragma once
#include <cstdint>

// The numbers the game's tiers share: unlockables, weapon kinds, the campaign's shape and session states. Each is
// stored in profiles, saved games or packets by its number, so the numbers never change.

namespace unlockables {

// The unlockables of a career, by their index in the profile's owned and switch arrays and the session's
// switches. The white and black ships do more than paint the ship: the white one keeps the weapon's power level
// at 5 or more, the black one adds damage to enemies.
enum Id : int32_t {
    kBackground1 = 0,
    kBackground2,
    kBackground3,
    kBackground4,
    kUnderwear,
    kCustomFuselage,
    kCustomPods,
    kCustomWing,
    kCustomPaintIntensity,
    kCustomSpecular,
    kTopDifficulty,
    kProgressIndicator,
    kPointsIndicator,
    kDamageIndicator,
    kDestructionMeter,
    kWeaponsRush,
    kGatlingWeapon,
    kPlasmaWeapon,
    kAlternativeSuper,
    kOneLife,
    kNoExtraLives,
    kHalveMissiles,
    kNoPowerups,
    kDockRearLeft,
    kDockRearRight,
    kDockLeft,
    kDockRight,
    kForkWeapon,
    kGoldShip,
    kWhiteShip,
    kBlackShip,
    kCount
};

}  // namespace unlockables

namespace weapons {

// The weapon kinds by number; NONE, their count, is the number of a bare weapon.
enum WeaponType : int32_t {
    ION = 0,
    NEUTRON,
    LASER,
    GATLING,
    LIGHTNING,
    PLASMA,
    FORK,
    MACHINEGUN,
    SWARM,
    CRAZY,
    HYPERGUN,
    UZI,
    CORN,
    NONE
};
inline constexpr int32_t kCount = NONE;

}  // namespace weapons

namespace medals {

// The kinds of medal a wave or a planet can earn; a career counts each per difficulty.
inline constexpr int32_t kCount = 13;
// The campaign trophy, the last kind, has a picture for each difficulty: bronze, silver and gold.
inline constexpr int32_t kTrophy = 12;

// The frame of the "medals" sheet that shows the kind won on the difficulty.
constexpr int32_t frameOf(int32_t kind, int32_t difficulty) { return kind < kTrophy ? kind : kTrophy + difficulty; }

}  // namespace medals

namespace campaign {

// The campaign's shape: planets 0..11 of ten waves each, wave w of the campaign being wave w % 10 of planet w / 10.
// Winning the last wave moves the session's wave on to kWaves, the campaign's end.
inline constexpr int32_t kPlanets = 12;
inline constexpr int32_t kWavesPerPlanet = 10;
inline constexpr int32_t kWaves = kPlanets * kWavesPerPlanet;

}  // namespace campaign

namespace session {

// The session's states.
enum State : int32_t {
    STATE_NONE = 0, STATE_START, STATE_PLANET_SETUP, STATE_ARRIVAL, STATE_CHAPTER_TITLE, STATE_WAVE_SETUP,
    STATE_WAVE_CREATION, STATE_WAVE_IN_PROGRESS, STATE_WAVE_COMPLETE, STATE_WAVE_RESULTS, STATE_PLANET_CLEAR,
    STATE_DEPARTURE, STATE_DEPARTURE_FADE, STATE_GAME_OVER, STATE_GAME_OVER_MESSAGE, STATE_CAMPAIGN_COMPLETE,
    STATE_ENDING, STATE_END_FADE, STATE_END
};

}  // namespace session
