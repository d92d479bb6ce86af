#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/ObjectLink.h"
#include "core/V3.h"
#include "level/WorldMarkerLayer.h"
#include "scene/Context.h"

class EditorLevel;
class EditorObject;
class Property;

// The level document open in the level editor; null while no level is edited.
extern EditorLevel* THELEVEL;

// The level editor's own context. A level file stores its name, the next editor identity to give out and where
// the editor's camera was left; a played level carries it without using it. While its level is the one open in
// the editor (THELEVEL), it pans and zooms the level's cameras, shows the property panel of the edited
// object (F2 the level's own values, F3 the editor's), lists the level object classes to add from (F1), opens the
// skin picker and saves the level (Ctrl+S).
class ContextEditor : public Context {
    VYR_CLASS(ContextEditor)
public:
    // The camera depths zooming stops at.
    static constexpr float kNearestCamera = -25;
    static constexpr float kFarthestCamera = -6400;
    static constexpr int32_t kPanelWidth = 200;

    ContextEditor();
    ~ContextEditor() override;

    void addPropertiesTo(PropertyContainer& container) override;
    bool handleEvent(Event& event) override;
    bool handleBubbleEvent(Event& event) override;
    void netPostReplicate() override;
    void tickContents(double time, double dt) override;
    void renderContents() override;

    // The level open in the editor, when it has an editor; and that editor.
    static EditorLevel* level();
    static ContextEditor* active();

    // Makes the panel and the skin picker; the opener calls it once the level is the edited one.
    void startEditing();
    int32_t takeEditorObjectUID();
    // Shows the object's values in the panel (null: an empty panel); the object already shown keeps its panel.
    void editObject(VyrBase* object);
    VyrBase* editedObject() const { return edited.get(); }
    void setEditorCamera(float x, float y, float z);
    // The panel lists every level object class that can be made, by name; the action sends it to every peer.
    void showClassConstructors();
    void local_showClassConstructors();
    // Pushes the skin picker for the field of the target (may be null).
    void openSkinPicker(VyrBase* target, WorldMarkerLayer::Field field, const RuntimeClass* skinClass);
    // The object under the pointer in the level, skipping `index` objects before it.
    VyrBase* pickUnderPointer(int32_t index);
    // Lays the panel's rows out from the current panel position.
    void layoutPanel();
    // Writes the level to the save file, unless the file would not read back (a level object in a state that
    // files may not hold), which leaves the old file; the log and the console tell how it went.
    bool save();
    // Tells the user how an editor command went: in the log, on the console and at the bottom of the screen for a
    // while.
    void showStatus(const std::u16string& line);

    // Where a zoom by the factor puts the camera: the depth clamped, the point under the pointer kept in place.
    static V3 zoomedCamera(const V3& camera, const V3& pointer, float factor);

    std::u16string levelName = u"none";
    int32_t gridSize = 16;
    WorldMarkerLayer* skinPicker = nullptr;
    V3 undoPosition;
    int32_t nextEditorObjectUID = 0;
    ObjectLink edited;
    VyrBase* propertyTreeList = nullptr;
    VyrBase* widgetList = nullptr;
    V3 defaultPanelPosition;
    V3 panelPosition;
    V3 editorCamera;
    // Where Ctrl+S writes the level; not stored.
    std::u16string saveFileName;
    // The result of the last command that reports one, shown at the bottom of the screen for a while.
    std::u16string statusLine;
    double statusShownAt = 0;

private:
    // Why the level file would be refused when read, or empty.
    static std::u16string readBackProblem(const std::vector<uint8_t>& bytes);
    void clearPanel();
    // The rows of the property tree into the widget list, laid out from the default panel position.
    void showProperties(Property* tree);
    void zoomAndPan();
    void readFunctionKeys();
    void renderEditedLink();
    void renderGrid();
    void renderStatusLine();
};
