#include "objects/GiftWeapon.h"

#include <vector>

#include "core/RandomSeed.h"
#include "net/NetRole.h"
#include "base/SessionWorld.h"

namespace {

constexpr int32_t kWeaponTypes = 13;

// The planet from which each weapon type is offered, and the unlockable it needs (-1: none).
struct GiftRule {
    int32_t fromPlanet;
    int32_t unlockable;
};
constexpr GiftRule kRules[kWeaponTypes] = {{0, -1}, {0, -1}, {0, -1}, {4, 16}, {1, -1}, {4, 17}, {4, 27},
                                            {3, -1}, {3, -1}, {2, -1}, {0, -1}, {2, -1}, {1, -1}};

std::vector<int32_t> candidates()
{
    const SessionWorld* world = SessionWorld::current();
    const int32_t planet = world ? world->planet : 0;
    const bool rush = world && world->isUnlocked(CampaignPosition::kWeaponsRushUnlockable);
    std::vector<int32_t> offered;
    for (int32_t type = 0; type < kWeaponTypes; ++type) {
        const GiftRule& rule = kRules[type];
        const bool unlocked = rule.unlockable < 0 || (world && world->isUnlocked(rule.unlockable));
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
    const uint32_t n = useSharedRandom && THEROLE ? THEROLE->random.getI(count) : nextRandom() % count;
    return offered[n];
}
