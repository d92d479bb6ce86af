/*
 * Chooses a grid knot for an enemy from its spawn sequence and builds the command that holds it
 * there. knotFor replays the walk from the start knot on each call, so no walk state is kept
 * between spawns. In reverse it also rewrites the caller's sequence, which the grid look-up and
 * the recording then use.
 */
#include "level/EditorNavGlueToGrid.h"

#include <cstdlib>

#include "core/ErrorManager.h"
#include "core/PropertyBool.h"
#include "core/PropertyContainer.h"
#include "core/PropertyInt.h"
#include "level/ContextEditor.h"
#include "level/EditorDrawing.h"
#include "level/EditorHelperGrid.h"
#include "level/LevelLimits.h"
#include "level/PropertyEnum.h"
#include "objects/HelperGrid.h"
#include "objects/NavGlueToGrid.h"

VYR_REGISTER(EditorNavGlueToGrid, EditorNavCommand);

namespace {

// Knot indices a level may name.
constexpr int32_t kKnotLow = -HelperGrid::kMaxKnots;
constexpr int32_t kKnotHigh = HelperGrid::kMaxKnots;

// The edges are inclusive: l 0 and r 3 span four columns, hence the + 1 in the widths.
struct Bounds {
    int32_t l, t, r, b;
};

// The walker of the knot walk: a position, a step and the bounds still open.
struct Walker {
    int32_t x, y, dx, dy;
    Bounds bounds;
    const Bounds region;
    const int32_t startX, startY;

    // The walker turned at an edge: on the axis across it, the band it stands on closes in; once every band is
    // used up the bounds return to the region and the axis to its start.
    void closeIn(int32_t Walker::*axis, int32_t Bounds::*low, int32_t Bounds::*high, int32_t start, int32_t step)
    {
        int32_t& v = this->*axis;
        int32_t& lo = bounds.*low;
        int32_t& hi = bounds.*high;
        if (v == lo) {
            v = ++lo;
        } else if (v == hi) {
            v = --hi;
        } else {
            v += step;
            return;
        }
        // On rows 0 to 2, a turn on row 0 makes the low bound 1 and puts the walker on row 1. Two
        // more such turns raise the bound to 3, past 2, and the walk starts over.
        if (lo > hi) {
            bounds = region;
            v = start;
        }
    }
    void rowRule(int32_t step) { closeIn(&Walker::y, &Bounds::t, &Bounds::b, startY, step); }
    void columnRule(int32_t step) { closeIn(&Walker::x, &Bounds::l, &Bounds::r, startX, step); }

    // Moves once, then handles at most one crossed edge, testing x before y. Pattern 0 re-enters
    // at the far side, 1 turns back and the rest turn a spiral's corner; the row or column rule
    // then shifts the other axis. On columns 0 to 3, x 4 becomes 0 when wrapping, or 3 with dx -1
    // when bouncing.
    void step(int32_t pattern)
    {
        y += dy;
        x += dx;
        const Bounds& c = bounds;
        if (dx > 0 && x > c.r) {
            if (pattern == 0) {
                x -= c.r - c.l + 1;
            } else if (pattern == 1) {
                x = 2 * c.r - x + 1;
                dx = -dx;
            } else {
                x = c.r;
                dx = 0;
                dy = y == c.t ? 1 : -1;
            }
            rowRule(1);
        } else if (dx < 0 && x < c.l) {
            if (pattern == 0) {
                x += c.r - c.l + 1;
            } else if (pattern == 1) {
                x = 2 * c.l - x - 1;
                dx = -dx;
            } else {
                x = c.l;
                dx = 0;
                // The heading has to be chosen before rowRule moves the bounds. With t 1, b 2 and
                // y 2 it is -1; after the rule y would equal t and the spiral would head the wrong
                // way.
                dy = y == c.t ? 1 : -1;
            }
            rowRule(-1);
        } else if (dy > 0 && y > c.b) {
            if (pattern == 0) {
                y -= c.b - c.t + 1;
            } else if (pattern == 1) {
                y = 2 * c.b - y + 1;
                dy = -dy;
            } else {
                y = c.b;
                dy = 0;
                dx = x == c.l ? 1 : -1;
            }
            columnRule(1);
        } else if (dy < 0 && y < c.t) {
            if (pattern == 0) {
                y = (c.t - 1) + (c.b - y);
            } else if (pattern == 1) {
                y = y + 1;
                dy = -dy;
            } else {
                y = c.t;
                dy = 0;
                dx = x == c.l ? 1 : -1;
            }
            columnRule(-1);
        }
    }
};

}  // namespace

EditorNavGlueToGrid::EditorNavGlueToGrid() : pGrid(this) { setEditorIcon(12); }

void EditorNavGlueToGrid::render()
{
    EditorNavCommand::render();
    if (ContextEditor::active()) {
        EditorDrawing::arrowTo(position, pGrid.get(), 0xFF808080);
    }
}

