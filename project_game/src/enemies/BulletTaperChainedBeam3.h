#pragma once
#include "enemies/BulletTaperChained.h"

// The emperor hen's sweeping electric cone beam.
class BulletTaperChainedBeam3 : public BulletTaperChained {
    VYR_CLASS(BulletTaperChainedBeam3)
public:
    BulletTaperChainedBeam3();
};
