#pragma once
#include <cstdint>

#include "media/Renderable.h"
#include "widgets/Focusable.h"

// One clickable flag of the language screen: a press on it makes its language the engine's choice and ends
// the screen. Keys and controllers reach it at its centre.
class LanguageFlag : public Renderable, public Focusable {
public:
    // The skin index must lie within the "languageFlags" texture; a wrong one is fatal.
    LanguageFlag(int32_t language, int32_t skinIndex);

    void tick(double time, double dt) override;
    V3 getNavigationPoint(int32_t index) override;

    int32_t language;
};
