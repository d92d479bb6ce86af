#pragma once
#include <string_view>
#include <vector>

class RuntimeClass;

// The registry of class records. Records push themselves on a list as they are constructed;
// buildClassArray sorts them by name once, and a record's position becomes its class ID, so every
// build of the same source numbers its classes alike.
class RuntimeClassManager {
public:
    static RuntimeClassManager* getInstance();

    // Builds the array once; later calls change nothing. Equal names set bBadClasses.
    void buildClassArray();

    // The record with that class ID, or null for an ID outside the array.
    const RuntimeClass* getByIndex(int64_t index) const;
    // The first record along the registration list with that name hash, or null.
    const RuntimeClass* findByHash(uint32_t hash) const;
    const RuntimeClass* findByName(std::u16string_view name) const;

    bool bBadClasses = false;
    std::vector<RuntimeClass*> classArray;
    RuntimeClass* head = nullptr;
};
