#include "hud/OverlayPause.h"

#include "appdata/Global.h"
#include "base/GlobalFunctions.h"
#include "base/PlayerControls.h"
#include "base/PlayerInfo.h"
#include "base/SkinDrawing.h"
#include "language/TextIds.h"
#include "media/FontQuad.h"
#include "net/NetRole.h"
#include "session/MyRootObject.h"
#include "widgets/MenuItemButton.h"
#include "widgets/MenuItemConfigCheckbox.h"
#include "widgets/Panel.h"
#include "widgets/ReadingDirection.h"

VYR_REGISTER(OverlayPause, OverlayCursorGuard);

namespace {

constexpr float kPanelSize = 384;
constexpr float kMuteX = -103;
constexpr float kNameOffsetX = 35;
constexpr float kNameOffsetY = -30;
// Left of the point, drawn with the system font (names can hold any character).
constexpr int32_t kNameAlignment = 0x203;

// The quit item's hint. Its closing aside says that the progress is saved, which only a one-player game does: in
// the others the hint ends before it.
std::u16string quitHint()
{
    std::u16string hint = languageText(TXT_QUITGAMEHINT);
    const bool savesProgress = !THEROLE || THEROLE->gameType == NetHost::GAME_LOCAL;
    const size_t aside = hint.rfind(u" (");
    if (!savesProgress && aside != std::u16string::npos && hint.ends_with(u')')) {
        hint.erase(aside);
    }
    return hint;
}

}  // namespace

OverlayPause::OverlayPause()
{
    const auto s = static_cast<float>(itemSpacing);
    addChild(new Panel(0, 0, 0, kPanelSize, kPanelSize - s, true, languageText(TXT_PAUSED)));
    resumeItem = new MenuItemButton(0, s, 0, languageText(TXT_RESUME), languageText(TXT_RESUMEHINT));
    addItem(resumeItem);
    quitItem = new MenuItemButton(0, 0, 0, languageText(TXT_QUITGAME), quitHint());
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
    OverlayCursorGuard::renderContents();
    renderOtherPointers();
}

void OverlayPause::renderOtherPointers()
{
    const int32_t gameType = THEROLE ? THEROLE->gameType : NetHost::GAME_LOCAL;
    auto* root = THEROLE ? dynamic_cast<MyRootObject*>(THEROLE->root) : nullptr;
    // Network games (local network, internet) and playbacks show the other players' pointers.
    if (NetHost::isPlayedAtOneMachine(gameType) || !root) {
        return;
    }
    // A playback shows every player's pointer; a player sees the others'.
    const bool everyone = gameType == NetHost::GAME_PLAYBACK;
    const uint32_t own = THEROLE->hostUID;
    root->forEachRecord([&](PlayerInfo* player) {
        if (!player->isPlaceholder() && (everyone || player->connectionId != own)) {
            const V3 at = pointerToWorld(player->sharedPointer + PlayerControls::screenCentre());
            drawSkinAt(u"mousePointer:0", at);
            global->fontSmall->drawText(at + V3(kNameOffsetX, kNameOffsetY, 0), visibleNameColour(player->colour),
                                        kNameAlignment, player->name);
        }
        return false;
    });
}
