#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "core/V3.h"
#include "level/EditorLevel.h"

class A99Object;
class EditorObject;
class EditorBezierPath;
class EditorCameraRailNode;
class EditorEnemy;
class EditorEnemyGroupDelay;
class EditorTriggerPoint;
class Quad;
class Skin;
class VyrBase;

// Builds a level document piece by piece with the game's own level classes: every object gets the next editor
// identity, the camera rail is laid node by node, and enemies are placed by rail distance in view coordinates
// (x to the right and y up from the centre of what the camera sees when their trigger fires).
class LevelBuilder {
public:
    // How a released enemy moves: along a path of view points flown in the seconds, then it holds the last
    // point (firing now and then when `fireEvery` > 0) or leaves the game at the path's end.
    struct Flight {
        std::vector<V3> path;
        float seconds = 4;
        bool hold = false;
        double fireEvery = 0;
    };

    // A stop of a level planet's rail: where a wave's section starts, its camera speed and zoom.
    struct RailStop {
        V3 at;
        float speed;
        float zoom = 1.0f;
    };

    LevelBuilder();
    ~LevelBuilder();
    LevelBuilder(const LevelBuilder&) = delete;
    LevelBuilder& operator=(const LevelBuilder&) = delete;

    // The finished document (its rail numbered, its triggers sorted); the builder lets go of it.
    EditorLevel* take();

    // A new object of the class at the place, with the next identity, as the last child of the list or layer.
    template <class T>
    T* add(VyrBase* list, const V3& at)
    {
        auto* object = new T;
        identify(*object, at);
        list->addChild(object);
        return object;
    }
    VyrBase* layer(EditorLevel::Layer which) const;
    VyrBase* misc() const;

    // Appends a rail node; the camera travels the segment that starts here at the speed, zoomed by the factor.
    EditorCameraRailNode* railNode(const V3& at, int32_t type, float speed, float zoom = 1.0f);
    // Appends the rail node that starts the next wave.
    EditorCameraRailNode* waveNode(const V3& at, float speed, float zoom = 1.0f);
    // The rail of a level planet: a plain lead-in node, the nodes that start waves 0 to 9 and the one that ends
    // the boss section (stop 10), each as `stopOf` says, then a plain run-out node.
    static constexpr int32_t kWaveNodes = 11;
    void layRail(const V3& start, const std::function<RailStop(int32_t)>& stopOf, const V3& runOut);
    // How far along the rail a node is, and the rail point at a distance.
    float distanceOf(const EditorCameraRailNode* node) const;
    V3 railPoint(float distance) const;
    // The start distance of a wave (its node) and a point a share of the way from it to the next wave's node.
    float waveStart(int32_t wave) const;
    float intoWave(int32_t wave, float share) const;
    // The unit direction from a wave's node to the next wave's: where the camera travels in the wave's section and
    // the way the ships face and fire there.
    V3 waveHeading(int32_t wave) const;

    // A trigger at the rail distance that spawns the targets in order.
    EditorTriggerPoint* trigger(float distance, std::initializer_list<A99Object*> targets);
    // A group of `count` enemies of the definition, released `interval` seconds apart, each moving as its
    // definition says.
    EditorEnemyGroupDelay* group(EditorEnemy* definition, int32_t count, double interval);
    // A group of `count` enemies of the definition, released `interval` seconds apart, each flying the flight;
    // the path is laid where the camera will be at the distance.
    EditorEnemyGroupDelay* stream(float distance, EditorEnemy* definition, int32_t count, double interval,
                                  const Flight& flight);
    // The same, fired by its own trigger at the distance.
    EditorEnemyGroupDelay* streamAt(float distance, EditorEnemy* definition, int32_t count, double interval,
                                    const Flight& flight);
    // A block of `columns` x `rows` enemies of the definition on a swaying grid centred on the view point: they
    // are released `interval` apart, fly the entry path and are pulled onto their knots, one after another.
    EditorEnemyGroupDelay* blockAt(float distance, EditorEnemy* definition, int32_t columns, int32_t rows,
                                   const V3& centre, const Flight& entry, double interval = 0.15);
    // A level path through the points (level coordinates) in the path list.
    EditorBezierPath* path(const V3& origin, const std::vector<V3>& points);
    // The planet's boss, spawned at the start of the boss section (wave 9); it enters and fights by itself. The
    // ship greets it with the line of the language key (one of the boss quips) once it has come into the view, when
    // the camera has flown the share `seenAt` of the boss section.
    static constexpr float kBossInView = 0.3f;
    void bossAt(EditorEnemy* boss, const char16_t* quipKey, float seenAt);
    // A lightning strike down through the view at x, at the rail distance (after its warning).
    void strikeAt(float distance, float x);
    // A zone banner (safe or danger) at a view point, shown when its trigger fires at the distance.
    void zoneAt(float distance, const V3& viewPoint, float radius, bool safe);
    // A line the player's ship says when its trigger fires at the rail distance: the text of the language key.
    void sayAt(float distance, const char16_t* textKey);
    // A picture at a view point of the rail distance, which the ship crashes into: a collision circle of the radius
    // at its place. It lies on the rear layer, which moves with the play as the front layer does, so that the ships,
    // the enemies and their shots pass in front of it rather than hidden under it.
    A99Object* obstacleAt(float distance, const V3& viewPoint, const char16_t* name, float scale, float angle,
                          float radius);

    // The picture registered under the name (a frame of the data set's images); an unknown name is an error.
    static Skin* picture(const char16_t* name);
    // The same for what must be a single picture (a frame of an image that is not cut into tiles).
    static Quad* quad(const char16_t* name);
    // A plain picture of the scenery on the layer, scaled and turned.
    A99Object* sprite(EditorLevel::Layer which, const char16_t* name, const V3& at, float scale, float angle = 0);
    // Pictures on the layer every `spacing` along the rail, `offset` from the point the layer shows at the view's
    // centre there, varied in size, turn and height by a fixed pattern.
    void dress(EditorLevel::Layer which, const char16_t* name, float spacing, const V3& offset, float scale);
    // Every picture on the layer so far takes the colour.
    void tint(EditorLevel::Layer which, uint32_t colour);
    // Where on the layer the view's centre falls at the rail distance.
    V3 layerPoint(EditorLevel::Layer which, float distance) const;
    // The rail's length.
    float railLength() const;

private:
    void identify(EditorObject& object, const V3& at);

    EditorLevel* level;
    int32_t nextUID = 1;
    std::vector<EditorCameraRailNode*> nodes;
    std::vector<EditorCameraRailNode*> waveNodes;
};
