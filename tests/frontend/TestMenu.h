#pragma once
#include "widgets/ContextMenu.h"
#include "widgets/MenuItemButton.h"

// A menu whose items the test places; deleted by the stack when it finishes.
class TestMenu : public ContextMenu {
public:
    TestMenu() { deleteWhenFinished = true; }

    template <class Item = MenuItemButton>
    Item* add(float x, float y)
    {
        auto* item = new Item(x, y, 0, u"button", u"hint");
        addItem(item);
        return item;
    }
};
