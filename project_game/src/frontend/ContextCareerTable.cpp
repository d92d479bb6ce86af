/*
 * Builds the career hub's column of buttons and answers their clicks. The constructor places the
 * buttons by row number and keeps their pointers. tickContents lets the base menu tick first and
 * then takes the clicks, pushing a new screen for five of the buttons, so that this one stays
 * beneath; the upload button calls GameStartHook instead and pushes nothing here.
 */
#include "frontend/ContextCareerTable.h"

#include "appdata/Global.h"
#include "core/TextUtils.h"
#include "frontend/ContextCareerMedals.h"
#include "frontend/ContextCareerStatistics.h"
#include "frontend/ContextCareerUnlockables.h"
#include "frontend/ContextCustomization.h"
#include "frontend/ContextFlyMission.h"
#include "frontend/ContextMain.h"
#include "frontend/GameStartHook.h"
#include "frontend/MenuButton.h"
#include "frontend/MenuItemLink.h"
#include "language/TextIds.h"
#include "scene/ContextManager.h"

namespace {

constexpr char16_t kCareerTablePath[] = u"zvk/careertable.php";
// Marks a button without a hint; addRowButton must test for it before any text lookup, since it is
// no text id.
constexpr int32_t kNoHint = -1;

}  // namespace

std::u16string ContextCareerTable::careerTableLink() { return ContextMain::sitePage(kCareerTablePath); }

ContextCareerTable::ContextCareerTable()
{
    makeMenuScreen(languageText(TXT_STARTGAME));
    // Rows count in steps of itemSpacing from the middle, positive upwards. Row 1 stays empty,
    // which sets this button apart from the five at 0 to -4.
    flyMissionButton = addRowButton(2, TXT_FLYMISSION, kNoHint);
    customizeButton = addRowButton(0, TXT_CUSTOMIZE, kNoHint);
    unlockablesButton = addRowButton(-1, TXT_UNLOCKABLES, kNoHint);
    medalsButton = addRowButton(-2, TXT_MEDALS, kNoHint);
    statisticsButton = addRowButton(-3, TXT_STATISTICS, kNoHint);
    uploadButton = addRowButton(-4, TXT_UPLOADCAREER, TXT_UPLOADCAREERHINT);
    const auto bottom = static_cast<float>(-cornerY);
    auto* link = addCornerItem(new MenuItemLink(cornerItemX(true), bottom, 0, languageText(TXT_WORLDWIDECAREERS),
                                                languageText(TXT_WORLDWIDECAREERSHINT)));
    link->link = careerTableLink();
    addCornerItem(new MenuButton(cornerItemX(false), bottom, 0, languageText(TXT_BACK), u""));
}

MenuItemButton* ContextCareerTable::addRowButton(float row, int32_t textId, int32_t hintId)
{
    auto* button = new MenuItemButton(0, row * static_cast<float>(itemSpacing), 0, languageText(textId),
                                      hintId == kNoHint ? u"" : languageText(hintId));
    addItem(button);
    return button;
}

void ContextCareerTable::tickContents(double t, double step)
{
    // The base menu ticks before the clicks are taken, so a click registered during that tick is
    // answered in the same one.
    ContextMenu::tickContents(t, step);
    ContextManager& screens = *global->contextManager;
    if (takeClick(medalsButton)) {
        screens.push(new ContextCareerMedals());
    }
    if (takeClick(statisticsButton)) {
        screens.push(new ContextCareerStatistics());
    }
    if (takeClick(unlockablesButton)) {
        screens.push(new ContextCareerUnlockables());
    }
    if (takeClick(uploadButton)) {
        GameStartHook::openCareerUpload();
    }
    if (takeClick(flyMissionButton)) {
        screens.push(new ContextFlyMission());
    }
    if (takeClick(customizeButton)) {
        screens.push(new ContextCustomization());
    }
}
