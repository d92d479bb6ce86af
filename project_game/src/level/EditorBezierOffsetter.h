#pragma once
#include <cstdint>

#include "level/EditorBezierPath.h"
#include "level/EditorReference.h"

// A path made on demand between two border paths: each spawn sequence (in batches) gets its own route at a
// fraction r between the first border (r = 0) and the second (r = 1), stepped, wrapped, bounced or drawn at
// random (the same on every peer for the same sequence). Its own vertices play no part.
class EditorBezierOffsetter : public EditorBezierPath {
    VYR_CLASS(EditorBezierOffsetter)
public:
    enum Mode : int32_t {
        MODE_CLAMP = 0,
        MODE_WRAP = 1,
        MODE_BOUNCE = 2,
        MODE_RANDOM_PER_BATCH = 3,
        MODE_RANDOM_PER_VERTEX = 4,
        MODE_COUNT = 5
    };

    EditorBezierOffsetter();

    void addPropertiesTo(PropertyContainer& container) override;
    // Ctrl+L: a path becomes the first border when it is empty, else the second.
    bool linkObject(EditorObject& candidate) override;
    // In the editor, besides the path: the routes of the first spawn sequences, one a step from the first border
    // to the second, faintly.
    void render() override;
    void copyToBezierPath(int32_t& spawnSequence, BezierPath& target, bool useLocalCoordinates) override;
    // Both borders, the second with at least the first's vertices. Without them it is unfinished, not unreadable:
    // an author places an offsetter before its borders and must be able to save the level meanwhile.
    std::u16string checkPlayable() const override;
    // A route has a point for each vertex the two borders pair.
    int32_t routePoints() const override;

    // The fraction of the first vertex for the spawn sequence (random modes: after the draws).
    float fractionFor(int32_t spawnSequence);
    void setBorders(EditorBezierPath* first, EditorBezierPath* second);
    EditorBezierPath* firstBorder() const { return pBezier1.get(); }
    EditorBezierPath* secondBorder() const { return pBezier2.get(); }

    int32_t offsetterMode = MODE_CLAMP;
    float offsetterStep = 0.1f;
    int32_t offsetterBatching = 1;

private:
    // One step of the offsetter's own generator: the next fraction.
    float nextRandom();

    EditorReference<EditorBezierPath> pBezier1;
    EditorReference<EditorBezierPath> pBezier2;
    uint32_t offsetterRandomState = 0;
    int32_t offsetterSeed = -1;
};
