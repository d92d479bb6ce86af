#pragma once
#include <cstdint>

#include "effects/ParticleEmitter.h"

// Air bubbles over a fan, each with its own size and lifetime (underwater scenes and cutscenes).
class AirBubbleEmitter : public ParticleEmitter {
    VYR_CLASS(AirBubbleEmitter)
public:
    AirBubbleEmitter(int32_t count, float x, float y, float z, float distA, float distB, float dir, float spread,
                     float scaleA, float scaleB, uint32_t colour, double lifeA, double lifeB);
};
