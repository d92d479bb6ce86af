#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "appdata/GameConfiguration.h"
#include "widgets/ContextMenu.h"

class MenuButton;
class MenuItemButton;
class MenuItemConfigCheckbox;
class TextLabel;

// A screen of the options: over the shared menu background, without the snow, its title at the top and a
// closing button in the bottom-left corner. Its items edit the game's configuration directly, so leaving keeps
// every change; the main menu saves the configuration when it comes back on top. Its doors are buttons that
// open a further screen above it, checked in the order they were added.
class SettingsScreen : public ContextMenu {
public:
    explicit SettingsScreen(const std::u16string& title);

    // The y of a row `rows` item spacings above the centre.
    float row(float rows) const;
    // A button without hint; with a width of 0 it keeps the default width.
    MenuItemButton* addButton(float x, float y, const std::u16string& caption, float width = 0);
    // A button that pushes the screen `open` makes when clicked.
    MenuItemButton* addDoor(float x, float y, const std::u16string& caption, std::function<Context*()> open,
                            float width = 0);
    // BACK (or another closing caption) in the bottom-left corner.
    MenuButton* addCloseButton(int32_t captionId);
    // A box for one on/off option; a hint id of 0 gives no hint. The option is applied at once only when asked.
    MenuItemConfigCheckbox* addToggle(float x, float y, GameConfiguration::Option option, int32_t captionId,
                                      int32_t hintId, bool appliesAtOnce = false);
    // Items of the narrow column: 192 wide, the caption at the reading start.
    static void makeNarrow(MenuItem* item);
    // The current language's text, empty for id 0.
    static std::u16string text(int32_t id);

    void tickContents(double time, double dt) override;

private:
    struct Door {
        MenuItemButton* button;
        std::function<Context*()> open;
    };
    std::vector<Door> doors;
};
