#pragma once
#include "enemies/IceRock.h"

// The ice rock a boss throws: not counted in the wave, worth 1 point, no coin, and its pieces are variants too.
class IceRockVariant : public IceRock {
    VYR_CLASS(IceRockVariant)
public:
    IceRockVariant();

    void netPostReplicate() override;
    IceRock* createPiece() const override;
};
