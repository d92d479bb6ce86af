/*
 * Registers the abstract beam class under Renderable, the only code here.
 */
#include "effects/BeamVisual.h"

VYR_REGISTER_ABSTRACT(BeamVisual, Renderable);
