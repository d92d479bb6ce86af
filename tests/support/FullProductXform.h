#pragma once
#include "core/Matrix4.h"

class Renderable;

// The world transform of a renderable in plain scale mode, composed step by step as the full product: its
// base matrix, the skin's origin, scale, rotation, post scale, position, then the parent matrix. What a
// shortcut to the transform must match bit for bit.
Matrix4 fullProductXform(const Renderable& object);
