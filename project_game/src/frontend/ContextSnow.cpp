/*
 * Puts falling snow into a context, seen through its own camera.
 */
#include "frontend/ContextSnow.h"

#include "frontend/SnowParticles.h"

ContextSnow::ContextSnow() { addChild(new SnowParticles(camera, 1.0f, 1.0f)); }
