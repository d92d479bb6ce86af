#pragma once
#include <string>
#include <string_view>

#include "core/ErrorManager.h"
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

// The same for a class every program links (the game is linked whole): a missing one is a build fault, fatal here
// with the class's name rather than a null far from its cause.
template <class Base>
Base* createRequiredKindOf(std::u16string_view className)
{
    Base* made = createRegisteredKindOf<Base>(className);
    if (!made) {
        VYR_FATAL(u"No class %s of the expected kind.", std::u16string(className));
    }
    return made;
}
