#pragma once
#include <cstdint>

// The kinds of damage a hit carries: bits of one mask that targets compare with their immune, resistant and weak
// masks. A bullet's mask normally holds one bit; NONE is the damage of enemy shots, which ships do not weigh.
namespace DamageKind {
enum : int32_t {
    NONE = 0,
    CRASH = 1,      // ships touching enemies or terrain
    HEAT = 2,       // ion, gatling, laser, rockets, flame
    ELECTRIC = 4,   // lightning, fence beams
    PLASMA = 8,     // neutron, hyper gun, plasma, swarm missiles
    CRAZY = 16,     // crazy beams
    BLAST = 32,     // exploding bombs
    KINETIC = 64,   // machine gun, fork, microgun, uzi
    CORN = 128,     // corn, flu glops
    CORN_COB = 256, // the special corn hit that ends a corn cob
};
}
