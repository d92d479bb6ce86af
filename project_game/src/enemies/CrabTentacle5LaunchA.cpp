/*
 * Supplies the rest, thrown and aim angles, in radians, that setPosePreset reads; the last column
 * keeps further segments at angle 0.
 */
#include "enemies/CrabTentacle5LaunchA.h"

#include "core/MathConstants.h"

VYR_REGISTER(CrabTentacle5LaunchA, CrabTentacle5Launch);

namespace {
// Rest, thrown and aim, root first.
constexpr CrabTentacle5Launch::Poses kCrabPosesA = {{kPi / 4, -kHalfPi, -3 * kPi / 8, 0}, {kPi / 4, 5 * kPi / 8, kHalfPi, 0}, {-kPi / 8, -kHalfPi, -kPi / 4, 0}};
}

const CrabTentacle5Launch::Poses* CrabTentacle5LaunchA::posePresets() const { return &kCrabPosesA; }
