#pragma once
#include <array>
#include <cstdint>

#include "level/A99Object.h"
#include "level/EditorReference.h"

// A point at a distance along the camera rail: when the camera passes it during a wave, it spawns the in-game
// counterparts of up to ten level objects (enemies, groups, zones ...) and places each where its spawner says.
// It fires at most once until the level re-arms its triggers.
class EditorTriggerPoint : public A99Object {
    VYR_CLASS(EditorTriggerPoint)
public:
    static constexpr size_t kTargetCount = 10;

    EditorTriggerPoint();

    void addPropertiesTo(PropertyContainer& container) override;
    // With debug drawing: where on the rail it fires, red until it has fired, and an arrow to each target.
    void render() override;
    // A moved trigger fires where the rail passes closest to it.
    void editorMoveBy(float dx, float dy, float dz) override;
    // A: it fires where the rail passes closest to the pointer. Ctrl+L: the object under the pointer becomes a
    // target (the first free place, else the last), or stops being one when it already was.
    bool onEditorKey() override;
    bool linkObject(EditorObject& candidate) override;
    // Makes the object a target, or stops it being one when it already is.
    void toggleTarget(A99Object* object);

    // Marks the trigger fired and spawns every target in order, each with a fresh spawn sequence of 0; runs
    // inside a replicated body on every peer.
    void fire();
    // Every target must build something.
    std::u16string checkPlayable() const override;

    A99Object* target(size_t index) const { return targets[index].get(); }
    void setTarget(size_t index, A99Object* object) { targets[index].set(object); }

    float railActivationLength = 0;
    bool fired = false;
    bool bAlwaysShowRedArea = false;

private:
    std::array<EditorReference<A99Object>, kTargetCount> targets;
};
