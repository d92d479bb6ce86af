#pragma once
#include <cstdint>
#include <string>

#include "widgets/GUIitem.h"

class Property;

// A row of the level editor's property panel: the name of one property of the edited object on the left and its
// value on the right. This plain row only shows them; its kinds open to change the value by clicking, choosing,
// typing or taking the object under the pointer, and tell their ancestors with an EVENT_CHANGED when the value
// or their size changed.
class EditorPropertyRow : public GUIitem {
public:
    // Height of one line of a row.
    static constexpr int32_t kLineHeight = 10;
    // Width of an option or a text field.
    static constexpr int32_t kFieldWidth = 100;
    static constexpr int32_t kRowStyle = 8;
    // Property flag: shown, but not changed from the panel.
    static constexpr int32_t kReadOnly = 0x8;

    EditorPropertyRow(Property& property, GUItheme& theme);

    // Places the row with its top at the cursor (in the parent's coordinates) and moves the cursor below it.
    virtual void layout(V3& cursor, int32_t rowWidth);
    virtual void open() {}
    virtual void close() {}
    void render() override;
    // The focus opens the row.
    bool handleEvent(Event& event) override;

    bool isReadOnly() const;
    // The value as the row shows it: the property's text.
    virtual std::u16string valueText() const;
    // Tells the ancestors that the value or the size changed.
    void sendChanged() { sendOwnEvent(EVENT_CHANGED); }

    Property& property;
    std::u16string prefix;
    int32_t rowHeight = kLineHeight;

protected:
    // The point in the row's coordinates where the k-th line below the label line starts, for an item of the
    // given width aligned to the right.
    V3 lineBelowLabel(int32_t k, int32_t itemWidth) const;
};
