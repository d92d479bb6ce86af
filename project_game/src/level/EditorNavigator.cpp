/*
 * Turns a set of linked editor commands into the route of a spawned enemy. The links live in fixed
 * slots, which the property list, the drawn arrows, the playability check and the spawning all
 * walk in the same order. At spawn time the enemy's navigator first gets its modes and starting
 * place, then the in-game command made by each filled slot.
 */
#include "level/EditorNavigator.h"

#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "level/ContextEditor.h"
#include "level/EditorDrawing.h"
#include "level/EditorNavCommand.h"
#include "level/LevelSpace.h"
#include "level/PropertyEnum.h"
#include "objects/Enemy.h"
#include "objects/NavRemoveOwner.h"
#include "objects/Navigator.h"

VYR_REGISTER(EditorNavigator, A99Object);

namespace {
// Slot numbers sit with their middle on the arrow's.
constexpr int32_t kCentred = 0x14;
}  // namespace

// Each reference is built with this object as its owner, so the list must hold one entry per slot
// and grow with kSlotCount.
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
        // Slots are stored by name, pCommand0 to pCommand9.
        container.append(commands[i].property(formatString(u"pCommand%d", int32_t(i))));
    }
}

void EditorNavigator::render()
{
    A99Object::render();
    if (loopMode != 0) {
        EditorDrawing::sprite(u"editor_icons:8", position + V3(16, -16, 0), 0xFFFFFFFF);
    }
    if (ContextEditor::active()) {
        for (size_t i = 0; i < kSlotCount; ++i) {
            if (const EditorNavCommand* linked = commands[i].get()) {
                EditorDrawing::numberedArrow(position, linked->position, int32_t(i), 0x80FF00FF, kCentred);
            }
        }
    }
}

void EditorNavigator::appendNavigatorEntries(int32_t& spawnSequence, const EditorObject& placedBy, Enemy& enemy)
{
    // The enemy must already have its navigator here.
    Navigator& navigator = *enemy.navigator;
    navigator.setOrientation(orientation);
    navigator.setLoopMode(loopMode);
    navigator.jumpTo(LevelSpace::toPlay(placedBy.position), 0, nullptr);
    for (const EditorReference<EditorNavCommand>& slot : commands) {
        // Empty slots are skipped: with only slots 0 and 3 filled, the two commands follow each
        // other directly. The sequence is passed by reference, so a command sees what earlier ones
        // made of it.
        if (EditorNavCommand* command = slot.get()) {
            navigator.appendCommand(command->spawnCommand(spawnSequence));
        }
    }
    // Only a route that doesn't loop gets the removal, and it must come after all linked commands.
    if (bAddKillCommandAtEnd && loopMode == 0) {
        auto* kill = new NavRemoveOwner;
        registerNewObject(kill);
        navigator.appendCommand(kill);
    }
}

std::u16string EditorNavigator::checkPlayable() const
{
    return allLinked(commands, &A99Object::spawns) ? u"" : u"a navigator command that makes no in-game command";
}

EditorNavCommand* EditorNavigator::command(size_t slot) const { return commands[slot].get(); }

void EditorNavigator::setCommand(size_t slot, EditorNavCommand* command) { commands[slot].set(command); }

bool EditorNavigator::linkObject(EditorObject& candidate)
{
    auto* command = dynamic_cast<EditorNavCommand*>(&candidate);
    if (command) {
        // Taken even when the toggle removes the command; only an object of another class is
        // refused.
        toggleInSlots(commands, command);
    }
    return command != nullptr;
}
