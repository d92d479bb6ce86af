/*
 * Opening and closing are a pair guarded by `editing`: the one doubles the row's height and wakes
 * the text field, the other halves it back and hands the typed text to the property. The field's
 * change event, caught as it bubbles up, also closes the row.
 */
#include "editor/EditorValueRow.h"

#include "core/Event.h"
#include "core/Property.h"
#include "core/Vyr.h"
#include "scene/FocusManager.h"
#include "widgets/GUIitemTextField.h"

EditorValueRow::EditorValueRow(Property& property_, GUItheme& theme_)
    : EditorPropertyRow(property_, theme_), textField(new GUIitemTextField(theme_))
{
    textField->setSize(kFieldWidth, kLineHeight);
    textField->bSuspended = true;
    addChildItem(textField);
}

void EditorValueRow::layout(V3& cursor, int32_t rowWidth)
{
    EditorPropertyRow::layout(cursor, rowWidth);
    textField->setPosition(V3(static_cast<float>((rowWidth - kFieldWidth) / 2), -kLineHeight / 2, 0));
}

void EditorValueRow::open()
{
    if (isReadOnly() || editing) {
        return;
    }
    editing = true;
    // Starts empty, so that committing without typing leaves the property alone.
    textField->text.clear();
    textField->bSuspended = false;
    rowHeight *= 2;
    if (vyr && vyr->pFocusManager) {
        vyr->pFocusManager->setFocus(textField);
    }
    sendChanged();
}

void EditorValueRow::close()
{
    if (isReadOnly() || !editing) {
        return;
    }
    editing = false;
    textField->bSuspended = true;
    const std::u16string& typed = textField->text;
    // A text of just kClearText is swapped for another before it reaches the property; a field
    // left empty skips the property altogether.
    const std::u16string text = typed == std::u16string(1, GUIitemTextField::kClearText) ? u"" : typed;
    if (!typed.empty()) {
        property.fromString(text);
    }
    rowHeight /= 2;
    sendChanged();
}

bool EditorValueRow::handleBubbleEvent(Event& event)
{
    if (event.code == EVENT_CHANGED && event.sender == textField) {
        close();
        return true;
    }
    return EditorPropertyRow::handleBubbleEvent(event);
}
