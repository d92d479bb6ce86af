#pragma once
#include <chrono>
#include <utility>

#include "core/Vyr.h"
#include "scene/Console.h"

// Runs the step and prints on the console the label and how long the step took, in the format (with %s for the
// label and %lf for the time) and the unit (seconds per unit).
template <class F>
void editorTimedAs(const char16_t* format, double unitSeconds, const char16_t* label, F&& step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (vyr && vyr->pConsole) {
        vyr->pConsole->print(format, label, seconds / unitSeconds);
    }
}

// A step of the panel's building: "label: 1.2 ms".
template <class F>
void editorTimed(const char16_t* label, F&& step)
{
    editorTimedAs(u"%s: %.1lf ms", 0.001, label, std::forward<F>(step));
}

// A step of copying an object: "Label time=0.000123456" in seconds.
template <class F>
void editorCopyTimed(const char16_t* label, F&& step)
{
    editorTimedAs(u"%s time=%.9lf", 1.0, label, std::forward<F>(step));
}
