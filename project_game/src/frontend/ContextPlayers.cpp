/*
 * Lists the player profiles on top of the previous screen and lets one be added, deleted or
 * chosen. Each tick decides which buttons are usable, runs the base menu, acts on a click and then
 * turns a pointer press on a row into the current profile. The rows are drawn afresh from the
 * profile manager on each render, and rowY() gives both the drawing and the press test the same
 * places.
 */
#include "frontend/ContextPlayers.h"

#include "appdata/Global.h"
#include "scene/ContextManager.h"
#include "media/Language.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "frontend/ContextEnterName.h"
#include "frontend/MenuButton.h"
#include "widgets/Panel.h"
#include "frontend/ProfileListView.h"
#include "widgets/ReadingDirection.h"
#include "widgets/TextLabel.h"
#include "language/TextIds.h"
#include "media/FontQuad.h"
#include "media/Sound.h"
#include "media/VyrInput.h"

namespace {

constexpr float kPlayersPanelWidth = 640;
constexpr float kPanelHeight = 384;
constexpr float kPlayersButtonWidth = 160;
constexpr float kButtonX = 170;
constexpr float kButtonY = -128;
constexpr float kRowHalfWidth = 150;
constexpr int32_t kListNameWidth = 300;
constexpr int32_t kAlignNameLeft = 0x212;
constexpr int32_t kAlignNameRight = 0x218;
constexpr int32_t kTextCentred = 0x14;
constexpr float kMarkerX = -160;
constexpr float kMarkerXRightToLeft = 165;
constexpr UColor kCurrentColour = 0xFFFFFFFF;
constexpr UColor kOtherColour = 0xFF80FF80;

float rowY(int32_t row) { return ProfileListView::kFirstRowY - ProfileListView::kRowStep * static_cast<float>(row); }

MenuItemButton* sized(MenuItemButton* button)
{
    button->setWidth(kPlayersButtonWidth);
    return button;
}

}  // namespace

// The sign of readingDirectionF swaps the add and done buttons for the other reading direction,
// while delete stays in the middle.
ContextPlayers::ContextPlayers()
    : addButton(sized(new MenuItemButton(-kButtonX * readingDirectionF, kButtonY, 0, languageText(TXT_ADDPLAYER), u""))),
      deleteButton(sized(new MenuItemButton(0, kButtonY, 0, languageText(TXT_DELETEPLAYER), u"")))
{
    deleteWhenFinished = true;
    FIND_RESOURCE(Sound, u"bling")->play();
    deleteButton->confirmMessage = languageText(TXT_CONFIRM);
    addChild(new Panel(0, 0, 0, kPlayersPanelWidth, kPanelHeight, true, languageText(TXT_PLAYERS)));
    addItem(addButton);
    addItem(deleteButton);
    addItem(sized(new MenuButton(kButtonX * readingDirectionF, kButtonY, 0, languageText(TXT_DONE), u"")));
    addItem(new ProfileListView());
}

void ContextPlayers::tickContents(double t, double step)
{
    ProfileManager& profiles = global->profileManager;
    addButton->disabled = profiles.countProfiles() > kMostProfilesToAdd;
    // The last remaining profile cannot be deleted; both buttons are settled before the base tick
    // handles them.
    deleteButton->disabled = profiles.countProfiles() < 2;
    ContextMenu::tickContents(t, step);
    if (addButton->clicked) {
        addButton->clicked = false;
        global->contextManager->push(new ContextEnterName(true));
    } else if (deleteButton->clicked) {
        deleteButton->clicked = false;
        profiles.deleteProfile(profiles.getCurrentIndex());
    }
    if (vyr->pInput->isAnyPointerPressed()) {
        choosePressedRow();
    }
}

void ContextPlayers::choosePressedRow()
{
    ProfileManager& profiles = global->profileManager;
    const V3& p = mousePosition;
    for (int32_t row = 0; row < profiles.countProfiles(); ++row) {
        const float top = rowY(row) + ProfileListView::kRowStep / 2;
        // A row includes its upper border but not its lower one, so a point exactly between two
        // rows picks only the lower row.
        if (-kRowHalfWidth <= p.x && p.x < kRowHalfWidth && top - ProfileListView::kRowStep < p.y && p.y <= top) {
            profiles.setCurrentProfile(row);
        }
    }
}

void ContextPlayers::renderContents()
{
    // The panel covers just 640 by 384 units, so the previous screen is drawn first to fill the
    // space around it.
    if (prev) {
        static_cast<Context*>(prev)->doRender();
    }
    ContextMenu::renderContents();
    // Drawn after the base contents, so that the names end up over the panel.
    for (int32_t row = 0; row < global->profileManager.countProfiles(); ++row) {
        renderRow(row);
    }
}

void ContextPlayers::renderRow(int32_t row)
{
    const ProfileManager& profiles = global->profileManager;
    const bool current = row == profiles.getCurrentIndex();
    const bool rightToLeft = vyr->pLanguage->bRightToLeft;
    FontQuad* font = global->fontMedium;
    // The name starts at -150, or at 150 for right-to-left languages, and is fitted to 300, twice
    // kRowHalfWidth, which keeps it inside the area that answers presses. The current row's marker
    // stands just outside that area.
    TextLabel name(rightToLeft ? kRowHalfWidth : -kRowHalfWidth, rowY(row), 0, profiles.getProfileName(row), font,
                   current ? kCurrentColour : kOtherColour);
    name.alignment = rightToLeft ? kAlignNameRight : kAlignNameLeft;
    name.fitWidth(kListNameWidth, false);
    name.render();
    if (current) {
        font->drawText(V3(rightToLeft ? kMarkerXRightToLeft : kMarkerX, rowY(row), 0), kCurrentColour, kTextCentred,
                       std::u16string(1, u'\x01'));
    }
}
