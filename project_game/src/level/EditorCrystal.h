#pragma once
#include "enemies/CrystalSite.h"
#include "level/A99Object.h"
#include "level/EditorRail.h"

// A crystal placed in the level, with the rail distance at which it disappears: its in-game crystal stays on it
// as the level scrolls and takes its turn, size and colour.
class EditorCrystal : public A99Object, public CrystalSite {
    VYR_CLASS(EditorCrystal)
public:
    // Shown in the editor by the crystal's own picture.
    EditorCrystal();

    void addPropertiesTo(PropertyContainer& container) override;
    // Only in the editor (in a game the in-game crystal shows it): the crystal and where it disappears.
    void render() override;
    // A: it disappears where the rail passes closest to the pointer.
    bool onEditorKey() override;
    VyrBase* spawnInGameObject(int32_t& spawnSequence) override;
    VyrBase* getSpawnedObjectList() override { return objectLayer(); }
    bool spawns() const override { return true; }

    float disappearDistance() const override { return disappearRail.activationLength; }

    EditorRail disappearRail;
};
