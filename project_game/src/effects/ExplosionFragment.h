#pragma once
#include "widgets/FlyingSprite.h"

// A tongue of flame that flies out along its angle, stretched along it and shrinking in length as it
// goes, cooling from yellow through red to grey smoke over its life.
class ExplosionFragment : public FlyingSprite {
    VYR_CLASS(ExplosionFragment)
public:
    ExplosionFragment(float x, float y, float z, float distance, float angle, float scale, Texture* sheet, double rate);

    float baseScale = 1;

protected:
    void pose(float p) override;
};
