/*
 * Gives the chaingun's five settings to the property list and hands them to the in-game Chaingun
 * when it is spawned. Spawning only reads the fields, so one definition can build several guns.
 */
#include "level/EditorEnemyChaingun.h"

#include "core/PropertyContainer.h"
#include "core/PropertyDouble.h"
#include "core/PropertyFloat.h"
#include "core/PropertyInt.h"
#include "enemies/Chaingun.h"

VYR_REGISTER(EditorEnemyChaingun, EditorEnemy);

EditorEnemyChaingun::EditorEnemyChaingun() { setPreview(u"chaingunBase:0"); }

void EditorEnemyChaingun::addPropertiesTo(PropertyContainer& container)
{
    EditorEnemy::addPropertiesTo(container);
    container.append(new PropertyDouble(u"initialDelay", 0, &initialDelay));
    container.append(new PropertyDouble(u"acquireTargetDelay", 0, &acquireTargetDelay));
    container.append(new PropertyDouble(u"interBurstDelay", 0, &interBurstDelay));
    container.append(new PropertyInt(u"burstCount", 0, &burstCount));
    container.append(new PropertyFloat(u"initialHeading", 0, &initialHeading));
}

Enemy* EditorEnemyChaingun::spawnInGameEnemyPartial(int32_t& spawnSequence)
{
    // The arguments follow Chaingun::construct, not the property list above: count and heading
    // first, then the delays. The three delays are all doubles, so swapping two would still
    // compile.
    return spawnEnemy<Chaingun>(spawnSequence, [this](Chaingun& gun) {
        gun.construct(burstCount, initialHeading, initialDelay, acquireTargetDelay, interBurstDelay);
    });
}
