#pragma once
#include <cstdint>
#include <utility>

#include "appdata/Global.h"

// A selector of one configuration option: the item steps its own copy, which follows the configuration
// every tick (so a screen may change the option itself) and goes back into it at every change, before the
// item's own click runs (a slider applies the configuration there).
template <class Item>
class OptionItem : public Item {
public:
    // The arguments after x, y and z are those of the item after its target.
    template <class... Rest>
    OptionItem(GameConfiguration::Option option_, float x, float y, float z, Rest&&... rest)
        : Item(x, y, z, value, std::forward<Rest>(rest)...),
          option(option_),
          value(global->gameConfiguration.get(option_))
    {}

    void tick(double time, double dt) override
    {
        value = global->gameConfiguration.get(option);
        Item::tick(time, dt);
        store();
    }

    void onClick() override
    {
        store();
        Item::onClick();
    }

    GameConfiguration::Option option;

private:
    void store()
    {
        if (global->gameConfiguration.get(option) != value) {
            global->gameConfiguration.set(option, value);
        }
    }

    int32_t value;
};
