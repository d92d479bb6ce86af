#pragma once
#include "level/A99Object.h"

// A zone of the level that, when a trigger fires it, shows a SAFE ZONE or DANGER ZONE banner around its place
// on every client. It makes no in-game object.
class EditorZone : public A99Object {
    VYR_CLASS(EditorZone)
public:
    void addPropertiesTo(PropertyContainer& container) override;
    // With debug drawing: the zone's circle.
    void render() override;
    float* editableRadius() override { return &zoneRadius; }
    // Clients (and a game without roles): the banner; always null.
    VyrBase* spawnInGameObject(int32_t& spawnSequence) override;
    bool spawns() const override { return true; }

    float zoneRadius = 0;
    bool bIsSafeZone = false;
};
