/*
 * Registers a new object with the current role. A failed check is reported under the current
 * registration label, or under VYR_LABEL when that is empty.
 */
#include "base/ObjectRegistration.h"

#include "base/RegistrationLabel.h"
#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "net/NetRole.h"

void registerNewObject(VyrBase* object)
{
    if (THEROLE == NULL || !THEROLE->bAllowNewObjectRegistations) {
        const std::u16string named = RegistrationLabel::current();
        failedCheck(THEROLE == NULL ? "THEROLE != NULL" : "THEROLE->bAllowNewObjectRegistations",
                    named.empty() ? VYR_LABEL : named, __FILE__, __LINE__);
    }
    THEROLE->registerObject(object, 0);
}
