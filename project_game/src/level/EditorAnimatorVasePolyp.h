#pragma once
#include "level/A99Object.h"
#include "level/EditorReference.h"
#include "objects/AnimatorVasePolypSettings.h"
#include "objects/VasePolypDefinition.h"
#include "objects/VasePolypSite.h"

class EditorBendingPlant;

// Makes a bending plant of the scenery convulse when a trigger fires it: a number of impulses of a strength and
// a rate, after a first wait and with a pause between, each with the polyp's sound at the animator's place.
class EditorAnimatorVasePolyp : public A99Object, public VasePolypSite {
    VYR_CLASS(EditorAnimatorVasePolyp)
public:
    EditorAnimatorVasePolyp();

    void addPropertiesTo(PropertyContainer& container) override;
    // Ctrl+L: a bending plant becomes the plant it convulses.
    bool linkObject(EditorObject& candidate) override;
    // In the editor also an arrow to its plant.
    void render() override;
    // The in-game animator, bound to this definition by its editor identity on every peer.
    VyrBase* spawnInGameObject(int32_t& spawnSequence) override;
    bool spawns() const override { return true; }
    // The controller's rear object layer.
    VyrBase* getSpawnedObjectList() override;
    std::u16string checkPlayable() const override;

    void setPlant(EditorBendingPlant* plant);
    // The convulsions as the in-game animator reads them, with the polyp's place on the play field now (the
    // sound is panned by where the polyp is seen).
    const VasePolypDefinition& definition() override;

    AnimatorVasePolypSettings settings;

private:
    EditorReference<EditorBendingPlant> pScenery;
    VasePolypDefinition current;
};
