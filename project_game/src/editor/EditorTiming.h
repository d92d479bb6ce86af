#pragma once
#include <chrono>

#include "core/Vyr.h"
#include "scene/Console.h"

// Runs the step and prints on the console how long it took under the label.
template <class F>
void editorTimed(const char16_t* label, F&& step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (vyr && vyr->pConsole) {
        vyr->pConsole->print(u"%s: %.1lf ms", label, ms);
    }
}
