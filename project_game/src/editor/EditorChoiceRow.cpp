/*
 * Keeps a row's options as child buttons that are suspended while the row is closed. Opening and
 * closing wake or suspend them and scale the row's height, and an activated button is turned into
 * an index for onChosen.
 */
#include "editor/EditorChoiceRow.h"

#include <algorithm>

#include "core/Event.h"
#include "scene/FocusManager.h"
#include "widgets/GUIitemButton.h"

EditorChoiceRow::EditorChoiceRow(Property& property_, GUItheme& theme_) : EditorPropertyRow(property_, theme_) {}

void EditorChoiceRow::addOption(const std::u16string& optionCaption)
{
    auto* option = new GUIitemButton(theme, kRowStyle);
    option->setSize(kFieldWidth, kLineHeight);
    option->captionLocation = CAPTION_INSIDE_LEFT;
    option->caption = optionCaption;
    // Options start suspended because the row starts closed.
    option->bSuspended = true;
    addChildItem(option);
    options.push_back(option);
}

void EditorChoiceRow::layout(V3& cursor, int32_t rowWidth)
{
    EditorPropertyRow::layout(cursor, rowWidth);
    for (size_t k = 0; k < options.size(); ++k) {
        options[k]->setPosition(lineBelowLabel(static_cast<int32_t>(k) + 1, kFieldWidth));
    }
}

void EditorChoiceRow::open()
{
    if (isReadOnly() || isOpen) {
        return;
    }
    isOpen = true;
    setChildrenSuspended(false);
    // One line for the label and one for each option: with 3 options a height of 20 becomes 80,
    // and close divides by the same 4. The number of options must therefore not change while the
    // row is open.
    rowHeight *= static_cast<int32_t>(options.size()) + 1;
    sendChanged();
}

void EditorChoiceRow::close()
{
    if (isReadOnly() || !isOpen) {
        return;
    }
    isOpen = false;
    setChildrenSuspended(true);
    rowHeight /= static_cast<int32_t>(options.size()) + 1;
    sendChanged();
}

bool EditorChoiceRow::handleBubbleEvent(Event& event)
{
    // The sender is looked up among the options; an activation from elsewhere goes on to the base
    // row.
    const auto chosen = std::find(options.begin(), options.end(), event.sender);
    if (event.code == EVENT_ACTIVATED && chosen != options.end()) {
        onChosen(static_cast<size_t>(chosen - options.begin()), **chosen);
        return true;
    }
    return EditorPropertyRow::handleBubbleEvent(event);
}
