#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "appdata/GameConfiguration.h"
#include "widgets/MenuItem.h"

// An item bound to one input-code binding of the configuration, showing the bound key's name. A press on
// it opens the key prompt; the code pressed there (Escape excepted) is taken from every other binding and
// becomes this one, so a code serves one control at a time.
class MenuItemKeyBinding : public MenuItem {
public:
    // Reads and writes the binding in the configuration.
    struct Binding {
        std::function<int32_t()> get;
        std::function<void(int32_t)> set;
    };
    static Binding key(int player, GameConfiguration::Control control);
    static Binding joystickKey(int player, GameConfiguration::JoystickControl control);
    static Binding chatKey();

    MenuItemKeyBinding(float x, float y, float z, Binding binding, const std::u16string& caption,
                       const std::u16string& hint);

    void tick(double time, double dt) override;
    void renderValue(const V3& at) override;

    Binding binding;
    // The code the prompt recorded, 0 while none.
    int32_t pending = 0;
};
