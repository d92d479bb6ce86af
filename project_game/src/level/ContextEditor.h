#pragma once
#include <cstdint>
#include <string>

#include "core/V3.h"
#include "scene/Context.h"

// The level editor's own context as a level file stores it: the level's name, the next editor identity to give
// out and where the editor's camera was left. A played level carries it without using it.
class ContextEditor : public Context {
    VYR_CLASS(ContextEditor)
public:
    void addPropertiesTo(PropertyContainer& container) override;

    int32_t nextEditorObjectUID = 0;
    V3 editorCamera;
    std::u16string levelName = u"none";
};
