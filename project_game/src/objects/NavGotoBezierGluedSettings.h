#pragma once

// Which points of a glued path stay on the scrolling scenery: the first, the last or all of them.
struct NavGotoBezierGluedSettings {
    bool bGlueFirstPoint = true;
    bool bGlueLastPoint = false;
    bool bGlueAllPoints = false;
};
