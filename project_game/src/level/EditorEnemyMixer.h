#pragma once
#include <array>
#include <cstdint>

#include "level/EditorEnemy.h"

// Picks one of up to three enemy definitions by spawn sequence: the third when (offset + sequence) is a
// multiple of its frequency, else the second likewise, else the first. The chosen definition builds the bare
// enemy; the mixer's own fire and navigator apply.
class EditorEnemyMixer : public EditorEnemy {
    VYR_CLASS(EditorEnemyMixer)
public:
    static constexpr size_t kTypeCount = 3;

    EditorEnemyMixer();

    void addPropertiesTo(PropertyContainer& container) override;
    // In the editor also an arrow to each of its enemies.
    void render() override;
    // Ctrl+L: an enemy fills the first empty type, or replaces the last.
    bool linkObject(EditorObject& candidate) override;
    Enemy* spawnInGameEnemyPartial(int32_t& spawnSequence) override;
    std::u16string checkPlayable() const override;
    std::vector<const EditorEnemy*> builtFrom() const override { return named(types); }

    void setType(size_t index, EditorEnemy* definition) { types[index].set(definition); }
    EditorEnemy* type(size_t index) const { return types[index].get(); }

    int32_t spawnOffset1 = 0;
    int32_t spawnOffset2 = 0;
    int32_t spawnFrequency1 = 1;
    int32_t spawnFrequency2 = 1;

private:
    // Whether every spawn sequence finds an enemy: without the first, the other two must take them all between them.
    bool picksForEverySequence() const;

    std::array<EditorReference<EditorEnemy>, kTypeCount> types;
};
