#pragma once
#include "LevelBuilder.h"

// The ways the levels' enemies come into view, in view coordinates (the view is about 800 wide and 480 high
// around its centre; points beyond 420 across or 300 up lie outside it).
class Flights {
public:
    // Straight across the view at the height, from the right or the left, and out at the other side.
    static LevelBuilder::Flight across(bool fromRight, float y, float seconds);
    // Down from above at x, through the lower half of the view and out above the other side.
    static LevelBuilder::Flight dive(float x, float seconds);
    // Down from above to the point, held there, firing every few seconds.
    static LevelBuilder::Flight drop(const V3& to, float seconds, double fireEvery);
    // In from the side above the view towards the centre: the entry of a block.
    static LevelBuilder::Flight entry(bool fromRight, float seconds);
    // A loop through the middle of the view, in from one side and out the same side.
    static LevelBuilder::Flight loop(bool fromRight, float seconds);
    // Up from below the view at x and out above it: what rises from the depths or the ground.
    static LevelBuilder::Flight rise(float x, float seconds);
};
