#include "editor/EditorValueRow.h"

#include "core/Event.h"
#include "core/Property.h"
#include "core/PropertyInt.h"
#include "core/PropertyText.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "editor/EditorTools.h"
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
    const std::u16string text = typed == std::u16string(1, GUIitemTextField::kClearText) ? u"" : typed;
    if (!typed.empty()) {
        property.fromString(text);
        reportOutOfBounds(text);
    }
    rowHeight /= 2;
    sendChanged();
}

void EditorValueRow::reportOutOfBounds(const std::u16string& text)
{
    const auto* bounded = dynamic_cast<const PropertyInt*>(&property);
    // A number beyond the int range is out of every row's bounds; the status line names it as it was typed.
    int64_t value = 0;
    if (!bounded || !PropertyText::scanWhole(text, value) || (value >= bounded->low && value <= bounded->high)) {
        return;
    }
    if (EditorTools* tools = EditorTools::active()) {
        tools->showStatus(formatString(u"%s takes %d to %d: %s refused, %s kept.", property.name, bounded->low,
                                       bounded->high, trimWhitespace(text), property.toString()));
    }
}

bool EditorValueRow::handleBubbleEvent(Event& event)
{
    if (event.code == EVENT_CHANGED && event.sender == textField) {
        close();
        return true;
    }
    return EditorPropertyRow::handleBubbleEvent(event);
}
