#include "level/EditorHelperGrid.h"

#include <algorithm>

#include "base/SessionWorld.h"
#include "core/ErrorManager.h"
#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyDouble.h"
#include "core/PropertyFloat.h"
#include "level/LevelLimits.h"
#include "level/PropertyIntRange.h"
#include "objects/HelperGrid.h"

VYR_REGISTER(EditorHelperGrid, EditorEnemy);

namespace {

PropertyFloat* half(const char16_t* name, float* field) { return new PropertyFloat(name, PROPERTY_FLOAT16, field); }

PropertyContainer* halfPair(const char16_t* name, float* x, float* y)
{
    auto* group = new PropertyContainer(name, 0);
    group->append(half(u"x", x));
    group->append(half(u"y", y));
    return group;
}

}  // namespace

void EditorHelperGrid::addPropertiesTo(PropertyContainer& container)
{
    EditorEnemy::addPropertiesTo(container);
    container.append(
        new PropertyIntRange(u"spawnSequenceDivider", 0, &spawnSequenceDivider, 1, levelLimits::kMaxSpawnArithmetic));
    container.append(new PropertyIntRange(u"knotsX", 0, &knotsX, 0, HelperGrid::kMaxKnots));
    container.append(new PropertyIntRange(u"knotsY", 0, &knotsY, 0, HelperGrid::kMaxKnots));
    container.append(new PropertyFloat(u"gridWidth", 0, &gridWidth));
    container.append(new PropertyFloat(u"gridHeight", 0, &gridHeight));
    container.append(new PropertyBool(u"bColumnMajorHeadings", 0, &bColumnMajorHeadings));
    container.append(new PropertyBool(u"bInvertHeadings", 0, &bInvertHeadings));
    container.append(new PropertyBool(u"bRadialGrid", 0, &bRadialGrid));
    container.append(new PropertyFloat(u"radialGridRadiusInner", 0, &radialGridRadiusInner));
    container.append(new PropertyFloat(u"radialGridRadiusOuter", 0, &radialGridRadiusOuter));
    container.append(new PropertyBool(u"postEffectWaveLocal_bEnable", 0, &postEffectWaveLocal.bEnable));
    container.append(
        new PropertyDouble(u"postEffectWaveLocal_timeFactor", PROPERTY_FLOAT16, &postEffectWaveLocal.timeFactor));
    container.append(half(u"postEffectWaveLocal_phase", &postEffectWaveLocal.phase));
    container.append(half(u"postEffectWaveLocal_amplitude", &postEffectWaveLocal.amplitude));
    container.append(half(u"postEffectWaveLocal_cycles1", &postEffectWaveLocal.cycles1));
    container.append(half(u"postEffectWaveLocal_cycles2", &postEffectWaveLocal.cycles2));
    static const char16_t* const kCorners[4] = {u"postEffectWaveLocal_intensityTL", u"postEffectWaveLocal_intensityTR",
                                                u"postEffectWaveLocal_intensityBL", u"postEffectWaveLocal_intensityBR"};
    for (size_t i = 0; i < 4; ++i) {
        container.append(
            halfPair(kCorners[i], &postEffectWaveLocal.corners[2 * i], &postEffectWaveLocal.corners[2 * i + 1]));
    }
    container.append(new PropertyBool(u"postEffectRippleLocal_bEnable", 0, &postEffectRippleLocal.bEnable));
    container.append(
        new PropertyDouble(u"postEffectRippleLocal_timeFactor", PROPERTY_FLOAT16, &postEffectRippleLocal.timeFactor));
    container.append(
        halfPair(u"postEffectRippleLocal_center", &postEffectRippleLocal.center.x, &postEffectRippleLocal.center.y));
    container.append(half(u"postEffectRippleLocal_phase", &postEffectRippleLocal.phase));
    container.append(half(u"postEffectRippleLocal_amplitude", &postEffectRippleLocal.amplitude));
    container.append(half(u"postEffectRippleLocal_waveLength", &postEffectRippleLocal.waveLength));
    container.append(half(u"postEffectRippleLocal_decayDistance", &postEffectRippleLocal.decayDistance));
    container.append(new PropertyBool(u"postEffectRippleLocal_bPositiveOnly", 0, &postEffectRippleLocal.bPositiveOnly));
    container.append(new PropertyBool(u"thicknessOffCenter_bEnable", 0, &thicknessOffCenter_bEnable));
    container.append(half(u"thicknessOffCenter_factor", &thicknessOffCenter_factor));
    container.append(new PropertyBool(u"thicknessBulge_bEnable", 0, &thicknessBulge_bEnable));
    container.append(half(u"thicknessBulge_leftValue", &thicknessBulge_leftValue));
    container.append(half(u"thicknessBulge_rightValue", &thicknessBulge_rightValue));
    container.append(half(u"thicknessBulge_sineAmplitude", &thicknessBulge_sineAmplitude));
    container.append(half(u"deformBezierAlignment", &deformBezierAlignment));
}

void EditorHelperGrid::netPostReplicate()
{
    knotsX = std::max(knotsX, 2);
    knotsY = std::max(knotsY, 2);
}

VyrBase* EditorHelperGrid::getSpawnedObjectList()
{
    SessionWorld* world = SessionWorld::current();
    VYR_CHECK(world != NULL);
    return world->formationGroup;
}

Enemy* EditorHelperGrid::spawnInGameEnemyPartial(int32_t& spawnSequence)
{
    auto* grid = addRegistered(
        nullptr, new HelperGrid, [](HelperGrid& g) { g.construct(); },
        [&](HelperGrid& g) {
            g.setGridSize(knotsX, knotsY, gridWidth, gridHeight);
            g.setHeadingOptions(bColumnMajorHeadings, bInvertHeadings);
            if (bRadialGrid) {
                g.setRadialGrid(radialGridRadiusInner, radialGridRadiusOuter);
            }
            const HelperGrid::Wave& wave = postEffectWaveLocal;
            if (wave.bEnable) {
                g.setPostEffectWave(wave.timeFactor, wave.phase, wave.amplitude, wave.cycles1, wave.cycles2,
                                    wave.corners);
            }
            const HelperGrid::Ripple& ripple = postEffectRippleLocal;
            if (ripple.bEnable) {
                g.setPostEffectRipple(ripple.timeFactor, ripple.center, ripple.phase, ripple.amplitude,
                                      ripple.waveLength, ripple.decayDistance, ripple.bPositiveOnly);
            }
            if (thicknessOffCenter_bEnable) {
                g.setThicknessOffCenter(thicknessOffCenter_factor);
            }
            if (thicknessBulge_bEnable) {
                g.setThicknessBulge(thicknessBulge_leftValue, thicknessBulge_rightValue, thicknessBulge_sineAmplitude);
            }
            g.setDeformBezierAlignment(deformBezierAlignment);
            g.rebuildMesh();
        });
    runtime_addSpawnedObject(spawnSequence / spawnSequenceDivider, grid);
    return grid;
}
