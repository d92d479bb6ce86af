#pragma once
#include <string>

#include "editor/EditorPropertyRow.h"

class GUIitemTextField;

// A value typed as text: the focus opens a text field on a second line; committing it sets the value from the
// text (an empty text keeps the value, the Delete key's text clears it) and folds the row again. A number outside
// the value's bounds is refused: the row keeps and shows the value it had.
class EditorValueRow : public EditorPropertyRow {
public:
    EditorValueRow(Property& property, GUItheme& theme);

    void layout(V3& cursor, int32_t rowWidth) override;
    void open() override;
    void close() override;
    bool handleBubbleEvent(Event& event) override;

    GUIitemTextField* textField;
    bool editing = false;
};
