#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/ObjectLink.h"
#include "core/V3.h"
#include "editor/EditorTools.h"
#include "editor/WorldMarkerLayer.h"

class ContextEditor;
class EditorLevel;
class Property;

// The level editor's screen on the ContextEditor record of the level open in the editor: it pans and zooms the
// level's cameras, shows the property panel of the edited object (F2 the level's own values, F3 the editor's),
// lists the level object classes to add from (F1), opens the skin picker and saves the level (F5; Ctrl+S is a
// terrain's). The result of the last command that reports one shows at the bottom of the screen for a while.
class EditorScreen : public EditorTools {
public:
    // The camera depths zooming stops at.
    static constexpr float kNearestCamera = -25;
    static constexpr float kFarthestCamera = -6400;
    static constexpr int32_t kPanelWidth = 200;

    explicit EditorScreen(ContextEditor& record);
    ~EditorScreen() override;

    // The record's screen, made and installed on it when it has none yet.
    static EditorScreen& install(ContextEditor& record);

    void handleEvent(Event& event) override;
    void handleBubbleEvent(Event& event) override;
    void tick() override;
    void render() override;
    void showClassConstructors() override;
    VyrBase* editedObject() const override { return edited.get(); }
    bool handleGesture(EditorObject& object, Event& event) override;
    EditorObject* copyOf(EditorObject& object) override;
    void renderMeasure(EditorObject& object) override;

    void editObject(VyrBase* object) override;
    void openSkinPicker(VyrBase* target, WorldMarkerLayer::Field field, const RuntimeClass* skinClass) override;
    VyrBase* pickUnderPointer(int32_t index) override;
    void showStatus(const std::u16string& line) override;
    // Lays the panel's rows out from the current panel position.
    void layoutPanel();
    // Writes the level to the save file, unless the file would not read back into the editor (a level object in a
    // state that files may not hold), which leaves the old file; the log, the console and the status line tell how
    // it went, and name each object still unfinished (which a game would refuse) with what it lacks, and each that a
    // game would play without an enemy made of it.
    bool save();
    // Takes the level as it stands for the one last opened or saved.
    void markUnchanged();
    // Whether the level was edited since it was opened or last saved.
    bool changed() const;

    // Where a zoom by the factor puts the camera: the depth clamped, the point under the pointer kept in place.
    static V3 zoomedCamera(const V3& camera, const V3& pointer, float factor);

    ContextEditor& record;
    WorldMarkerLayer* skinPicker = nullptr;
    ObjectLink edited;
    VyrBase* propertyTreeList = nullptr;
    VyrBase* widgetList = nullptr;
    V3 defaultPanelPosition;
    V3 panelPosition;
    // The bottom of the panel's lowest row as last laid out.
    float panelBottom = 0;
    // Where F5 writes the level.
    std::u16string saveFileName;
    // The result of the last command that reports one, shown at the bottom of the screen for a while.
    std::u16string statusLine;
    double statusShownAt = 0;
    // The level's content when it was opened or last saved (LevelFile::authoredContent).
    std::vector<uint8_t> unchangedContent;

private:
    // Why the level file would be refused when read, or empty.
    static std::u16string readBackProblem(const std::vector<uint8_t>& bytes);
    // The status line's note on the objects still unfinished and on those that make no enemy, each also printed to
    // the console; empty when none.
    static std::u16string unfinishedNote(EditorLevel& documentLevel);
    void clearPanel();
    // The property tree into the tree list and its rows into the widget list.
    void addRows(Property* tree);
    void zoomAndPan();
    void readFunctionKeys();
    void renderEditedLink();
    void renderGrid();
    void renderStatusLine();
    // Whether the panel's rows reach into the band between the heights.
    bool panelReaches(float bottom, float top) const;
    // Narrows the sides of the screen to its wider part beside the panel's column.
    void besidePanel(float& left, float& right) const;
};
