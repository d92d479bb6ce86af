#pragma once

class EditorLevel;

// The earth: the last descent. The camera drops through layers of cloud towards the blue planet that grows
// below, with the sun behind; the waves' own grids of chickens rise to meet the ship, and the level adds lighter
// streams and divers on top, and the coop's flight at the surface.
class EarthLevel {
public:
    static EditorLevel* build();
};
