#pragma once
#include "core/Color.h"
#include "core/V3.h"

// Draws the skin (a required resource, by name) once at the point with the scale and tint, through the current
// camera.
void drawSkinAt(const char16_t* skin, const V3& at, const V3& scale = V3(1, 1, 1), UColor color = 0xffffffff);
