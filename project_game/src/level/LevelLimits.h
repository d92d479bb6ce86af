#pragma once
#include <cstdint>

// What a level may ask of the game: the bounds of the counts and sequences its objects carry.
namespace levelLimits {

// Members a group spawns.
constexpr int32_t kMaxInstances = 256;
// Spawn sequences a group may start from (any negative value: the caller's).
constexpr int32_t kMaxSpawnSequence = 10000;
// Frequencies, offsets and batch sizes of spawn-sequence arithmetic.
constexpr int32_t kMaxSpawnArithmetic = 100000;

}  // namespace levelLimits
