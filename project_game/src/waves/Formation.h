#pragma once
#include "objects/EnemyGroup.h"
#include "objects/NavGlueToGrid.h"
#include "objects/Navigator.h"
#include "base/ObjectRegistration.h"
#include "base/WorldRect.h"

class Eggshell;
class HelperGrid;
class SessionWorld;
class VyrBase;

// The steps every object of a wave's formation takes, in the one order every peer takes them inside the wave's
// replicated body, so that each object gets the same id everywhere and the shared draws of construct calls come
// in the same order: made, registered, its construct (or parameter) calls, its post-replication calls, its
// set-up calls, then attached (to the scene, to a group, or to a navigator's queue). Also the wave's view of the
// screen: the visible width and height when the formation is built.
class Formation {
public:
    explicit Formation(SessionWorld& gc);

    // How far the corners of a turning 2 x 2 cluster lie from its centre: half the diagonal of a square of side
    // 60, truncated to 42.
    static float clusterCornerRadius();

    // The curve of rides that surge at both ends of a path and slow in the middle.
    static constexpr InterpolationCurve kSurgeEasing = InterpolationCurve::LinearPlusSine50;

    // No calls at a step.
    static void none(VyrBase&) {}
    // The construct call of plain enemies, groups and grids.
    static void constructEnemy(Enemy& enemy) { enemy.construct(); }

    // An object made and set up but not attached yet.
    template <class T, class Before, class After>
    static T* make(Before before, After after)
    {
        return addRegistered(nullptr, new T, before, after);
    }
    template <class T, class Before>
    static T* make(Before before)
    {
        return make<T>(before, none);
    }

    // ... added to the object layer, where the formation's enemies and groups play.
    template <class T, class Before, class After>
    T* addToScene(Before before, After after)
    {
        return addRegistered(objectLayer, new T, before, after);
    }
    template <class T, class Before>
    T* addToScene(Before before)
    {
        return addToScene<T>(before, none);
    }

    // An object made earlier, added to the object layer.
    void addToScene(VyrBase* object) { objectLayer->local_addChild(object); }

    // ... added to the rear layer, where the formation's paths and what is drawn behind it live.
    template <class T, class Before, class After>
    T* addToRear(Before before, After after)
    {
        return addRegistered(rearLayer, new T, before, after);
    }

    // ... a member of the group, which holds it until the group releases it.
    template <class T, class Before, class After>
    static T* addMember(EnemyGroup& group, Before before, After after)
    {
        T* object = make<T>(before, after);
        group.addMember(object);
        return object;
    }
    template <class T, class Before>
    static T* addMember(EnemyGroup& group, Before before)
    {
        return addMember<T>(group, before, none);
    }

    // A navigation command: its parameter calls, post-replication, its settings (path points, duration,
    // influence), then appended to the queue of the navigator it drives.
    template <class T, class Parameters, class Settings>
    static T* command(Navigator& navigator, Parameters parameters, Settings settings)
    {
        T* object = make<T>(parameters, settings);
        navigator.appendCommand(object);
        return object;
    }

    // Holds the enemy on knot (column, row) of the grid, in world coordinates, with `settings` (its influence).
    template <class Settings>
    static void glueToKnot(Enemy& enemy, HelperGrid* grid, int32_t column, int32_t row, Settings settings)
    {
        command<NavGlueToGrid>(
            *enemy.navigator, [&](NavGlueToGrid& c) { c.setParameters(grid, column, row, false); }, settings);
    }
    static void glueToKnot(Enemy& enemy, HelperGrid* grid, int32_t column, int32_t row)
    {
        glueToKnot(enemy, grid, column, row, none);
    }

    // Puts an enemy into a shell: once the shell breaks it flies about at random within the view's width and
    // between the heights given as fractions of the view's half height (by default its upper part).
    static void enclose(Eggshell& shell, Enemy& content, float top = 0.8f, float bottom = -0.5f);

    // The command that removes its object once the commands before it are done: registered and appended at
    // once, without post-replication.
    static void appendRemoval(Navigator& navigator);

    // The visible rectangle widened by 50 x the wave's zoom on every side: where things wait just outside the view.
    WorldRect spawnRect(float zoom) const;

    // The visible rectangle, its width and its height (not widened) when the formation was begun.
    WorldRect visible;
    float w = 0;
    float h = 0;

private:
    VyrBase* objectLayer;
    VyrBase* rearLayer;
};
