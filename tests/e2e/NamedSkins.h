#pragma once
// Level files read in the test's own process name their skins: while a NamedSkins lives, every name stands for a
// skin of its own.
#include <map>
#include <memory>
#include <string>

#include "core/ResourceNames.h"
#include "media/Skin.h"

class NamedSkins {
public:
    NamedSkins() : saved(resourceNames())
    {
        resourceNames().find = [this](const std::u16string& name) -> VyrBase* {
            auto& skin = skins[name];
            if (!skin) {
                skin = std::make_unique<Skin>();
            }
            return skin.get();
        };
        resourceNames().nameOf = [this](const VyrBase* resource) {
            for (const auto& [name, skin] : skins) {
                if (skin.get() == resource) {
                    return name;
                }
            }
            return std::u16string();
        };
    }
    ~NamedSkins() { resourceNames() = saved; }
    NamedSkins(const NamedSkins&) = delete;
    NamedSkins& operator=(const NamedSkins&) = delete;

private:
    ResourceNames saved;
    std::map<std::u16string, std::unique_ptr<Skin>> skins;
};
