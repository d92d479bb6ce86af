/*
 * Swaps the sheet after the base constructor, keeping its phase.
 */
#include "enemies/ChickScuba.h"

#include "base/EffectSupport.h"
#include "enemies/EnemyLook.h"

VYR_REGISTER(ChickScuba, Chick);

ChickScuba::ChickScuba()
{
    sheet = findSheet(u"chickScuba");
    setSkin(pingPongFrame(sheet, phase));
}
