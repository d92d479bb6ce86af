/*
 * Hands its own camera to the snow it adds as child.
 */
#include "widgets/ContextSnow.h"

#include "widgets/SnowParticles.h"

ContextSnow::ContextSnow() { addChild(new SnowParticles(camera, 1.0f, 1.0f)); }
