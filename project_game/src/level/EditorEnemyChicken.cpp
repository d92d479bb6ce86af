/*
 * Spawns a chicken in two stages: the virtual spawnBasicChicken picks the in-game class, then
 * spawnInGameEnemyPartial styles and records the result. The body frame is worked out from the
 * spawn sequence, so the definition keeps no count of its own.
 */
#include "level/EditorEnemyChicken.h"

#include "core/PropertyContainer.h"
#include "core/PropertyInt.h"
#include "enemies/Chicken.h"
#include "level/LevelLimits.h"
#include "level/PropertyEnum.h"

VYR_REGISTER(EditorEnemyChicken, EditorEnemy);

// Within a constructor this call reaches this class's onEditorChanged, never one of a derived
// kind.
EditorEnemyChicken::EditorEnemyChicken() { onEditorChanged(); }

void EditorEnemyChicken::addPropertiesTo(PropertyContainer& container)
{
    EditorEnemy::addPropertiesTo(container);
    container.append(new PropertyEnum(u"torsoStyle", 0, &torsoStyle, kTorsoStyles));
    container.append(new PropertyEnum(u"faceStyle", 0, &faceStyle, kFaceStyles));
    container.append(new PropertyEnum(u"lookAt", 0, &lookAt, kLookAtModes));
    using levelLimits::kMaxSpawnArithmetic;
    container.append(new PropertyInt(u"subSkin", 0, &subSkin, -kMaxSpawnArithmetic, kMaxSpawnArithmetic));
    container.append(new PropertyInt(u"subSkinDelta", 0, &subSkinDelta, -kMaxSpawnArithmetic, kMaxSpawnArithmetic));
    // The lower bound is 1 because spawnInGameEnemyPartial divides by this value.
    container.append(new PropertyInt(u"subSkinBatching", 0, &subSkinBatching, 1, kMaxSpawnArithmetic));
}

Chicken* EditorEnemyChicken::spawnBasicChicken() { return spawnChickenOf<Chicken>(); }

Enemy* EditorEnemyChicken::spawnInGameEnemyPartial(int32_t& spawnSequence)
{
    Chicken* chicken = spawnBasicChicken();
    // The integer division holds a frame for a whole batch: with batching 2, delta 3 and subSkin
    // 5, sequences 0 to 3 give frames 5, 5, 8, 8.
    const int32_t frame = (spawnSequence / subSkinBatching) * subSkinDelta + subSkin;
    chicken->setBodySkin(torsoStyle, frame);
    chicken->setFaceSkin(faceStyle);
    chicken->setTurnMode(lookAt);
    // spawnBasicChicken does not record the chicken, so it must be done here.
    runtime_addSpawnedObject(spawnSequence, chicken);
    return chicken;
}

void EditorEnemyChicken::onEditorChanged()
{
    EditorEnemy::onEditorChanged();
    setPreview(formatString(u"chickenBodyZigzag:%d", subSkin).c_str());
}
