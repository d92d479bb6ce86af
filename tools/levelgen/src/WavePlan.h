#pragma once
#include <cstdint>
#include <functional>

class EditorEnemy;
class LevelBuilder;

// The first nine waves of a level planet, each harder than the one before, laid into the rail sections of the
// waves: streams that cross the view, blocks that settle on swaying grids, divers, loopers and heavy enemies
// that hold their place and fire, more of them and faster from wave to wave. The planet casts them: each
// call makes a new definition of the planet's enemy of that weight for the wave.
class WavePlan {
public:
    using Maker = std::function<EditorEnemy*(LevelBuilder&, int32_t wave)>;
    struct Cast {
        Maker light;
        Maker medium;
        Maker heavy;
    };
    static constexpr int32_t kPlannedWaves = 9;

    // Every wave's formations; `density` scales the counts (the earth's coded formations come on top of its
    // level's).
    static void build(LevelBuilder& builder, const Cast& cast, float density = 1.0f);

private:
    static void buildWave(LevelBuilder& builder, const Cast& cast, int32_t wave, float density);
    static void placeHeavies(LevelBuilder& builder, const Cast& cast, int32_t wave, float distance);
};
