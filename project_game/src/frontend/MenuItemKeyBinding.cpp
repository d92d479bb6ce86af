/*
 * Shows one input code and lets the player replace it through a prompt screen. A press pushes the
 * prompt, which records into pending; this item is not ticked while the prompt is on top, so the
 * code is taken up on the first tick after it closes. Binding hides the kind of control behind a
 * get and a set function, so tick and renderValue serve keys, joystick keys and the chat key
 * alike.
 */
#include "frontend/MenuItemKeyBinding.h"

#include "appdata/Global.h"
#include "base/SessionTexts.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "frontend/ContextKeyPrompt.h"
#include "language/TextIds.h"
#include "media/Language.h"
#include "media/VyrInput.h"
#include "scene/ContextManager.h"
#include "widgets/ContextConfirm.h"

namespace {

constexpr int32_t kEscape = 1;

GameConfiguration& bindingRecord() { return global->gameConfiguration; }

}  // namespace

MenuItemKeyBinding::Binding MenuItemKeyBinding::key(int player, GameConfiguration::Control control)
{
    // Captures player and control by value, since the functions outlive this call.
    return {[=] { return bindingRecord().getKey(player, control); },
            [=](int32_t code) { bindingRecord().setKey(player, control, code); }};
}

MenuItemKeyBinding::Binding MenuItemKeyBinding::joystickKey(int player, GameConfiguration::JoystickControl control)
{
    return {[=] { return bindingRecord().getJoystickKey(player, control); },
            [=](int32_t code) { bindingRecord().setJoystickKey(player, control, code); }};
}

MenuItemKeyBinding::Binding MenuItemKeyBinding::chatKey()
{
    return {[] { return bindingRecord().getChatKey(); }, [](int32_t code) { bindingRecord().setChatKey(code); }};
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
    // Zero means no code was recorded, Escape cancels, and the code already bound needs no work.
    if (pending != 0 && pending != kEscape && pending != binding.get()) {
        // Must come before the set: clearing afterwards would also wipe the code from this
        // binding.
        bindingRecord().clearKeyBinding(pending);
        binding.set(pending);
        global->applyControls();
    }
    pending = 0;
}

void MenuItemKeyBinding::renderValue(const V3& at)
{
    // Drawn like a choice's text: a long name ("(1) Guzik joysticka 7") is fitted inside the frame, clear of the
    // caption beside it.
    const std::u16string name = keyDisplayName(binding.get());
    renderCentredText(at, name, fitCaptionScale(name));
}
