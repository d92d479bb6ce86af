#pragma once
#include <cstdint>

class BasicLink;
class VyrBase;

// The load of the death benchmarks: deaths per second, over this many frames.
inline constexpr double kDeathsPerSecond = 50;
inline constexpr int kFrames = 600;

// What the benchmarks share: this thread's CPU clock, the pieces of a tree, and the client-side effects of
// one enemy's death.

// CPU time of this thread in seconds: the machine's other work does not count.
double threadSeconds();
// The node and all its descendants, with the sprites that layers among them hold.
int64_t countPieces(const BasicLink& node);
// A burning explosion with debris, a debris spray and a spark burst at (x, y), appended to `scene`.
void throwDeathEffects(VyrBase& scene, float x, float y);
