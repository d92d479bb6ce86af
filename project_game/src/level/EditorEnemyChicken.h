#pragma once
#include <cstdint>

#include "level/EditorEnemy.h"

class Chicken;

// The level's chicken: its body, face and the way it turns, and a body frame that steps every few spawn
// sequences, so that chickens spawned by one definition wear a run of frames. Its two kinds (metal, pilot)
// change only the in-game class.
class EditorEnemyChicken : public EditorEnemy {
    VYR_CLASS(EditorEnemyChicken)
public:
    static constexpr int32_t kTorsoStyles = 3;
    static constexpr int32_t kFaceStyles = 4;
    static constexpr int32_t kLookAtModes = 3;

    EditorEnemyChicken();

    void addPropertiesTo(PropertyContainer& container) override;
    Enemy* spawnInGameEnemyPartial(int32_t& spawnSequence) override;
    // The preview wears frame subSkin of the plain body sheet.
    void onEditorChanged() override;
    // Creates, registers and constructs the chicken of the kind, not styled, not recorded.
    virtual Chicken* spawnBasicChicken();

    int32_t torsoStyle = 0;
    int32_t faceStyle = 0;
    int32_t lookAt = 2;
    int32_t subSkin = 0;
    int32_t subSkinDelta = 0;
    int32_t subSkinBatching = 1;

protected:
    template <class T>
    Chicken* spawnChickenOf()
    {
        return addRegistered(nullptr, new T, [](T& chicken) { chicken.construct(); });
    }
};
