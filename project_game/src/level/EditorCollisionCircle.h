#pragma once
#include "core/ObjectLink.h"
#include "level/A99Object.h"

// A static circle of the level that a level-file wave turns into an in-game collision circle while it is in
// view; the link names the in-game circle made for it (empty while there is none).
class EditorCollisionCircle : public A99Object {
    VYR_CLASS(EditorCollisionCircle)
public:
    EditorCollisionCircle() : inGameCircle(this) { setEditorIcon(19); }

    void addPropertiesTo(PropertyContainer& container) override;
    // With debug drawing: the circle, yellow while it has its in-game circle.
    void render() override;
    float* editableRadius() override { return &circleRadius; }

    float circleRadius = 50.0f;
    ObjectLink inGameCircle;
};
