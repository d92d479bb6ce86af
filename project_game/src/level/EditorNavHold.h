#pragma once
#include "core/PropertyContainer.h"
#include "core/PropertyFloat.h"
#include "level/EditorNavCommand.h"

// A command that holds the enemy at a point of the play field, turned by the orientation: a kind is a small class
// naming the in-game command that fixes the point.
template <class InGame>
class EditorNavHold : public EditorNavCommand {
public:
    EditorNavHold() { setEditorIcon(2); }

    void addPropertiesTo(PropertyContainer& container) override
    {
        EditorNavCommand::addPropertiesTo(container);
        container.append(new PropertyFloat(u"orientation", 0, &orientation));
    }

    NavCommand* spawnInGameNavCommandPartial(int32_t& spawnSequence) override
    {
        const V3 at = playPosition();
        return spawnRecorded<InGame>(new InGame, spawnSequence,
                                     [&](InGame& command) { command.setParameters(at, orientation); });
    }

    float orientation = 0;
};
