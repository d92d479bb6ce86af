/*
 * Builds the main menu once and then polls it: after the base class's tick, each of the four
 * stacked buttons is asked whether it was clicked, and a click pushes the matching screen on top
 * or calls startGame. The website and quit items are not polled here, so no pointer to them is
 * kept. Coming back from a pushed screen goes through onActivate, which saves the user's data.
 */
#include "frontend/ContextMain.h"

#include "appdata/Global.h"
#include "appdata/WebServiceAddress.h"
#include "core/Identity.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "frontend/ContextCredits.h"
#include "frontend/ContextHighScores.h"
#include "frontend/ContextOptions.h"
#include "frontend/Logo.h"
#include "frontend/MenuButton.h"
#include "frontend/MenuItemLink.h"
#include "frontend/PlayerNameItem.h"
#include "language/TextIds.h"
#include "media/Language.h"
#include "media/VyrGraphics.h"
#include "scene/ContextManager.h"
#include "widgets/ContextMenuBackground.h"
#include "widgets/ContextSnow.h"

namespace {

constexpr float kLogoScale = 0.75f;
constexpr int32_t kLogoBelowTop = 110;
constexpr float kCornerWidth = 160;

}  // namespace

// The front page of the game's web service, whose address is a setting.
std::u16string ContextMain::websiteLink()
{
    // The service address must not end in a slash, since one is added here and in sitePage. A
    // product id of abc and a version of 12 would give an ending of /?src=abcv12.
    return formatString(u"%s/?src=%sv%s", WebServiceAddress::get(), kProductId, kVersion);
}

// A page of the same service (a path without its leading slash).
std::u16string ContextMain::sitePage(const std::u16string& path) { return WebServiceAddress::get() + u"/" + path; }

ContextMain::ContextMain()
{
    deleteWhenFinished = true;
    confirmOnCancel = true;
    // Both layers are taken from `global` and not made here, so they have to be set up before this
    // screen is constructed.
    background = global->menuBackground;
    foreground = global->snow;
    auto* logo = new Logo();
    logo->setScaleXY(kLogoScale);
    // For a virtual height of 600 the logo sits at 300 - 110 = 190 above the centre.
    logo->setPosition(V3(0, static_cast<float>(vyr->pVyrGraphics->virtualHeight / 2 - kLogoBelowTop), 0));
    addChild(logo);
    addItem(new PlayerNameItem());
    startItem = addStackedButton(1, TXT_STARTGAME);
    highScoresItem = addStackedButton(2, TXT_HIGHSCORES);
    optionsItem = addStackedButton(3, TXT_OPTIONSDOTS);
    creditsItem = addStackedButton(4, TXT_CREDITS);
    creditsItem->setWidth(kCornerWidth);

    // Half the width is taken off so that the button's outer edge meets cornerX. With a cornerX of
    // 390 the website item is centred at 310 and the quit button, its mirror image, at -310.
    const auto x = static_cast<float>(cornerX) - kCornerWidth / 2;
    const auto y = static_cast<float>(-cornerY);
    auto* website = new MenuItemLink(x, y, 0, languageText(TXT_WEBSITE), languageText(TXT_WEBSITEHINT));
    website->link = websiteLink();
    website->setWidth(kCornerWidth);
    addItem(website);
    auto* quit = new MenuButton(-x, y, 0, languageText(TXT_QUIT), u"");
    quit->setWidth(kCornerWidth);
    addItem(quit);
}

MenuItemButton* ContextMain::addStackedButton(int32_t row, int32_t textId)
{
    // Rows count downwards from the centre: with a spacing of 40, row 3 lies at -120.
    auto* button = new MenuItemButton(0, static_cast<float>(-row * itemSpacing), 0, languageText(textId), u"");
    addItem(button);
    return button;
}

void ContextMain::tickContents(double t, double step)
{
    ContextMenu::tickContents(t, step);
    if (takeClick(startItem)) {
        // Does nothing in this class; a derived class overrides it to give the start button its
        // effect.
        startGame();
    }
    if (takeClick(optionsItem)) {
        global->contextManager->push(new ContextOptions());
    }
    if (takeClick(highScoresItem)) {
        global->contextManager->push(new ContextHighScores());
    }
    if (takeClick(creditsItem)) {
        global->contextManager->push(new ContextCredits());
    }
}

void ContextMain::onActivate(bool firstTime)
{
    ContextMenu::onActivate(firstTime);
    // Runs on the first activation too, not only on a return from another screen.
    global->saveUserData();
}
