/*
 * Holds the level's description of a vase polyp animator and hands it to the in-game one. The
 * author's settings and the link to a plant are properties here; spawnInGameObject gives the new
 * animator only this object's editor identity, and definition() puts together the current values
 * on request. Linking a plant in the editor and setPlant fill the same reference, which
 * checkPlayable requires.
 */
#include "level/EditorAnimatorVasePolyp.h"

#include "base/SessionWorld.h"
#include "core/ErrorManager.h"
#include "core/PropertyContainer.h"
#include "core/PropertyDouble.h"
#include "core/PropertyFloat.h"
#include "core/PropertyInt.h"
#include "level/ContextEditor.h"
#include "level/EditorBendingPlant.h"
#include "level/EditorDrawing.h"
#include "level/LevelLimits.h"
#include "level/LevelSpace.h"
#include "objects/AnimatorVasePolyp.h"

VYR_REGISTER(EditorAnimatorVasePolyp, A99Object);

EditorAnimatorVasePolyp::EditorAnimatorVasePolyp() : pScenery(this) { setEditorIcon(22); }

void EditorAnimatorVasePolyp::addPropertiesTo(PropertyContainer& container)
{
    A99Object::addPropertiesTo(container);
    container.append(pScenery.property(u"pScenery"));
    container.append(new PropertyInt(u"numConvulsions", 0, &settings.numConvulsions, 0, levelLimits::kMaxInstances));
    container.append(new PropertyFloat(u"convulsionIntensity", 0, &settings.convulsionIntensity));
    container.append(new PropertyDouble(u"convulsionTimeFactor", 0, &settings.convulsionTimeFactor));
    container.append(new PropertyDouble(u"initialDelay", 0, &settings.initialDelay));
    container.append(new PropertyDouble(u"separationDelay", 0, &settings.separationDelay));
}

std::u16string EditorAnimatorVasePolyp::checkPlayable() const
{
    // The plant may be absent while the level is being edited; only the check for play reports it.
    return pScenery.get() ? u"" : u"a vase polyp animator without its plant";
}

void EditorAnimatorVasePolyp::setPlant(EditorBendingPlant* plant) { pScenery.set(plant); }

// Refills the one stored definition at each call, so changes to the settings, the position or the
// plant show in the next reading. The reference returned points at that member: the next call
// overwrites what it shows, and it lives no longer than this object.
const VasePolypDefinition& EditorAnimatorVasePolyp::definition()
{
    current.settings = settings;
    current.position = LevelSpace::toPlay(position);
    current.pScenery = pScenery.get();
    return current;
}

VyrBase* EditorAnimatorVasePolyp::spawnInGameObject(int32_t& spawnSequence)
{
    return spawnRecorded<AnimatorVasePolyp>(new AnimatorVasePolyp, spawnSequence, [&](AnimatorVasePolyp& animator) {
        animator.setDefinition(editorObjectUID);
    });
}

VyrBase* EditorAnimatorVasePolyp::getSpawnedObjectList()
{
    SessionWorld* world = SessionWorld::current();
    // The list belongs to the session's world, so a spawn needs a running session.
    VYR_CHECK(world != NULL);
    return world->formationGroup;
}

bool EditorAnimatorVasePolyp::linkObject(EditorObject& candidate)
{
    // An object of another kind gives false and leaves the present plant linked.
    auto* plant = dynamic_cast<EditorBendingPlant*>(&candidate);
    if (plant) {
        setPlant(plant);
    }
    return plant != nullptr;
}

void EditorAnimatorVasePolyp::render()
{
    A99Object::render();
    if (const EditorBendingPlant* plant = pScenery.get(); plant && ContextEditor::active()) {
        EditorDrawing::drawEditorArrow(position, plant->position, 0x80FFFF00, 0);
    }
}
