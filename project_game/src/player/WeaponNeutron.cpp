/*
 * Looks up the neutron gun's bullets in a table by power level, fires them and plays the shot
 * sound at the level's pitch. A row names a grade for the centre and for three possible side
 * pairs, and fanAt adds those that are present. The layout depends on the level alone, so there is
 * no shot count to keep or replicate.
 */
#include "player/WeaponNeutron.h"

#include <algorithm>

#include "base/GameSounds.h"
#include "base/RegistrationLabel.h"
#include "base/WeaponCalls.h"
#include "core/ResourceManager.h"
#include "media/Sound.h"
#include "player/BulletNeutron1.h"
#include "player/BulletNeutron2.h"

VYR_REGISTER(WeaponNeutron, Weapon);
GAME_REGISTER_OWN_CALL(RPCWeaponNeutronFire, WeaponNeutron, RPCWeaponFire);

namespace {

// Grades: -1 none, 0 BulletNeutron, 1 BulletNeutron1, 2 BulletNeutron2.
struct NeutronRow {
    int8_t centre;
    // How far forward the centre bullet starts; it is 5 from level 8 and 0 before.
    float centreForward;
    int8_t innerPair;   // at (-5, +-10)
    int8_t middlePair;  // at (-5, +-14)
    int8_t outerPair;
    // Read only when the row has an outer pair; the other rows hold 0.
    float outerSide;    // at (-10, +-outerSide)
};

// Levels 0 to 9, then 10 to 19, then 20 and above.
constexpr NeutronRow kNeutronRows[12] = {
    {0, 0, -1, -1, -1, 0},  {1, 0, -1, -1, -1, 0},  {-1, 0, 0, -1, -1, 0}, {1, 0, -1, 0, -1, 0},
    {0, 0, -1, 1, -1, 0},   {1, 0, -1, 1, -1, 0},   {2, 0, -1, 1, -1, 0},  {1, 0, -1, 2, -1, 0},
    {2, 5, -1, 1, 0, 24},   {2, 5, -1, 1, 1, 24},   {2, 5, -1, 2, 1, 24},  {2, 5, -1, 2, 2, 26},
};

// The grade must be 0 to 2. A -1 would index before the array, so callers test for it first.
WeaponFan::Make neutronGrade(int8_t g)
{
    constexpr WeaponFan::Make kGrades[3] = {&WeaponFan::make<BulletNeutron>, &WeaponFan::make<BulletNeutron1>,
                                            &WeaponFan::make<BulletNeutron2>};
    return kGrades[g];
}

}  // namespace

WeaponNeutron::WeaponNeutron()
{
    type = NEUTRON;
    shotInterval = 0.35;
    heatCost = 0.15f;
}

WeaponFan WeaponNeutron::fanAt(int32_t level)
{
    WeaponFan fan;
    if (level < 0) {
        return fan;
    }
    // Level 8 gives a grade 2 centre bullet 5 ahead, a grade 1 middle pair and a grade 0 outer
    // pair at sides -24 and 24, five bullets in all. Level 15 uses row 10.
    const NeutronRow& row = kNeutronRows[level < 10 ? level : level < 20 ? 10 : 11];
    if (row.centre >= 0) {
        fan.add(neutronGrade(row.centre), row.centreForward, 0);
    }
    // Level 2 is the one row with an inner pair, and it has no other bullets.
    if (row.innerPair >= 0) {
        fan.addPairMinusFirst(neutronGrade(row.innerPair), -5, 10);
    }
    if (row.middlePair >= 0) {
        fan.addPairMinusFirst(neutronGrade(row.middlePair), -5, 14);
    }
    if (row.outerPair >= 0) {
        fan.addPairMinusFirst(neutronGrade(row.outerPair), -10, row.outerSide);
    }
    return fan;
}

void WeaponNeutron::local_fire(const V3& at, float angle)
{
    const RegistrationLabel label(VYR_SITE);
    const int32_t level = powerLevel;
    fanAt(level).fireStraight<BulletNeutron>(*this, at, angle);
    const float pitch = WeaponFan::levelPitch(level);
    playSoundAt(FIND_RESOURCE(Sound, u"greenWeaponSound"), at, pitch, pitch);
}
