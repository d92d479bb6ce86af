#pragma once
#include <cstdint>

// The weapon type (0..12) of a gift: one of the weapons the game offers at the current planet, with equal
// chance. The draw comes from the shared random source when asked (inside a body every peer runs), else
// from the local generator.
int32_t pickGiftWeaponType(bool useSharedRandom);
