#pragma once
#include <cstdint>

#include "level/A99Object.h"
#include "level/EditorReference.h"

class EditorEnemy;
class NavCommand;

// One navigation command of a level: asked with an enemy's spawn sequence, its kind builds the matching in-game
// command (spawnInGameNavCommandPartial); around it every command applies the same settings: the formation it
// follows (the formation's object built under the same sequence), its duration and the fading in of its
// influence.
class EditorNavCommand : public A99Object {
    VYR_CLASS(EditorNavCommand)
public:
    // The interpolation kinds a command's influence may fade in with.
    static constexpr int32_t kInterpolationCount = 18;

    EditorNavCommand();

    void addPropertiesTo(PropertyContainer& container) override;
    // In the editor: a dashed line to the formation it follows.
    void render() override;
    VyrBase* spawnInGameObject(int32_t& spawnSequence) override;
    bool spawns() const override { return true; }
    // A command belongs to an enemy's navigator: a trigger cannot place it.
    bool spawnsPlaced() const override { return false; }
    // A formation that records nothing under the enemy's sequence is refused.
    std::u16string checkLoaded() const override;
    // The kind's command with the common settings applied.
    NavCommand* spawnCommand(int32_t& spawnSequence);
    // Creates, registers, sets up and records the bare in-game command; fatal for an abstract kind.
    virtual NavCommand* spawnInGameNavCommandPartial(int32_t& spawnSequence);

    void setAttachedFormation(EditorEnemy* formation);

    double duration = -1.0;
    int32_t influenceInterpolation = 0;
    float influenceRate = 1.0f;

protected:
    // The command's own place, mapped onto the play field.
    V3 playPosition() const;

private:
    EditorReference<EditorEnemy> pAttachedFormation;
};
