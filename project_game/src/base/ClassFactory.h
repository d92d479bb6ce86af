#pragma once
#include <string_view>

#include "core/RuntimeClassManager.h"
#include "core/VyrBase.h"

// A new default object of the registered class of that name when it is a kind of Base; null when the program
// has no such class.
template <class Base>
Base* createRegisteredKindOf(std::u16string_view className)
{
    const RuntimeClass* record = RuntimeClassManager::getInstance()->findByName(className);
    if (!record || !record->isKindOf(&Base::classRecord)) {
        return nullptr;
    }
    return static_cast<Base*>(record->create<VyrBase>());
}
