#pragma once

// Where a level places a crystal: the level object whose place, turn, size and colour the in-game crystal takes,
// and the camera rail distance past which the crystal goes (0: never).
class CrystalSite {
public:
    virtual ~CrystalSite() = default;

    virtual float disappearDistance() const = 0;
};
