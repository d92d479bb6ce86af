#pragma once
#include <string>
#include <vector>

#include "editor/EditorPropertyRow.h"

class GUIitemButton;

// A row that opens to a list of option buttons below its label line when it gains the focus; read-only rows
// never open. The kinds decide what choosing an option does.
class EditorChoiceRow : public EditorPropertyRow {
public:
    EditorChoiceRow(Property& property, GUItheme& theme);

    void layout(V3& cursor, int32_t rowWidth) override;
    void open() override;
    void close() override;
    bool handleBubbleEvent(Event& event) override;

    bool isOpen = false;

protected:
    void addOption(const std::u16string& caption);
    virtual void onChosen(size_t index, GUIitemButton& option) = 0;

    std::vector<GUIitemButton*> options;
};
