/*
 * Holds a formation grid's settings, shows them in the editor as a lattice, and spawns in-game
 * grids from the same settings. The properties point straight at the settings' fields; after a
 * load or an edit rebuildPreview raises knot counts that are too small, copies the stored phases
 * and reshapes previewSkin, which previewKnot and render read. Between rebuilds tick refreshes the
 * phase copies but not the mesh. Spawning leaves the preview alone: it makes a HelperGrid, applies
 * the settings to it and records it under the divided spawn sequence.
 */
#include "level/EditorHelperGrid.h"

#include <algorithm>

#include "base/SessionWorld.h"
#include "core/ErrorManager.h"
#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyDouble.h"
#include "core/PropertyFloat.h"
#include "core/PropertyInt.h"
#include "effects/MeshSkin.h"
#include "level/EditorDrawing.h"
#include "level/LevelLimits.h"
#include "objects/HelperGrid.h"

VYR_REGISTER(EditorHelperGrid, EditorEnemy);

namespace {

// Each lattice line fades in from its knot, clear there, to a quarter-opaque white at the next knot; the knots are
// white.
constexpr UColor kLatticeFrom = 0x00FFFFFF;
constexpr UColor kLatticeTo = 0x40FFFFFF;
constexpr UColor kKnotColour = 0xFFFFFFFF;

PropertyFloat* half(const char16_t* name, float* field) { return new PropertyFloat(name, PROPERTY_FLOAT16, field); }

// Groups two separate floats under one name as x and y, so the same helper serves the ripple
// centre and the wave corners.
PropertyContainer* halfPair(const char16_t* name, float* x, float* y)
{
    auto* group = new PropertyContainer(name, 0);
    group->append(half(u"x", x));
    group->append(half(u"y", y));
    return group;
}

}  // namespace

EditorHelperGrid::EditorHelperGrid() : previewSkin(std::make_unique<MeshSkin>())
{
    setEditorIcon(9);
    settings.knotsX = 4;
    settings.knotsY = 4;
}

void EditorHelperGrid::addPropertiesTo(PropertyContainer& container)
{
    EditorEnemy::addPropertiesTo(container);
    HelperGridSettings& s = settings;
    HelperGridSettings::Wave& w = s.postEffectWaveLocal;
    HelperGridSettings::Ripple& r = s.postEffectRippleLocal;
    // The range starts at 1 because spawnInGameEnemyPartial divides by this value.
    container.append(
        new PropertyInt(u"spawnSequenceDivider", 0, &spawnSequenceDivider, 1, levelLimits::kMaxSpawnArithmetic));
    // Zero is accepted here, but rebuildPreview lifts either count to 2 after a load or an edit.
    container.append(new PropertyInt(u"knotsX", 0, &s.knotsX, 0, HelperGrid::kMaxKnots));
    container.append(new PropertyInt(u"knotsY", 0, &s.knotsY, 0, HelperGrid::kMaxKnots));
    container.append(new PropertyFloat(u"gridWidth", 0, &s.gridWidth));
    container.append(new PropertyFloat(u"gridHeight", 0, &s.gridHeight));
    container.append(new PropertyBool(u"bColumnMajorHeadings", 0, &s.bColumnMajorHeadings));
    container.append(new PropertyBool(u"bInvertHeadings", 0, &s.bInvertHeadings));
    container.append(new PropertyBool(u"bRadialGrid", 0, &s.bRadialGrid));
    container.append(new PropertyFloat(u"radialGridRadiusInner", 0, &s.radialGridRadiusInner));
    container.append(new PropertyFloat(u"radialGridRadiusOuter", 0, &s.radialGridRadiusOuter));
    container.append(new PropertyBool(u"postEffectWaveLocal_bEnable", 0, &w.bEnable));
    container.append(new PropertyDouble(u"postEffectWaveLocal_timeFactor", PROPERTY_FLOAT16, &w.timeFactor));
    container.append(half(u"postEffectWaveLocal_phase", &w.phase));
    container.append(half(u"postEffectWaveLocal_amplitude", &w.amplitude));
    container.append(half(u"postEffectWaveLocal_cycles1", &w.cycles1));
    container.append(half(u"postEffectWaveLocal_cycles2", &w.cycles2));
    static const char16_t* const kCorners[4] = {u"postEffectWaveLocal_intensityTL", u"postEffectWaveLocal_intensityTR",
                                                u"postEffectWaveLocal_intensityBL", u"postEffectWaveLocal_intensityBR"};
    // Each corner owns two neighbouring floats: i = 2, the BL corner, takes corners[4] as x and
    // corners[5] as y.
    for (size_t i = 0; i < 4; ++i) {
        container.append(halfPair(kCorners[i], &w.corners[2 * i], &w.corners[2 * i + 1]));
    }
    container.append(new PropertyBool(u"postEffectRippleLocal_bEnable", 0, &r.bEnable));
    container.append(new PropertyDouble(u"postEffectRippleLocal_timeFactor", PROPERTY_FLOAT16, &r.timeFactor));
    container.append(halfPair(u"postEffectRippleLocal_center", &r.center.x, &r.center.y));
    container.append(half(u"postEffectRippleLocal_phase", &r.phase));
    container.append(half(u"postEffectRippleLocal_amplitude", &r.amplitude));
    container.append(half(u"postEffectRippleLocal_waveLength", &r.waveLength));
    container.append(half(u"postEffectRippleLocal_decayDistance", &r.decayDistance));
    container.append(new PropertyBool(u"postEffectRippleLocal_bPositiveOnly", 0, &r.bPositiveOnly));
    container.append(new PropertyBool(u"thicknessOffCenter_bEnable", 0, &s.thicknessOffCenter_bEnable));
    container.append(half(u"thicknessOffCenter_factor", &s.thicknessOffCenter_factor));
    container.append(new PropertyBool(u"thicknessBulge_bEnable", 0, &s.thicknessBulge_bEnable));
    container.append(half(u"thicknessBulge_leftValue", &s.thicknessBulge_leftValue));
    container.append(half(u"thicknessBulge_rightValue", &s.thicknessBulge_rightValue));
    container.append(half(u"thicknessBulge_sineAmplitude", &s.thicknessBulge_sineAmplitude));
    container.append(half(u"deformBezierAlignment", &s.deformBezierAlignment));
}

