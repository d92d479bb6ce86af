/*
 * Gives the option screens their common parts: title, buttons, toggles and a closing button. Most
 * helpers create an item and register it with the menu; a door is also remembered with the
 * function that makes its screen. tickContents lets the menu tick first and then pushes the screen
 * of a clicked door.
 */
#include "frontend/SettingsScreen.h"

#include "appdata/Global.h"
#include "frontend/MenuButton.h"
#include "language/TextIds.h"
#include "media/Language.h"
#include "media/TextLayout.h"
#include "scene/ContextManager.h"
#include "widgets/MenuItemConfigCheckbox.h"
#include "widgets/ReadingDirection.h"
#include "widgets/TextLabel.h"

// The title's block is centred on the top row, as the corner items are on the bottom one.
SettingsScreen::SettingsScreen(const std::u16string& title) { makeMenuScreen(title)->alignment |= TEXT_MIDDLE; }

// A negative count goes below the centre: with a spacing of 40, row(-2) is -80.
float SettingsScreen::row(float rows) const { return rows * static_cast<float>(itemSpacing); }

std::u16string SettingsScreen::text(int32_t id)
{
    // Id 0 means no text and is not looked up.
    return id == 0 ? std::u16string() : std::u16string(languageText(id));
}

MenuItemButton* SettingsScreen::addButton(float x, float y, const std::u16string& caption, float width)
{
    auto* button = new MenuItemButton(x, y, 0, caption, u"");
    if (width > 0) {
        button->setWidth(width);
    }
    addItem(button);
    return button;
}

MenuItemButton* SettingsScreen::addDoor(float x, float y, const std::u16string& caption, std::function<Context*()> open,
                                        float width)
{
    MenuItemButton* button = addButton(x, y, caption, width);
    // The door keeps a plain pointer, so the button has to stay alive as long as its entry here.
    doors.push_back({button, std::move(open)});
    return button;
}

void SettingsScreen::tickContents(double time, double dt)
{
    ContextMenu::tickContents(time, dt);
    for (const Door& door : doors) {
        if (takeClick(door.button)) {
            // The screen is made at the click, not when the door is added. The function must not
            // add doors to this screen, since that could move the list being walked.
            global->contextManager->push(door.open());
        }
    }
}

void SettingsScreen::makeNarrow(MenuItem* item)
{
    constexpr float kNarrowWidth = 192;
    // The width is set on the item itself, so this works for items of other kinds than buttons.
    item->setWidth(kNarrowWidth);
    item->captionLocation = captionStart;
}

MenuButton* SettingsScreen::addCloseButton(int32_t captionId)
{
    return addCornerItem(new MenuButton(cornerItemX(false), static_cast<float>(-cornerY), 0, text(captionId), u""));
}

MenuItemConfigCheckbox* SettingsScreen::addToggle(float x, float y, GameConfiguration::Option option, int32_t captionId,
                                                  int32_t hintId, bool appliesAtOnce)
{
    auto* toggle = new MenuItemConfigCheckbox(x, y, 0, option, text(captionId), text(hintId));
    toggle->appliesAtOnce = appliesAtOnce;
    addItem(toggle);
    return toggle;
}
