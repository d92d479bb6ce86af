/*
 * Turns a navigation command of a level into its in-game counterpart and applies the settings all
 * kinds share. Both spawn entry points end in spawnCommand, which first lets the kind build its
 * command and then adds the followed formation, the duration and the influence. The formation has
 * to have its object recorded under the same sequence by then, or the command is left without one.
 */
#include "level/EditorNavCommand.h"

#include "core/ErrorManager.h"
#include "core/InterpolationCurve.h"
#include "core/PropertyContainer.h"
#include "core/PropertyDouble.h"
#include "core/PropertyFloat.h"
#include "level/ContextEditor.h"
#include "level/EditorDrawing.h"
#include "level/EditorEnemy.h"
#include "level/LevelSpace.h"
#include "level/PropertyEnum.h"
#include "objects/NavCommand.h"

VYR_REGISTER_ABSTRACT(EditorNavCommand, A99Object);

EditorNavCommand::EditorNavCommand() : pAttachedFormation(this) {}

void EditorNavCommand::addPropertiesTo(PropertyContainer& container)
{
    A99Object::addPropertiesTo(container);
    container.append(pAttachedFormation.property(u"pAttachedFormation"));
    container.append(new PropertyDouble(u"duration", 0, &duration));
    container.append(new PropertyEnum(u"influenceInterpolation", 0, &influenceInterpolation, kInterpolationCount));
    container.append(new PropertyFloat(u"influenceRate", 0, &influenceRate));
}

void EditorNavCommand::render()
{
    A99Object::render();
    if (const EditorEnemy* formation = pAttachedFormation.get(); formation && ContextEditor::active()) {
        EditorDrawing::drawEditorDashedLine(position, formation->position, 0x40FFFFFF, 0);
    }
}

VyrBase* EditorNavCommand::spawnInGameObject(int32_t& spawnSequence) { return spawnCommand(spawnSequence); }

// The kind may rewrite the sequence, as a grid command in reverse does, and the formation is then
// looked up under the rewritten value.
NavCommand* EditorNavCommand::spawnCommand(int32_t& spawnSequence)
{
    NavCommand* command = spawnInGameNavCommandPartial(spawnSequence);
    // A formation that has no object under the sequence leaves the command flying on its own.
    EditorEnemy* formation = pAttachedFormation.get();
    if (auto* followed = formation ? dynamic_cast<Renderable*>(formation->runtime_getSpawnedObject(spawnSequence))
                                   : nullptr) {
        command->setAttachedFormation(followed);
    }
    // The default of -1 leaves the in-game command's own duration alone, while 0 is passed on.
    if (duration >= 0) {
        command->setDuration(duration);
    }
    // Kind 0 sets no influence at all, so influenceRate has no effect with it.
    if (influenceInterpolation != 0) {
        command->setInfluence(static_cast<InterpolationCurve>(influenceInterpolation), influenceRate);
    }
    return command;
}

NavCommand* EditorNavCommand::spawnInGameNavCommandPartial(int32_t&)
{
    VYR_FATAL(u"Cannot create abstract in-game object.");
}

std::u16string EditorNavCommand::checkLoaded() const
{
    const EditorEnemy* formation = pAttachedFormation.get();
    return formation && !formation->spawns() ? u"a command following a formation that spawns nothing" : u"";
}

V3 EditorNavCommand::playPosition() const { return LevelSpace::toPlay(position); }

void EditorNavCommand::setAttachedFormation(EditorEnemy* formation) { pAttachedFormation.set(formation); }
