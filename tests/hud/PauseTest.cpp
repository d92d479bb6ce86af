/*
 * Tests the pause overlay without a running game, and the colour chosen for a player's name. The
 * overlay tests feed keys and clicks through the menu fixture, step time with frame(), then read
 * what the recording subclass collected or what the overlay itself holds. Order matters in them:
 * the overlay ignores the closing key at first, so time has to pass before a tap can count.
 */
#include <cstdint>
#include <ios>
#include <memory>
#include <string>
#include <vector>

#include "appdata/Global.h"
#include "base/GlobalFunctions.h"
#include "frontend/MenuFixture.h"
#include "frontend/TestMenu.h"
#include "hud/OverlayPause.h"
#include "media/VyrInput.h"
#include "net/Client.h"
#include "widgets/MenuItemButton.h"

namespace {

// The pause menu without a session: its close requests and the end of the session are recorded.
class RecordingPause : public OverlayPause {
public:
    // Keeps the overlay's own id with each request, so a test can tell both how often closing was
    // asked and for which overlay.
    void requestStep() override { requests.push_back(objectUID); }
    void endSession() override { ++ends; }

    std::vector<int32_t> requests;
    int ends = 0;
};

class Pause : public MenuFixture {
protected:
    // The overlay over a game, held the way the session holds it: ticked and drawn, never popped.
    RecordingPause* showOverlay()
    {
        auto* holder = show(new TestMenu());
        holder->cancelable = false;
        auto* pause = new RecordingPause();
        holder->addChild(pause);
        // The overlay has already lived through one frame when a test receives it.
        frame();
        return pause;
    }

    void clickOn(const Renderable* item)
    {
        pointAt(item->position);
        click();
    }
};

constexpr int32_t kEscape = 1;

}  // namespace

TEST_F(Pause, EscapeClosesOnlyAfterTheGuardTime)
{
    RecordingPause* pause = showOverlay();
    tap(kEscape);
    EXPECT_TRUE(pause->requests.empty()) << "the key that opened it cannot close it";
    frame(0.2);
    tap(kEscape);
    ASSERT_FALSE(pause->requests.empty());
    EXPECT_EQ(pause->requests.back(), pause->objectUID);
    // Requests pile up frame by frame, so the test compares against this count instead of
    // expecting an exact number.
    const size_t sent = pause->requests.size();
    frame();
    EXPECT_GT(pause->requests.size(), sent) << "the request repeats until the overlay is gone";
}

TEST_F(Pause, ResumeAsksToCloseAndQuitEndsTheSession)
{
    RecordingPause* pause = showOverlay();
    // Gets past the guard time first, so that the empty request list after Quit is not merely the
    // guard's doing.
    frame(0.2);
    clickOn(pause->quitItem);
    EXPECT_EQ(pause->ends, 1);
    EXPECT_TRUE(pause->requests.empty()) << "quitting is the session's to do";
    clickOn(pause->resumeItem);
    frame();
    EXPECT_FALSE(pause->requests.empty());
}

// Only a one-player game keeps the progress: the others' quit hint does not promise it.
TEST_F(Pause, OnlyAOnePlayerGamesQuitHintSaysTheProgressIsSaved)
{
    const struct {
        int32_t gameType;
        std::u16string hint;
    } cases[] = {
        {NetHost::GAME_LOCAL, u"Leave current game (your progress is saved)"},
        {NetHost::GAME_TWO_AT_ONE_MACHINE, u"Leave current game"},
        {NetHost::GAME_LOCAL_NETWORK, u"Leave current game"},
        {NetHost::GAME_INTERNET, u"Leave current game"},
    };
    for (const auto& c : cases) {
        Client role(c.gameType, u"ZVKGrimtidedemo", 5.05, u"Ann", 0.02);
        // The role is current only while the overlay is constructed, so the hint must be settled
        // there. It is reset before the local role goes out of scope, which would leave a dangling
        // pointer.
        NetRole::setCurrent(&role);
        const auto pause = std::make_unique<RecordingPause>();
        NetRole::setCurrent(nullptr);
        EXPECT_EQ(pause->quitItem->hint, c.hint) << c.gameType;
    }
}

TEST_F(Pause, PointerReturnsWhereItWasWhenThePauseCloses)
{
    VyrInput& input = *vyr->pInput;
    input.setInputMode(VyrInput::MODE_MOUSE);
    input.setMousePosition(100, 100, 0);
    frame();
    auto* pause = show(new RecordingPause());
    // A copy, because the overlay may be deleted by the closing frame below and must not be read
    // after it.
    const V3 saved = pause->savedPointer;
    pointAt(pause->quitItem->position);
    frame(0.2);
    pause->finished = true;
    pause->deleteWhenFinished = true;
    frame();
    EXPECT_EQ(input.pointerPos.x, saved.x);
    EXPECT_EQ(input.pointerPos.y, saved.y);
}

// The top byte decides: 0x00FF0000 has red but a zero alpha, so it becomes 0xFFFFFFFF, while
// 0x01000000 has alpha 1 and stays unchanged.
TEST(PlayerNames, ANameWhoseColourHasNoAlphaIsDrawnInWhiteAndEveryOtherInItsColour)
{
    const struct {
        uint32_t colour;
        uint32_t drawn;
    } cases[] = {
        {0x00000000, 0xFFFFFFFF}, {0x00FF0000, 0xFFFFFFFF}, {0x00000001, 0xFFFFFFFF},
        {0xFFFF0000, 0xFFFF0000}, {0x01000000, 0x01000000}, {0x8000FF00, 0x8000FF00},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(visibleNameColour(c.colour), c.drawn) << std::hex << c.colour;
    }
}
