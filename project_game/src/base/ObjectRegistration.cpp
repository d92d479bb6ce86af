#include "base/ObjectRegistration.h"

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "net/NetRole.h"

void registerNewObject(VyrBase* object)
{
    VYR_CHECK(THEROLE != NULL);
    VYR_CHECK(THEROLE->bAllowNewObjectRegistations);
    THEROLE->registerObject(object, 0);
}
