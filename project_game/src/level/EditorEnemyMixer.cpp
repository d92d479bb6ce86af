/*
 * Picks one of three linked enemy definitions by the spawn sequence and lets it build the in-game
 * enemy. Slot 0 is the fallback, while slots 1 and 2 each take the sequences that their offset and
 * frequency select. The choice depends on nothing else, so the same sequence gives the same pick.
 * checkPlayable works out beforehand whether each sequence finds an enemy, because a spawn without
 * one fails its check.
 */
#include "level/EditorEnemyMixer.h"

#include "core/ErrorManager.h"
#include "core/PropertyContainer.h"
#include "core/PropertyInt.h"
#include "level/ContextEditor.h"
#include "level/EditorDrawing.h"
#include "level/LevelLimits.h"
#include "objects/Enemy.h"

VYR_REGISTER(EditorEnemyMixer, EditorEnemy);

EditorEnemyMixer::EditorEnemyMixer()
    : types{EditorReference<EditorEnemy>(this), EditorReference<EditorEnemy>(this), EditorReference<EditorEnemy>(this)}
{
    setEditorIcon(10);
}

void EditorEnemyMixer::addPropertiesTo(PropertyContainer& container)
{
    EditorEnemy::addPropertiesTo(container);
    for (size_t i = 0; i < kTypeCount; ++i) {
        container.append(types[i].property(formatString(u"pEnemyType%d", int32_t(i))));
    }
    using levelLimits::kMaxSpawnArithmetic;
    for (auto [name, field] : {std::pair{u"spawnOffset1", &spawnOffset1}, std::pair{u"spawnOffset2", &spawnOffset2}}) {
        container.append(new PropertyInt(name, 0, field, -kMaxSpawnArithmetic, kMaxSpawnArithmetic));
    }
    for (auto [name, field] :
         {std::pair{u"spawnFrequency1", &spawnFrequency1}, std::pair{u"spawnFrequency2", &spawnFrequency2}}) {
        // The frequencies are divisors in the pick, hence the lower bound of 1.
        container.append(new PropertyInt(name, 0, field, 1, kMaxSpawnArithmetic));
    }
}

void EditorEnemyMixer::render()
{
    EditorEnemy::render();
    if (ContextEditor::active()) {
        for (const EditorReference<EditorEnemy>& type : types) {
            EditorDrawing::arrowTo(position, type.get(), 0x80FF0000);
        }
    }
}

std::u16string EditorEnemyMixer::checkPlayable() const
{
    // The mixer calls spawnInGameEnemyPartial directly, so spawns() alone would not be enough to
    // ask.
    if (!allLinked(types, &EditorEnemy::spawnsBareEnemy)) {
        return u"an enemy mixer of an enemy that spawns nothing or cannot be built bare";
    }
    return picksForEverySequence() ? u"" : u"an enemy mixer that picks no enemy for some spawn sequences";
}

bool EditorEnemyMixer::picksForEverySequence() const
{
    if (types[0].get()) {
        return true;
    }
    // One of them takes every sequence, or each takes every second one and they take different ones: the sequences
    // one of frequency f takes are a share of 1 / f of all, so two of frequencies above 1 leave some out otherwise.
    const bool second = types[1].get() != nullptr;
    const bool third = types[2].get() != nullptr;
    if ((second && spawnFrequency1 == 1) || (third && spawnFrequency2 == 1)) {
        return true;
    }
    // Offsets 0 and 1 split even and odd sequences between the two; offsets 0 and 2 both take the
    // even ones and leave the odd without an enemy. The test is against 0, not 1, because a
    // negative odd difference gives -1.
    return second && third && spawnFrequency1 == 2 && spawnFrequency2 == 2 && (spawnOffset1 - spawnOffset2) % 2 != 0;
}

Enemy* EditorEnemyMixer::spawnInGameEnemyPartial(int32_t& spawnSequence)
{
    // Kept aside because a picked group changes spawnSequence while it spawns its members.
    const int32_t s = spawnSequence;
    EditorEnemy* ee = types[0].get();
    // Slot 2 is tried first and wins a tie. With offsets 0 and frequencies 2 and 3, sequences 0 to
    // 5 pick slots 2, 0, 1, 2, 1, 0.
    if (types[2].get() && (spawnOffset2 + s) % spawnFrequency2 == 0) {
        ee = types[2].get();
    } else if (types[1].get() && (spawnOffset1 + s) % spawnFrequency1 == 0) {
        ee = types[1].get();
    }
    VYR_CHECK(ee != NULL);
    // Only the bare enemy is built, so the picked definition's own automatic fire and navigator
    // are not applied; the mixer's are.
    Enemy* result = ee->spawnInGameEnemyPartial(spawnSequence);
    // The picked definition records the enemy for itself; this records it for the mixer too, under
    // the sequence it was asked for.
    runtime_addSpawnedObject(s, result);
    return result;
}

bool EditorEnemyMixer::linkObject(EditorObject& candidate)
{
    auto* enemy = dynamic_cast<EditorEnemy*>(&candidate);
    if (!enemy) {
        return false;
    }
    size_t slot = 0;
    // Stops at the first free slot, or at the last one when all are filled, whose enemy is then
    // replaced.
    while (slot + 1 < kTypeCount && types[slot].get()) {
        ++slot;
    }
    setType(slot, enemy);
    return true;
}