EditorHelperGrid* EditorNavGlueToGrid::grid() const { return pGrid.get(); }
void EditorNavGlueToGrid::setGrid(EditorHelperGrid* grid) { pGrid.set(grid); }

void EditorNavGlueToGrid::addPropertiesTo(PropertyContainer& container)
{
    EditorNavCommand::addPropertiesTo(container);
    container.append(pGrid.property(u"pGrid"));
    container.append(new PropertyBool(u"bUseLocalCoordinates", 0, &bUseLocalCoordinates));
    // The lower limit of 1 keeps zero out of the division at spawning.
    container.append(new PropertyInt(u"gridSpawnSequenceDivider", 0, &gridSpawnSequenceDivider, 1,
                                     levelLimits::kMaxSpawnArithmetic));
    auto* range = container.append(new PropertyContainer(u"initialSpawnKnotRange", 0));
    for (auto [name, field] : {std::pair{u"left", &left}, std::pair{u"top", &top}, std::pair{u"right", &right},
                               std::pair{u"bottom", &bottom}}) {
        range->append(new PropertyInt(name, 0, field, kKnotLow, kKnotHigh));
    }
    for (auto [name, field] :
         {std::pair{u"initialSpawnKnotX", &initialSpawnKnotX}, std::pair{u"initialSpawnKnotY", &initialSpawnKnotY},
          std::pair{u"initialSpawnDX", &initialSpawnDX}, std::pair{u"initialSpawnDY", &initialSpawnDY}}) {
        container.append(new PropertyInt(name, 0, field, kKnotLow, kKnotHigh));
    }
    container.append(new PropertyBool(u"bSpawnInReverse", 0, &bSpawnInReverse));
    container.append(new PropertyBool(u"bSpawnOppositePairs", 0, &bSpawnOppositePairs));
    container.append(new PropertyEnum(u"spawnPattern", 0, &spawnPattern, PATTERN_COUNT));
}

std::u16string EditorNavGlueToGrid::checkPlayable() const
{
    return pGrid.get() ? EditorNavCommand::checkLoaded() : u"a grid command without its grid";
}

EditorNavGlueToGrid::Knot EditorNavGlueToGrid::knotFor(int32_t& spawnSequence) const
{
    const EditorHelperGrid* helper = pGrid.get();
    // A negative right or bottom means the grid's last column or row. The grid is read only in
    // that case, and has to be set then.
    const Bounds region{left, top, right < 0 ? helper->settings.knotsX - 1 : right,
                        bottom < 0 ? helper->settings.knotsY - 1 : bottom};
    int32_t n = spawnSequence;
    if (bSpawnInReverse) {
        // A sequence past the region's knots would count from before its start: it takes the region's first.
        n = std::max(0, std::abs(region.b - region.t + 1) * std::abs(region.r - region.l + 1) - n - 1);
        // The caller sees the change: in a region of 4 by 3 knots, sequence 0 becomes 11 and 11
        // becomes 0.
        spawnSequence = n;
    }
    Walker walker{initialSpawnKnotX, initialSpawnKnotY, initialSpawnDX, initialSpawnDY, region, region,
                  initialSpawnKnotX, initialSpawnKnotY};
    for (int32_t i = 0; i < n; ++i) {
        // Two sequences share a walk position: 2k gets the knot after k steps, 2k + 1 its mirror
        // through the region's centre. In a 4 by 3 region wrapping from 0, 0, sequence 2 gets 1, 0
        // and sequence 3 gets 2, 2.
        if (bSpawnOppositePairs && i % 2 == 0) {
            if (i == n - 1) {
                walker.x = region.l + region.r - walker.x;
                walker.y = region.t + region.b - walker.y;
            }
            continue;
        }
        walker.step(spawnPattern);
    }
    return {walker.x, walker.y};
}

NavCommand* EditorNavGlueToGrid::spawnInGameNavCommandPartial(int32_t& spawnSequence)
{
    VYR_CHECK(pGrid != NULL);
    EditorHelperGrid* helper = pGrid.get();
    // This has to come before the division, as it may rewrite the sequence. With the default
    // divider of 999, sequences 0 to 998 share grid 0 and 999 takes grid 1.
    const Knot knot = knotFor(spawnSequence);
    // A grid that has no object under the sequence leaves the command without one: it removes its owner when it
    // runs, as when a grid is gone in flight.
    auto* onGrid =
        dynamic_cast<HelperGrid*>(helper->runtime_getSpawnedObject(spawnSequence / gridSpawnSequenceDivider));
    return spawnRecorded<NavGlueToGrid>(new NavGlueToGrid, spawnSequence, [&](NavGlueToGrid& command) {
        command.setParameters(onGrid, knot.x, knot.y, bUseLocalCoordinates);
    });
}

bool EditorNavGlueToGrid::linkObject(EditorObject& candidate)
{
    // A candidate of another type leaves the present grid in place and returns false.
    auto* grid = dynamic_cast<EditorHelperGrid*>(&candidate);
    if (grid) {
        setGrid(grid);
    }
    return grid != nullptr;
}
