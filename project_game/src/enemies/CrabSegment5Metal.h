#pragma once
#include "enemies/CrabSegment5.h"

// An armoured segment of a crab tentacle, drawn by the side its tentacle is on.
class CrabSegment5Metal : public CrabSegment5 {
    VYR_CLASS(CrabSegment5Metal)
public:
    void netPostReplicate() override;
    void local_constructSegment(const V3& at, float segmentScale, float size, bool isFlipped) override;
};
