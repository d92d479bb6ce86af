#pragma once

// Where a level places a submarine: the level object that tells whether the hull is mirrored left to right.
class SubmarineSite {
public:
    virtual ~SubmarineSite() = default;

    virtual bool flipsHorizontally() const = 0;
};
