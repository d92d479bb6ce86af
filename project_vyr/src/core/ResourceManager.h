#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "core/RuntimeClass.h"

class VyrBase;

// The directory of named resources: the loader registers every texture sheet, frame, sound and font under
// a unique, case-sensitive name and everything else finds them by it. It does not own them, and nothing
// ever leaves the directory.
class ResourceManager {
public:
    static RuntimeClass classRecord;

    ResourceManager();
    virtual const RuntimeClass* getClass() const { return &classRecord; }
    virtual ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // A name that is already registered is fatal.
    void addResource(VyrBase* resource, std::u16string name);
    // Null for an unknown name, or fatal "Could not find resource '%s'." when it must exist.
    VyrBase* find(bool mustExist, std::u16string name) const;
    // The registered name, or the empty string.
    std::u16string getResourceName(const VyrBase* resource) const;
    // Every registered resource with its name, in no particular order.
    void forEach(const std::function<void(const std::u16string&, VyrBase*)>& visit) const;

private:
    std::unordered_map<std::u16string, VyrBase*> names;
    std::unordered_map<const VyrBase*, std::u16string> ownersNames;
    int32_t count = 0;
};

// The resource of that name in the running engine's directory; fatal when it is missing, null when no
// directory exists (objects made by class outside a running game, by a reader or a tool).
VyrBase* findEngineResource(const std::u16string& name);

// The resource of that name taken as the class, without a check; fatal when it is missing.
#define FIND_RESOURCE(Class, name) static_cast<Class*>(findEngineResource(name))
