/*
 * Replaces the base fight's strength: this constructor runs after the base's, so its health,
 * points and knife speed win.
 */
#include "enemies/BossSpecialForcesBoth.h"

VYR_REGISTER(BossSpecialForcesBoth, BossSpecialForcesA);

namespace {
constexpr int32_t kForcesBothHealth = 125000;
constexpr int32_t kForcesBothPoints = 125000;
constexpr float kForcesBothKnifeSpeed = 300;
}  // namespace

BossSpecialForcesBoth::BossSpecialForcesBoth()
{
    setStrength(kForcesBothHealth, kForcesBothPoints, kForcesBothKnifeSpeed);
}
