/*
 * Draws a gift's weapon type by listing the types allowed at the current planet and picking one
 * index from that list.
 */
#include "objects/GiftWeapon.h"

#include <vector>

#include "appdata/GameIds.h"
#include "core/RandomSeed.h"
#include "net/NetRole.h"
#include "base/SessionWorld.h"

namespace {

// The planet from which each weapon type is offered, and the unlockable it needs (-1: none).
struct GiftRule {
    int32_t fromPlanet;
    int32_t unlockable;
};
constexpr GiftRule kRules[weapons::kCount] = {
    {0, -1}, {0, -1}, {0, -1}, {4, unlockables::kGatlingWeapon}, {1, -1}, {4, unlockables::kPlasmaWeapon},
    {4, unlockables::kForkWeapon}, {3, -1}, {3, -1}, {2, -1}, {0, -1}, {2, -1}, {1, -1}};

std::vector<int32_t> candidates()
{
    // Without a world the planet counts as 0 and nothing is unlocked, which leaves types 0, 1, 2
    // and 10. Those four have no condition, so the list is never empty.
    const SessionWorld* world = SessionWorld::current();
    const int32_t planet = world ? world->planet : 0;
    const bool rush = world && world->isUnlocked(unlockables::kWeaponsRush);
    std::vector<int32_t> offered;
    for (int32_t type = 0; type < weapons::kCount; ++type) {
        const GiftRule& rule = kRules[type];
        const bool unlocked = rule.unlockable < 0 || (world && world->isUnlocked(rule.unlockable));
        // The rush lifts the planet condition but not the unlockable one. At planet 2 without it,
        // types 0, 1, 2, 4 and 9 to 12 are offered.
        if (unlocked && (rush || planet >= rule.fromPlanet)) {
            offered.push_back(type);
        }
    }
    return offered;
}

}  // namespace

int32_t pickGiftWeaponType(bool useSharedRandom)
{
    const std::vector<int32_t> offered = candidates();
    const auto count = static_cast<uint32_t>(offered.size());
    // Peers sharing the draw agree on the type only if their lists agree too, because n is an
    // index into the list and not a type.
    const uint32_t n = useSharedRandom && THEROLE ? THEROLE->random.getI(count) : localRandom() % count;
    return offered[n];
}
