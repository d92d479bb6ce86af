/*
 * Adds running a replicated call by key to the container row that holds its arguments, and marks
 * the row by prefix and colour.
 */
#include "editor/EditorRpcRow.h"

#include "core/Event.h"
#include "core/Property.h"
#include "core/Vyr.h"
#include "level/EditorKeys.h"
#include "media/VyrInput.h"
#include "net/PropertyRPCBase.h"
#include "net/RPC.h"
#include "scene/FocusManager.h"

namespace {
constexpr char16_t kCallMark = 0x82;
}

EditorRpcRow::EditorRpcRow(PropertyRPCBase& call_, GUItheme& theme_) : EditorContainerRow(call_, theme_), call(call_)
{
    prefix.push_back(kCallMark);
    color = kTint;
}

bool EditorRpcRow::handleEvent(Event& event)
{
    // The call is tested before its target is read, so a row without either passes the key on.
    if (event.code == FocusManager::KEY && event.target == this &&
        vyr->pInput->isKeyPressedWithModifiers(EditorKeys::X, EditorKeys::kCtrl) && call.call && call.call->target) {
        call.call->executeWithOrWithoutRole();
        // A call flagged as a constructor still runs, but its key also goes on to the container
        // row.
        if ((call.flags & PROPERTY_CONSTRUCTOR) == 0) {
            return true;
        }
    }
    return EditorContainerRow::handleEvent(event);
}
