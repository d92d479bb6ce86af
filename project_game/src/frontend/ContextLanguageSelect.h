#pragma once
#include <cstdint>
#include <vector>

#include "scene/Context.h"

class Renderable;

// The language screen: one flag for every enabled language in a row. The arrow keys move the highlight,
// Enter or Space picks it, and a click picks the flag under the pointer. The pick becomes the engine's
// language choice and the screen finishes.
class ContextLanguageSelect : public Context {
public:
    ContextLanguageSelect();

    void tickContents(double time, double dt) override;

private:
    void choose(size_t index);
    void highlight(size_t index);

    std::vector<int32_t> languages;
    std::vector<Renderable*> flags;
    size_t highlighted = 0;
};
