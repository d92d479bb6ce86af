/*
 * Looks the ship's class up once, so it must be registered before the first call.
 */
#include "base/PlayerShip.h"

#include "core/ErrorManager.h"
#include "core/RuntimeClassManager.h"

const RuntimeClass& PlayerShip::registeredClass()
{
    static const RuntimeClass* const record = RuntimeClassManager::getInstance()->findByName(u"PlayerObject");
    VYR_CHECK(record);
    return *record;
}
