#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "media/Renderable.h"

class Skin;

// Everything a level file stores is an editor object: a Renderable with a stable identity within its level
// (editorObjectUID, by which triggers, in-game objects and the level's look-ups find it) and the two switches
// that keep the editor from deleting or duplicating it. Its stored values follow the Renderable's, base class
// first; that order is the order of values in a level file.
//
// While a level is open in the editor, the object shows an editor icon when it has no skin of its own, is picked
// by that icon, and answers the editor's gestures: focus selects it, dragging moves, rotates (R) or scales (S)
// it, and keys delete, reorder, duplicate, mirror, re-skin, snap and nudge it.
class EditorObject : public Renderable {
    VYR_CLASS(EditorObject)
public:
    // The identity of an object that was never given one.
    static constexpr int32_t kNoUID = -1;
    // Property flag: shown in the editor but not edited there.
    static constexpr int32_t kShownOnly = 0x8;
    // Event codes between editor objects and the editor's panel.
    static constexpr int32_t EVENT_EDITED = 8;
    static constexpr int32_t EVENT_CHANGED = 9;

    // Takes the editor's next identity while a level is open in the editor.
    EditorObject();

    void addPropertiesTo(PropertyContainer& container) override;
    void render() override;
    bool isMouseInside() override;
    // The editor's pick test at a world point: the skin (in the editor the icon for an object without a skin of its
    // own); a kind may widen it.
    bool isPointInsideSkin(const V3& p) override;
    bool handleEvent(Event& event) override;

    // Rebuilds what depends on the stored values; the base recomputes the transform.
    virtual void onEditorChanged();
    // After a level file was read: what makes the object unusable even in the editor (a part that would be read
    // out of bounds), or empty.
    virtual std::u16string checkLoaded() const { return u""; }
    // What the level author has still to finish before the object can be played (a group without its enemy, a
    // flight without its path), or empty. A level holding such an object opens in the editor, but not in a game.
    virtual std::u16string checkPlayable() const { return u""; }
    // Why a game, which plays the object, gets nothing of it (a group that holds no enemy), or empty.
    virtual std::u16string checkEmptyWhenPlayed() const { return u""; }
    // Rebuilds the object, then tells every object that links to it.
    virtual void notifyEditorChanged();
    // The editor's construct button, run on every peer: builds the object's default form.
    void construct();
    // The body of construct: the base only requires an open level.
    virtual void local_construct();
    // A deep copy with the editor's next identity and no parent; references to other level objects are shared.
    // None without an open editor or when the copy would be too large.
    virtual EditorObject* duplicate();
    virtual void editorMoveBy(float dx, float dy, float dz);
    virtual void editorSetRotation(float x, float y, float z);
    virtual void editorSetScale(float x, float y, float z);
    // A skin field the skin picker may change: how to read and write it and the class its skins must have.
    struct SkinField {
        std::function<Skin*()> get;
        std::function<void(Skin*)> set;
        const RuntimeClass* skinClass = nullptr;
    };
    // The skin field Ctrl+B lets the skin picker change: the object's skin, or nothing when the object owns its
    // skin; objects that build their skin from a reference picture offer that picture.
    virtual SkinField getEditableSkin();
    // The picker's access to a field of a skin class.
    template <class T>
    static SkinField skinField(T*& field)
    {
        return {[&field]() -> Skin* { return field; }, [&field](Skin* chosen) { field = dynamic_cast<T*>(chosen); },
                &T::classRecord};
    }
    // The radius that holding T sets to the pointer's distance; null for an object without one.
    virtual float* editableRadius() { return nullptr; }
    // A key command of the object's own kind, asked before the common ones; true when it took the key.
    virtual bool onEditorKey() { return false; }
    // Ctrl+L over another level object: links it into one of the object's references when its class fits; true
    // when it was taken.
    virtual bool linkObject(EditorObject&) { return false; }
    // The class and editor UID, as the object's label in the level reads ("EditorEnemyChick 12").
    std::u16string editorName() const;

    // Moves the object right after the target among its siblings; without a target to the end of its parent,
    // or, when it is already last in a layer, into the next layer toward the front.
    void moveProxyAfter(EditorObject* target);
    // The mirror image: right before the target, to the start, or into the next layer toward the back.
    void moveProxyBefore(EditorObject* target);

    Skin* editorSkin = nullptr;
    EditorObject* nextSelected = nullptr;
    bool bUndeletable = false;
    bool bUnduplicatable = false;
    int32_t editorObjectUID = kNoUID;

protected:
    // The editor icon and the label naming the object, where it stands.
    void renderEditorIcon();
    // Whether the editor's drawing of the object shows its icon and label: when it has no skin to show.
    virtual bool showsEditorIcon() const { return !showsOwnSkin(); }
    // The editor icon: frame of the editor's icon sheet.
    void setEditorIcon(int32_t frame);
    // Any registered picture as that icon.
    void setEditorSkin(const std::u16string& resourceName);

private:
    // Set while the object tells its dependants of a change.
    bool notifying = false;

    // The object has a skin with something to show; else the editor shows it by its icon.
    bool showsOwnSkin() const;
    void moveProxy(EditorObject* target, bool after);
    void renderSelection();
    // Where the object's chain marker goes: its bounding centre and radius as drawn, the editor icon's for an object
    // drawn only as its icon.
    std::pair<V3, float> markedBounds();
    void renderMeasure();
    // Runs the test with the editor icon standing in for the missing skin.
    template <class F>
    auto withEditorSkin(F&& action);
};
