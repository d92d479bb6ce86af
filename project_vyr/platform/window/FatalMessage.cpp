/*
 * Shows an error box through SDL, but only where a user could see and answer it.
 */
#include "platform/window/FatalMessage.h"

#include <SDL.h>

#include "core/TextUtils.h"

bool showFatalMessage(const std::u16string& title, const std::u16string& text)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // These drivers show nothing on a screen, so a modal box would have no one to close it.
    if (!driver || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") {
        return false;
    }
    // The program may have hidden the cursor, which the user needs to click the box.
    SDL_ShowCursor(SDL_ENABLE);
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, wideToUtf8(title).c_str(), wideToUtf8(text).c_str(),
                                    nullptr) == 0;
}
