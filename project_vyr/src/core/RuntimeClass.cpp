/*
 * Each record links itself into the manager's list as it is constructed, and isKindOf climbs the
 * parent pointers, starting with the class itself.
 */
#include "core/RuntimeClass.h"

#include <utility>

#include "core/RuntimeClassManager.h"
#include "core/TextUtils.h"

// A root's own address becomes a null parent; otherwise the climb in isKindOf could loop forever.
RuntimeClass::RuntimeClass(uint32_t hash_, std::u16string name_, const RuntimeClass* parent_, Factory factory_)
    : name(std::move(name_)), hash(hash_), factory(factory_), parent(parent_ == this ? nullptr : parent_)
{
    RuntimeClassManager* manager = RuntimeClassManager::getInstance();
    next = manager->head;
    manager->head = this;
}

bool RuntimeClass::isKindOf(const RuntimeClass* other) const
{
    for (const RuntimeClass* c = this; c; c = c->parent) {
        if (c == other) {
            return true;
        }
    }
    return false;
}

std::u16string hashedClassName(uint32_t hash) { return formatString(u"_%08x", hash); }
