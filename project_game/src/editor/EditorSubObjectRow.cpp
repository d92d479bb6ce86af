/*
 * Shows an object held inside another and lets Ctrl+F move the panel and the focus on to it. The
 * row only asks the active EditorTools, which replaces the panel's contents.
 */
#include "editor/EditorSubObjectRow.h"

#include "core/Event.h"
#include "core/PropertySubObject.h"
#include "core/Vyr.h"
#include "editor/EditorTools.h"
#include "level/EditorKeys.h"
#include "media/VyrInput.h"
#include "scene/FocusManager.h"

namespace {
constexpr char16_t kSubObjectMark = 0x81;
}

EditorSubObjectRow::EditorSubObjectRow(PropertySubObject& subObject_, GUItheme& theme_)
    : EditorPropertyRow(subObject_, theme_), subObject(subObject_)
{
    prefix = std::u16string(1, kSubObjectMark);
}

bool EditorSubObjectRow::handleEvent(Event& event)
{
    if (event.code == FocusManager::KEY && event.target == this &&
        vyr->pInput->isKeyPressedWithModifiers(EditorKeys::F, EditorKeys::kCtrl)) {
        if (EditorTools* editor = EditorTools::active()) {
            // Copied first, because editObject() may clear the panel and with it this row and its
            // property. Nothing after that call may use a member.
            VyrBase* object = subObject.object;
            editor->editObject(object);
            vyr->pFocusManager->setFocus(object);
        }
        return true;
    }
    return EditorPropertyRow::handleEvent(event);
}
