#pragma once
#include "media/Renderable.h"

// The rear layer of the ship boss, drawn beneath the pick-ups and bullets while the hull is drawn above them.
// It waits out of sight until the body moves it along with itself every tick.
class BossHenterpriseBack : public Renderable {
    VYR_CLASS(BossHenterpriseBack)
public:
    BossHenterpriseBack();
};
