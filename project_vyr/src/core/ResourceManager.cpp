/*
 * Keeps two maps side by side, name to resource and resource to name, so that lookups work in both
 * directions. The constructor publishes both lookups through resourceNames, and the destructor
 * withdraws them.
 */
#include "core/ResourceManager.h"

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/ResourceNames.h"
#include "core/Vyr.h"
#include "core/VyrBase.h"

RuntimeClass ResourceManager::classRecord(classNameHash(u"ResourceManager"), u"ResourceManager",
                                          &ResourceManager::classRecord, nullptr);

ResourceManager::ResourceManager()
{
    VYR_LOG(u"Starting...");
    // An unknown name gives null on this route, as it passes false for mustExist.
    resourceNames().find = [this](const std::u16string& name) { return find(false, name); };
    resourceNames().nameOf = [this](const VyrBase* resource) { return getResourceName(resource); };
}

ResourceManager::~ResourceManager()
{
    VYR_LOG(u"Destroying %d resources.", count);
    // The installed functions capture this, so they must not outlive the manager.
    resourceNames() = ResourceNames{};
}

void ResourceManager::addResource(VyrBase* resource, std::u16string name)
{
    // The check names the statement of the directory's generic insert, which the logs have always shown.
    if (names.count(name) != 0) {
        failedCheck("map.find(key) == map.end()", VYR_LABEL, __FILE__, __LINE__);
    }
    // The name is copied here before the next statement moves it away. A resource added under two
    // names is found by both, but getResourceName gives the later one.
    ownersNames[resource] = name;
    names.emplace(std::move(name), resource);
    ++count;
}

VyrBase* ResourceManager::find(bool mustExist, std::u16string name) const
{
    auto it = names.find(name);
    if (it != names.end()) {
        return it->second;
    }
    if (mustExist) {
        VYR_FATAL(u"Could not find resource '%s'.", name);
    }
    return nullptr;
}

std::u16string ResourceManager::getResourceName(const VyrBase* resource) const
{
    auto it = ownersNames.find(resource);
    return it == ownersNames.end() ? std::u16string() : it->second;
}

VyrBase* findEngineResource(const std::u16string& name)
{
    // Tests both pointers, so a lookup without an engine or directory gives null before find can
    // raise its fatal error.
    return vyr && vyr->pResourceManager ? vyr->pResourceManager->find(true, name) : nullptr;
}

void ResourceManager::forEach(const std::function<void(const std::u16string&, VyrBase*)>& visit) const
{
    for (const auto& [name, resource] : names) {
        visit(name, resource);
    }
}
