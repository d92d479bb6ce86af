#include "waves/WaveTable.h"

#include <algorithm>
#include <array>

#include "base/ObjectRegistration.h"
#include "core/ErrorManager.h"
#include "core/RuntimeClassManager.h"
#include "waves/Wave.h"

const RuntimeClass* WaveTable::forcedClass = nullptr;

namespace {


constexpr std::array<WaveTable::Entry, WaveTable::kWaves> kTable = {{
    // Planet 0
    {u"WaveFirst", 0}, {u"WaveClassic2x2D", 0}, {u"WaveBarrierIntroduction5", 0}, {u"WaveAmphitheatre", 0},
    {u"WaveSafeboxFlyby", 0}, {u"WaveSurfing", 0}, {u"WaveEnemyCages", 0}, {u"WaveBlackHoles", 0},
    {u"Wave2GridSpin", 0}, {u"WaveBossHenterpriseA", 0},
    // Planet 1
    {u"Wave2SquareSwap", 0}, {u"WaveSpawnerIntroduction", 0}, {u"WaveSplitCurtains", 0},
    {u"Wave4CyclicGroups", 0}, {u"WaveSafeboxFlyby", 1}, {u"WaveBowKnot", 0}, {u"WaveFenceRows", 0},
    {u"WaveCornSun", 0}, {u"Wave360GridRipple", 0}, {u"WaveBossSpecialForces", 0},
    // Planet 2
    {u"WaveFlag", 0}, {u"WaveChaingunIntroduction", 0}, {u"WaveSwimming5", 0}, {u"WaveSpawnerRandom", 0},
    {u"WaveSafeboxFlyby", 2}, {u"WaveInfinity8", 0}, {u"Wave4LaneCrossing", 0}, {u"WaveFootballKick", 0},
    {u"WaveMarchingColumns", 0}, {u"WaveBossSpecialNeeds", 0},
    // Planet 3
    {u"WavePrefab", 0}, {u"WavePrefab", 0}, {u"WavePrefab", 0}, {u"WavePrefab", 0}, {u"WavePrefab", 0},
    {u"WavePrefab", 0}, {u"WavePrefab", 0}, {u"WavePrefab", 0}, {u"WavePrefab", 0}, {u"WavePrefab", 0},
    // Planet 4
    {u"WavePilotIntroduction", 0}, {u"Wave4Astronauts", 0}, {u"WaveCentipede", 0},
    {u"Wave5Saucers4Vendors", 0}, {u"WaveSafeboxFlyby", 3}, {u"Wave4CardinalDirections", 0},
    {u"Wave2Chainguns", 0}, {u"WaveCornFireworks", 0}, {u"WaveSpawnerRow", 0}, {u"WaveBossHenperor", 0},
    // Planet 5
    {u"WavePrefab", 0}, {u"WavePrefab", 0}, {u"WavePrefab", 0}, {u"WavePrefab", 0}, {u"WavePrefab", 0},
    {u"WavePrefab", 0}, {u"WavePrefab", 0}, {u"WavePrefab", 0}, {u"WavePrefab", 0}, {u"WavePrefab", 0},
    // Planet 6
    {u"WaveMarchingU", 0}, {u"Wave360Crossing", 0}, {u"Wave3ChaingunWeave", 0}, {u"WaveUShape", 0},
    {u"WaveSafeboxFlyby", 4}, {u"Wave4LaneHighway", 0}, {u"WaveSpawnerCrossing", 0}, {u"WaveBubbleChain", 0},
    {u"WaveWormhole", 0}, {u"WaveBossHenterpriseB", 0},
    // Planet 7
    {u"WavePrefab", 0}, {u"WavePrefabMusic", 0}, {u"WavePrefab", 0}, {u"WavePrefab", 0}, {u"WavePrefab", 0},
    {u"WavePrefab", 0}, {u"WavePrefab", 0}, {u"WavePrefab", 0}, {u"WavePrefab", 0}, {u"WavePrefab", 0},
    // Planet 8
    {u"WaveQuadrantReinforcements", 0}, {u"WaveSphereships", 0}, {u"WaveBowKnot2Sided", 0},
    {u"WaveVerticalFences", 0}, {u"WaveSafeboxFlyby", 5}, {u"WaveEnemyCages", 1}, {u"WaveFlowers", 0},
    {u"WaveFromCoverToCover", 0}, {u"Wave4CyclicGroups", 1}, {u"WaveBossSpecialBoth", 0},
    // Planet 9
    {u"Wave3DescendingGroups", 0}, {u"WaveBowKnot", 1}, {u"Wave3x3Squares", 0}, {u"WaveClassic2x2E", 0},
    {u"WaveSafeboxFlyby", 6}, {u"Wave360GridRipple", 1}, {u"WaveSplitCurtains", 1}, {u"WaveSpaceInvaders", 0},
    {u"WaveBlackHoles", 1}, {u"WaveBossCrabV2", 0},
    // Planet 10
    {u"WavePrefabEarth", 0}, {u"WavePrefabEarth", 1}, {u"WavePrefabEarth", 2}, {u"WavePrefabEarth", 3},
    {u"WavePrefabEarth", 4}, {u"WavePrefabEarth", 5}, {u"WavePrefabEarth", 6}, {u"WavePrefabEarth", 7},
    {u"WavePrefabEarth", 8}, {u"WavePrefabEarth", 9},
    // Planet 11
    {u"WaveClassic2Squares", 0}, {u"WaveFootballKick", 1}, {u"WaveHighwayFromZVJ", 0}, {u"WaveClassic2x2D", 1},
    {u"WaveSafeboxFlyby", 7}, {u"WaveConcentricTriangles", 0}, {u"Wave2GridSpin", 1}, {u"Wave4Chainguns", 0},
    {u"WaveSafeboxFinal", 0}, {u"WaveBossHenterpriseC", 0},
}};
static_assert(std::all_of(kTable.begin(), kTable.end(),
                          [](const WaveTable::Entry& e) { return e.variant >= 0 && e.variant <= Wave::kMostVariant; }),
              "every variant the campaign gives travels");

// The registered wave class of that name, or null.
const RuntimeClass* findWaveClass(const char16_t* name)
{
    const RuntimeClass* found = RuntimeClassManager::getInstance()->findByName(name);
    return found && found->isKindOf(&Wave::classRecord) ? found : nullptr;
}

}  // namespace

const WaveTable::Entry& WaveTable::entry(int32_t wave)
{
    VYR_CHECK(uint32_t(wave) < uint32_t(kWaves));
    return kTable[size_t(wave)];
}

const RuntimeClass* WaveTable::classFor(int32_t wave)
{
    const Entry& e = entry(wave);
    if (forcedClass) {
        return forcedClass;
    }
    const RuntimeClass* found = findWaveClass(e.className);
    VYR_CHECK(found != NULL);
    return found;
}

Wave* WaveTable::createWave(int32_t wave)
{
    auto* created = dynamic_cast<Wave*>(classFor(wave)->create<VyrBase>());
    VYR_CHECK(created != NULL);
    registerNewObject(created);
    created->setVariant(entry(wave).variant);
    created->local_netPostReplicate();
    created->local_netPostReplicateLate();
    return created;
}