EditorHelperGrid::~EditorHelperGrid() = default;

void EditorHelperGrid::tick(double time, double dt)
{
    EditorEnemy::tick(time, dt);
    currentWavePhase = settings.postEffectWaveLocal.phase;
    currentRipplePhase = settings.postEffectRippleLocal.phase;
}

void EditorHelperGrid::netPostReplicate() { rebuildPreview(); }

void EditorHelperGrid::onEditorChanged()
{
    EditorEnemy::onEditorChanged();
    rebuildPreview();
}

void EditorHelperGrid::rebuildPreview()
{
    // One lattice cell needs two knots each way. The raised count is written back to settings, so
    // a stored 0 or 1 also becomes 2 for grids spawned later.
    settings.knotsX = std::max(settings.knotsX, 2);
    settings.knotsY = std::max(settings.knotsY, 2);
    // Loading and an edit rebuild the preview before the next tick has taken the stored phases.
    currentWavePhase = settings.postEffectWaveLocal.phase;
    currentRipplePhase = settings.postEffectRippleLocal.phase;
    HelperGrid::shapeMesh(*previewSkin, settings, [] { return false; });
    previewSkin->updateVertexBuffer();
}

V3 EditorHelperGrid::previewKnot(int32_t column, int32_t row)
{
    // Clamping lets render ask for a neighbour past the last column or row: with 4 columns, column
    // 4 yields knot 3. There must be at least one knot each way, since std::clamp is undefined
    // when its upper bound is below the lower one.
    const Vertex& knot =
        previewSkin->knot(std::clamp(column, 0, previewSkin->knotsX - 1), std::clamp(row, 0, previewSkin->knotsY - 1));
    return local2world(V3(knot.x, knot.y, knot.z) - previewSkin->origin);
}

void EditorHelperGrid::render()
{
    EditorEnemy::render();
    // These are the built mesh's counts, not those in settings; the test keeps previewKnot's clamp
    // bounds valid.
    if (!EditorDrawing::showsLinks() || previewSkin->knotsX < 1 || previewSkin->knotsY < 1) {
        return;
    }
    for (int32_t i = 0; i < previewSkin->knotsY; ++i) {
        for (int32_t j = 0; j < previewSkin->knotsX; ++j) {
            const V3 knot = previewKnot(j, i);
            // Each knot draws only towards the next column and the next row, so no line is drawn
            // twice. At the last column or row the clamped neighbour is the knot itself and the
            // line has no length.
            EditorDrawing::line(knot, previewKnot(j + 1, i), kLatticeFrom, kLatticeTo);
            EditorDrawing::line(knot, previewKnot(j, i + 1), kLatticeFrom, kLatticeTo);
        }
    }
    // The knots get their own pass after all the lines, so that no line is drawn later over a
    // knot.
    for (int32_t i = 0; i < previewSkin->knotsY; ++i) {
        for (int32_t j = 0; j < previewSkin->knotsX; ++j) {
            EditorDrawing::point(previewKnot(j, i), kKnotColour);
        }
    }
}

VyrBase* EditorHelperGrid::getSpawnedObjectList()
{
    SessionWorld* world = SessionWorld::current();
    VYR_CHECK(world != NULL);
    return world->formationGroup;
}

Enemy* EditorHelperGrid::spawnInGameEnemyPartial(int32_t& spawnSequence)
{
    // The grid is constructed bare and takes its shape in a separate step, from this object's
    // settings.
    auto* grid = addRegistered(
        nullptr, new HelperGrid, [](HelperGrid& g) { g.construct(); },
        [this](HelperGrid& g) { g.applySettings(settings); });
    // Integer division groups consecutive spawns: with a divider of 4, sequences 0 to 3 go under
    // record 0 and 4 to 7 under record 1.
    runtime_addSpawnedObject(spawnSequence / spawnSequenceDivider, grid);
    return grid;
}
