#include "hud/OverlayPause.h"

#include "frontend/MenuItemButton.h"
#include "frontend/MenuItemConfigCheckbox.h"
#include "frontend/Panel.h"
#include "frontend/ReadingDirection.h"
#include "language/TextIds.h"
#include "session/GameController.h"

VYR_REGISTER(OverlayPause, OverlayCursorGuard);

namespace {

constexpr float kPanelSize = 384;
constexpr float kMuteX = -103;

}  // namespace

OverlayPause::OverlayPause()
{
    const auto s = static_cast<float>(itemSpacing);
    addChild(new Panel(0, 0, 0, kPanelSize, kPanelSize - s, true, languageText(TXT_PAUSED)));
    resumeItem = new MenuItemButton(0, s, 0, languageText(TXT_RESUME), languageText(TXT_RESUMEHINT));
    addItem(resumeItem);
    quitItem = new MenuItemButton(0, 0, 0, languageText(TXT_QUITGAME), languageText(TXT_QUITGAMEHINT));
    addItem(quitItem);
    auto* mute = new MenuItemConfigCheckbox(kMuteX, -2 * s, 0, GameConfiguration::Option::MuteAudio,
                                            languageText(TXT_MUTEAUDIO), languageText(TXT_MUTEAUDIOHINT));
    mute->captionLocation = captionEnd;
    addItem(mute);
}

void OverlayPause::tickContents(double t, double step)
{
    ContextOverlay::tickContents(t, step);
    if (takeClick(resumeItem)) {
        finished = true;
    }
    if (takeClick(quitItem) && time > guardTime) {
        endSession();
    }
}

void OverlayPause::renderContents()
{
    if (GameController* controller = GC) {
        controller->render();
    }
    ContextMenu::renderContents();
}
