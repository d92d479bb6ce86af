#pragma once

// Which points of a glued path stay on the scrolling scenery: the first, the last or all of them (none until
// its creator says).
struct NavGotoBezierGluedSettings {
    bool bGlueFirstPoint = false;
    bool bGlueLastPoint = false;
    bool bGlueAllPoints = false;
};
