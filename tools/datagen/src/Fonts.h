#pragma once
#include "Output.h"

namespace datagen {

// Rasterises the font pages of code pages 1250, 1251 and 1252 for the five game fonts, and the tiny font's
// symbol pages, from a free font with FreeType, with `pixels` image pixels to a logical one in each direction.
void generateFonts(Output& out, int pixels = 1);
}
