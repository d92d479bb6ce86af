#include "frontend/MenuItemKeyBinding.h"

#include "appdata/Global.h"
#include "base/SessionTexts.h"
#include "frontend/ContextKeyPrompt.h"
#include "media/VyrInput.h"
#include "scene/ContextManager.h"

namespace {

constexpr int32_t kEscape = 1;

GameConfiguration& configuration() { return global->gameConfiguration; }

}  // namespace

MenuItemKeyBinding::Binding MenuItemKeyBinding::key(int player, GameConfiguration::Control control)
{
    return {[=] { return configuration().getKey(player, control); },
            [=](int32_t code) { configuration().setKey(player, control, code); }};
}

MenuItemKeyBinding::Binding MenuItemKeyBinding::joystickKey(int player, GameConfiguration::JoystickControl control)
{
    return {[=] { return configuration().getJoystickKey(player, control); },
            [=](int32_t code) { configuration().setJoystickKey(player, control, code); }};
}

MenuItemKeyBinding::Binding MenuItemKeyBinding::chatKey()
{
    return {[] { return configuration().getChatKey(); }, [](int32_t code) { configuration().setChatKey(code); }};
}

MenuItemKeyBinding::MenuItemKeyBinding(float x, float y, float z, Binding binding_, const std::u16string& caption_,
                                       const std::u16string& hint_)
    : MenuItem(x, y, z, caption_, hint_), binding(std::move(binding_))
{}

void MenuItemKeyBinding::tick(double time, double dt)
{
    MenuItem::tick(time, dt);
    if (hovered && !disabled && vyr->pInput->isAnyPointerPressed()) {
        global->contextManager->push(new ContextKeyPrompt(pending, caption, sessionText(TXT_CONTROLSHINT)));
    }
    if (pending != 0 && pending != kEscape) {
        configuration().clearKeyBinding(pending);
        binding.set(pending);
    }
    pending = 0;
}

void MenuItemKeyBinding::renderValue(const V3& at) { renderCentredText(at, keyDisplayName(binding.get()), 1); }
