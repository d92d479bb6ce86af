/*
 * Sorts the linked list of class records into an array and gives each record its position there as
 * its index. Lookup by index reads that array, so it finds nothing until buildClassArray has run.
 * Lookups by hash and by name walk the list from head instead and do not depend on the sort.
 */
#include "core/RuntimeClassManager.h"

#include <utility>

#include "core/RuntimeClass.h"

RuntimeClassManager* RuntimeClassManager::getInstance()
{
    static RuntimeClassManager instance;
    return &instance;
}

void RuntimeClassManager::buildClassArray()
{
    // A filled array means the work is done, so a record linked in after that gets no index from
    // here.
    if (!classArray.empty()) {
        return;
    }
    for (RuntimeClass* c = head; c; c = c->next) {
        classArray.push_back(c);
    }
    // Selection sort by UTF-16 code units, keeping the first of equal names; meeting an equal name
    // marks the registry as bad. Runs once over about a thousand names.
    const size_t n = classArray.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        size_t smallest = i;
        for (size_t j = i + 1; j < n; ++j) {
            const int order = classArray[j]->name.compare(classArray[smallest]->name);
            if (order == 0) {
                bBadClasses = true;
            } else if (order < 0) {
                smallest = j;
            }
        }
        std::swap(classArray[i], classArray[smallest]);
    }
    for (size_t i = 0; i < n; ++i) {
        classArray[i]->index = static_cast<int32_t>(i);
    }
}

const RuntimeClass* RuntimeClassManager::getByIndex(int64_t index) const
{
    // The index is checked while still signed, because a negative value cast to size_t would turn
    // into a huge position.
    if (index < 0 || index >= static_cast<int64_t>(classArray.size())) {
        return nullptr;
    }
    return classArray[static_cast<size_t>(index)];
}

const RuntimeClass* RuntimeClassManager::findByHash(uint32_t hash) const
{
    for (const RuntimeClass* c = head; c; c = c->next) {
        if (c->hash == hash) {
            return c;
        }
    }
    return nullptr;
}

const RuntimeClass* RuntimeClassManager::findByName(std::u16string_view name) const
{
    for (const RuntimeClass* c = head; c; c = c->next) {
        if (c->name == name) {
            return c;
        }
    }
    return nullptr;
}
