/*
 * Turns a click into EVENT_ACTIVATED and consumes it; GUIitem handles the other events.
 */
#include "widgets/GUIitemButton.h"

#include "core/Event.h"
#include "scene/FocusManager.h"

bool GUIitemButton::handleEvent(Event& event)
{
    if (event.code != FocusManager::CLICK) {
        return GUIitem::handleEvent(event);
    }
    sendOwnEvent(EVENT_ACTIVATED);
    return true;
}
