/*
 * Lights, puts out and fires the beams hanging under a weapon as child outlets. The replicated
 * start and stop calls only switch the beams, while each shot goes straight to the outlets.
 */
#include "player/WeaponContinuousBase.h"

#include "player/OutletContinuous.h"
#include "player/WeaponContinuousBaseCalls.h"

VYR_REGISTER(WeaponContinuousBase, Weapon);

void WeaponContinuousBase::startFiring() { RPCWeaponContinuousBaseStartFiring(this).invoke(); }

void WeaponContinuousBase::stopFiring() { RPCWeaponContinuousBaseStopFiring(this).invoke(); }

void WeaponContinuousBase::local_startFiring() { setFiringOfEach(true); }

void WeaponContinuousBase::local_stopFiring() { setFiringOfEach(false); }

void WeaponContinuousBase::setFiringOfEach(bool on)
{
    for (BasicLink* child = firstChild; child; child = child->next) {
        // Children that are not continuous outlets are passed over.
        if (auto* outlet = dynamic_cast<OutletContinuous*>(child)) {
            outlet->setFiring(on);
        }
    }
}

void WeaponContinuousBase::fireFromOwner()
{
    for (BasicLink* child = firstChild; child; child = child->next) {
        if (auto* outlet = dynamic_cast<OutletContinuous*>(child)) {
            outlet->server_onFire(true);
        }
    }
    // One kick per shot, however many beams there are.
    WeaponFan::kickShip(*this, -8.0f);
}
