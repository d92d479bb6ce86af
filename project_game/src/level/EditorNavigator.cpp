#include "level/EditorNavigator.h"

#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "level/EditorDrawing.h"
#include "level/EditorNavCommand.h"
#include "level/LevelSpace.h"
#include "level/PropertyEnum.h"
#include "objects/Enemy.h"
#include "objects/NavRemoveOwner.h"
#include "objects/Navigator.h"

VYR_REGISTER(EditorNavigator, A99Object);

EditorNavigator::EditorNavigator()
    : commands{EditorReference<EditorNavCommand>(this), EditorReference<EditorNavCommand>(this),
               EditorReference<EditorNavCommand>(this), EditorReference<EditorNavCommand>(this),
               EditorReference<EditorNavCommand>(this), EditorReference<EditorNavCommand>(this),
               EditorReference<EditorNavCommand>(this), EditorReference<EditorNavCommand>(this),
               EditorReference<EditorNavCommand>(this), EditorReference<EditorNavCommand>(this)}
{
    setEditorIcon(6);
}

void EditorNavigator::addPropertiesTo(PropertyContainer& container)
{
    A99Object::addPropertiesTo(container);
    container.append(new PropertyEnum(u"orientation", 0, &orientation, kOrientationCount));
    container.append(new PropertyEnum(u"loopMode", 0, &loopMode, kLoopModeCount));
    container.append(new PropertyBool(u"bAddKillCommandAtEnd", 0, &bAddKillCommandAtEnd));
    for (size_t i = 0; i < kSlotCount; ++i) {
        container.append(commands[i].property(formatString(u"pCommand%d", int32_t(i))));
    }
}

void EditorNavigator::render()
{
    A99Object::render();
    if (!EditorDrawing::showsLinks()) {
        return;
    }
    for (const EditorReference<EditorNavCommand>& slot : commands) {
        if (const EditorNavCommand* command = slot.get()) {
            EditorDrawing::arrow(position, command->position, 0x80FF00FF, 0);
        }
    }
}

void EditorNavigator::appendNavigatorEntries(int32_t& spawnSequence, const EditorObject& placedBy, Enemy& enemy)
{
    Navigator& navigator = *enemy.navigator;
    navigator.setOrientation(orientation);
    navigator.setLoopMode(loopMode);
    navigator.jumpTo(LevelSpace::toPlay(placedBy.position), 0, nullptr);
    for (const EditorReference<EditorNavCommand>& slot : commands) {
        if (EditorNavCommand* command = slot.get()) {
            navigator.appendCommand(command->spawnCommand(spawnSequence));
        }
    }
    if (bAddKillCommandAtEnd && loopMode == 0) {
        auto* kill = new NavRemoveOwner;
        registerNewObject(kill);
        navigator.appendCommand(kill);
    }
}

EditorNavCommand* EditorNavigator::command(size_t slot) const { return commands[slot].get(); }

void EditorNavigator::setCommand(size_t slot, EditorNavCommand* command) { commands[slot].set(command); }

bool EditorNavigator::linkObject(EditorObject& candidate)
{
    auto* command = dynamic_cast<EditorNavCommand*>(&candidate);
    if (command) {
        toggleInSlots(commands, command);
    }
    return command != nullptr;
}
