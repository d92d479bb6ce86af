/*
 * Supplies this variant's rest, thrown and aim angles, in radians, which setPosePreset looks up
 * through the virtual posePresets.
 */
#include "enemies/CrabTentacle5LaunchB.h"

#include "core/MathConstants.h"

VYR_REGISTER(CrabTentacle5LaunchB, CrabTentacle5Launch);

namespace {
// Rest, thrown and aim, root first.
constexpr CrabTentacle5Launch::Poses kCrabPosesB = {{3 * kPi / 8, -kHalfPi, -kPi / 4, 0}, {kHalfPi, 3 * kPi / 4, kPi / 4, 0}, {kPi / 4, -kHalfPi, -kPi / 4, 0}};
}

const CrabTentacle5Launch::Poses* CrabTentacle5LaunchB::posePresets() const { return &kCrabPosesB; }
