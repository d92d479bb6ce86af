/*
 * Flips a bool in place on a click aimed at the row itself and leaves other events to the base
 * row.
 */
#include "editor/EditorBoolRow.h"

#include "core/Event.h"
#include "core/PropertyBool.h"
#include "scene/FocusManager.h"

EditorBoolRow::EditorBoolRow(PropertyBool& value_, GUItheme& theme_) : EditorPropertyRow(value_, theme_), value(value_)
{}

bool EditorBoolRow::handleEvent(Event& event)
{
    if (event.code != FocusManager::CLICK || event.target != this) {
        return EditorPropertyRow::handleEvent(event);
    }
    if (!isReadOnly()) {
        *value.field = !*value.field;
        sendChanged();
    }
    // A click on a read-only row is used up too, though it changes nothing.
    return true;
}
