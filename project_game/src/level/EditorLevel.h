#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "core/ObjectLink.h"
#include "core/V3.h"
#include "base/LevelDirectory.h"
#include "scene/Context.h"

class CameraRailGeometry;
class ContextEditor;
class EditorCameraRailNode;
class EditorLayer;
class EditorObject;
class EditorTerrain;
class EditorTriggerPoint;

// The level document a level file holds: the editor's context, four scenery layers (rear parallax, rear,
// front, front parallax) and six lists of level objects (terrains, trigger points, collision circles, the
// camera rail's nodes in rail order, Bezier paths, everything else). A session keeps it for the camera rail,
// the triggers and the look-ups by editor identity, and moves its layers into the scene.
class EditorLevel : public Context, public LevelDirectory {
    VYR_CLASS(EditorLevel)
public:
    enum Layer : int32_t { LAYER_REARPARALLAX = 0, LAYER_REAR = 1, LAYER_FRONT = 2, LAYER_FRONTPARALLAX = 3 };
    static constexpr size_t kLayerCount = 4;
    static constexpr size_t kListCount = 6;

    EditorLevel();

    void addPropertiesTo(PropertyContainer& container) override;
    // After loading: the triggers sorted by rail distance, the rail numbered.
    void netPostReplicate() override;
    // The objects with their labels over them all, then the editor's screen over everything.
    void renderContents() override;

    // A new document with its lists, its layers (parallax 0.5 behind, 2 in front) and its editor.
    static EditorLevel* createEmptyLevel();
    // Gives the document a new set of them: the body of its replicated empty-level call, which nothing sends.
    void local_createEmptyLevel();
    // The editor's starting set for a new level, sent to every peer: a default terrain with seaweed and two rock
    // bands along it, a rail of three nodes a screen apart and a placeholder object in the front layer.
    void createDefaultObjects();
    void local_createDefaultObjects();

    // Places the level camera and, scaled by their parallax, the layer cameras (also once the layers were taken
    // into a scene); each layer camera takes the roll. While the level is open in the editor and Left Shift is
    // held, the layer cameras stand where the level camera does.
    void setCameraPosition(float x, float y, float z, float roll);
    // The rail's point at a distance along it (the ends beyond them; the origin for a rail without nodes).
    V3 getCameraRailPosition(float distance) const;
    // The rail distance of the rail point closest to the point.
    float getCameraRailDistance(const V3& point) const;
    // The first node of the wave, or the rail's last node; null for a rail without nodes.
    EditorCameraRailNode* findCameraRailNodeForWave(int32_t waveInPlanet) const;
    std::vector<EditorCameraRailNode*> railNodes() const;
    // The rail as its nodes stand now, numbered.
    CameraRailGeometry railGeometry() const;
    // Every trigger fires again.
    void rearmTriggers();
    // The triggers not fired yet that the camera passed during the wave: from the wave's node to the distance.
    std::vector<EditorTriggerPoint*> dueTriggers(int32_t waveInPlanet, float railDistance) const;

    // The first direct child of the container with the identity, or null.
    static EditorObject* findEditorObjectByUID(const VyrBase* container, int32_t uid);
    EditorTriggerPoint* findTriggerPointByUID(int32_t uid) const;
    // Among the layers' objects, rear parallax first (also once the layers were taken into a scene).
    EditorObject* findSceneryByUID(int32_t uid) const;
    // Among the layers', then the lists' objects.
    EditorObject* findByUID(int32_t uid) const;

    Renderable* findListed(int32_t uid) const override;
    Renderable* findScenery(int32_t uid) const override;
    bool findTerrainNormal(const V3& playPoint, V3& normal) const override;
    bool isTerrainAt(const V3& playPoint) const override;
    bool bounceOffTerrain(const V3& playPoint, V3& velocity) const override;

    // Takes the layers out of the document (their owner becomes the caller); the document keeps watching them
    // for the look-ups by identity.
    std::array<EditorLayer*, kLayerCount> takeLayers();
    // The lists in their stored order: terrains, triggers, collision circles, rail nodes, paths, the rest.
    std::array<VyrBase*, kListCount> lists() const;

    ContextEditor* editor = nullptr;
    std::array<EditorLayer*, kLayerCount> layers{};
    VyrBase* terrainList = nullptr;
    VyrBase* triggerList = nullptr;
    VyrBase* collisionList = nullptr;
    VyrBase* cameraRailNodeList = nullptr;
    VyrBase* bezierList = nullptr;
    VyrBase* miscList = nullptr;
    int32_t loadedPlanet = -1;

private:
    // The geometry of the rail made of these nodes, in their order.
    static CameraRailGeometry geometryOf(const std::vector<EditorCameraRailNode*>& railNodes);
    std::array<ObjectLink, kLayerCount> takenLayers{ObjectLink(this), ObjectLink(this), ObjectLink(this),
                                                    ObjectLink(this)};

    void sortTriggers();
    // The layers as the document holds them, or as it watches them once taken into a scene.
    std::array<EditorLayer*, kLayerCount> sceneryLayers() const;
    void numberRail();
    // The first terrain that objects collide with and that holds the point of the level; null when none does.
    EditorTerrain* collidingTerrainAt(const V3& levelPoint) const;
};
