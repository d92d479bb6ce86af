/*
 * Lays out the actions on the high-score table and carries out two of them, the reset and the
 * upload. Both are polled after the base tick, while OK and the link need no code here.
 */
#include "frontend/ContextHighScoreOptions.h"

#include "appdata/Global.h"
#include "frontend/ContextMain.h"
#include "frontend/GameStartHook.h"
#include "frontend/MenuButton.h"
#include "frontend/MenuItemLink.h"
#include "language/TextIds.h"

ContextHighScoreOptions::ContextHighScoreOptions() : SettingsScreen(text(TXT_HIGHSCOREOPTIONS))
{
    auto* ok = new MenuButton(0, static_cast<float>(-cornerY), 0, text(TXT_OK), u"");
    ok->setWidth(kCornerItemWidth);
    addItem(ok);
    auto* worldWide = new MenuItemLink(0, row(2), 0, text(TXT_WORLDWIDESCORES), text(TXT_WORLDWIDESCORESHINT));
    worldWide->link = ContextMain::sitePage(u"zvk/highscoretable.php");
    addItem(worldWide);
    uploadItem = new MenuItemButton(0, row(1), 0, text(TXT_UPLOADSCORES), text(TXT_UPLOADSCORESHINT));
    addItem(uploadItem);
    resetItem = new MenuItemButton(0, row(-1), 0, text(TXT_RESETSCORES), text(TXT_RESETSCORESHINT));
    resetItem->confirmMessage = text(TXT_CONFIRM);
    addItem(resetItem);
}

void ContextHighScoreOptions::tickContents(double time, double dt)
{
    SettingsScreen::tickContents(time, dt);
    if (takeClick(resetItem)) {
        global->gameConfiguration.resetHighScores();
        // The index marks the latest score's row in the table. Left standing after a reset, it
        // would highlight a row that no longer holds that score; -1 matches no rank.
        global->lastHighScoreIndex = -1;
    }
    if (takeClick(uploadItem)) {
        GameStartHook::openScoreUpload();
    }
}
