/*
 * Builds the two-boss variant: it inherits the whole fight and replaces only health and points.
 */
#include "enemies/BossSpecialNeedsBoth.h"

VYR_REGISTER(BossSpecialNeedsBoth, BossSpecialNeedsA);

namespace {
constexpr int32_t kNeedsBothHealth = 125000;
constexpr int32_t kNeedsBothPoints = 125000;
}  // namespace

BossSpecialNeedsBoth::BossSpecialNeedsBoth() { setStrength(kNeedsBothHealth, kNeedsBothPoints); }
