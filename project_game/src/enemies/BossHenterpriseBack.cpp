/*
 * Sets up the rear picture at double scale, parked at y -4096 until the body carries it along.
 */
#include "enemies/BossHenterpriseBack.h"

#include "base/EffectSupport.h"

VYR_REGISTER(BossHenterpriseBack, Renderable);

namespace {
constexpr float kBackScale = 2.0f;
constexpr float kParkedY = -4096;
}  // namespace

BossHenterpriseBack::BossHenterpriseBack()
{
    setSkin(findFrame(u"bossHenterpriseBack:0"));
    setScaleXY(kBackScale);
    setPosition(V3(0, kParkedY, 0));
}
