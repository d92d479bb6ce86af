/*
 * Creates its RingPulse on the first tick and forwards ticks, drawing and scale changes to it
 * afterwards. Until then a new scale is only stored.
 */
#include "effects/GlowRing.h"

#include "base/EffectSupport.h"
#include "media/Quad.h"
#include "widgets/RingPulse.h"

GlowRing::GlowRing(const char16_t* frame_, double phaseRate_, UColor colour_, float scale_)
    : frame(frame_), phaseRate(phaseRate_), colour(colour_), scale(scale_)
{}

// Defined here because deleting the RingPulse through unique_ptr needs its complete type.
GlowRing::~GlowRing() = default;

void GlowRing::tick(double time, double dt)
{
    if (!made) {
        made = std::make_unique<RingPulse>(*static_cast<const Quad*>(findFrame(frame)), 0.0f, phaseRate);
        made->color = colour;
        // Applies the stored scale, including one set before the ring existed.
        setScale(scale);
    }
    made->tick(time, dt);
}

void GlowRing::renderAt(const V3& at)
{
    if (!made) {
        return;
    }
    made->position = at;
    made->onXformChanged();
    made->render();
}

void GlowRing::setScale(float newScale)
{
    scale = newScale;
    if (made) {
        made->scale = V3(scale, scale, 1.0f);
    }
}
