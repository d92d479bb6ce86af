#pragma once
#include <array>
#include <cstdint>

#include "appdata/GameIds.h"
#include "language/TextIds.h"

// The unlockables of a career, one row each in the order of unlockables::Id: the caption text (its hint is the
// next text), the price in keys and the exclusive group (at most one entry of a group is switched on).
struct UnlockableEntry {
    int32_t caption;
    int32_t cost;
    int32_t group;
};

namespace unlockables {

constexpr int32_t kNoGroup = 0;
constexpr int32_t kBackgrounds = 1;
constexpr int32_t kShipPaint = 2;

constexpr auto kTable = std::to_array<UnlockableEntry>({
    {TXT_UNLOCKABLEBACKGROUNDZVF, 10, kBackgrounds},
    {TXT_UNLOCKABLEBACKGROUNDZVG, 10, kBackgrounds},
    {TXT_UNLOCKABLEBACKGROUNDZVH, 10, kBackgrounds},
    {TXT_UNLOCKABLEBACKGROUNDZVJ, 10, kBackgrounds},
    {TXT_UNLOCKABLEUNDERWEAR, 20, kNoGroup},
    {TXT_UNLOCKABLECUSTOMIZATION_FUSELAGE, 30, kNoGroup},
    {TXT_UNLOCKABLECUSTOMIZATION_PODS, 30, kNoGroup},
    {TXT_UNLOCKABLECUSTOMIZATION_WING, 30, kNoGroup},
    {TXT_UNLOCKABLECUSTOMIZATION_PAINTINTENSITY, 30, kNoGroup},
    {TXT_UNLOCKABLECUSTOMIZATION_SPECULAR, 30, kNoGroup},
    {TXT_UNLOCKABLEDIFFICULTY2, 40, kNoGroup},
    {TXT_UNLOCKABLEPROGRESSINDICATOR, 50, kNoGroup},
    {TXT_UNLOCKABLEPOINTSINDICATOR, 50, kNoGroup},
    {TXT_UNLOCKABLEDAMAGEINDICATOR, 50, kNoGroup},
    {TXT_UNLOCKABLEDESTRUCTIONMETER, 50, kNoGroup},
    {TXT_UNLOCKABLEWAVE0WEAPONS, 60, kNoGroup},
    {TXT_UNLOCKABLEGATLINGWEAPON, 75, kNoGroup},
    {TXT_UNLOCKABLEPLASMAWEAPON, 75, kNoGroup},
    {TXT_UNLOCKABLEALTERNATIVESUPER, 100, kNoGroup},
    {TXT_UNLOCKABLESCORING_ONELIFE, 100, kNoGroup},
    {TXT_UNLOCKABLESCORING_NOEXTRALIVES, 100, kNoGroup},
    {TXT_UNLOCKABLESCORING_HALVEMISSILES, 100, kNoGroup},
    {TXT_UNLOCKABLESCORING_NOPOWERUPS, 100, kNoGroup},
    {TXT_UNLOCKABLEDOCKREARLEFT, 150, kNoGroup},
    {TXT_UNLOCKABLEDOCKREARRIGHT, 150, kNoGroup},
    {TXT_UNLOCKABLEDOCKLEFT, 150, kNoGroup},
    {TXT_UNLOCKABLEDOCKRIGHT, 150, kNoGroup},
    {TXT_UNLOCKABLEFORKWEAPON, 150, kNoGroup},
    {TXT_UNLOCKABLESPACESHIP_GOLD, 300, kShipPaint},
    {TXT_UNLOCKABLESPACESHIP_WHITE, 500, kShipPaint},
    {TXT_UNLOCKABLESPACESHIP_BLACK, 1000, kShipPaint},
});
static_assert(kTable.size() == kCount, "one row per unlockable");

}  // namespace unlockables
