#include <vector>

#include "appdata/Global.h"
#include "frontend/MenuFixture.h"
#include "frontend/MenuItemButton.h"
#include "frontend/TestMenu.h"
#include "hud/OverlayPause.h"
#include "media/VyrInput.h"

namespace {

// The pause menu without a session: the close requests and the end of the session go to recorders.
class Pause : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        ContextOverlay::stepRequest = [this](int32_t uid) { requests.push_back(uid); };
        ContextOverlay::endSession = [this] { ++ends; };
    }

    void TearDown() override
    {
        ContextOverlay::stepRequest = nullptr;
        ContextOverlay::endSession = nullptr;
        MenuFixture::TearDown();
    }

    // The overlay over a game, held the way the session holds it: ticked and drawn, never popped.
    OverlayPause* showOverlay()
    {
        auto* holder = show(new TestMenu());
        holder->cancelable = false;
        auto* pause = new OverlayPause();
        holder->addChild(pause);
        frame();
        return pause;
    }

    void clickOn(const Renderable* item)
    {
        pointAt(item->position);
        click();
    }

    std::vector<int32_t> requests;
    int ends = 0;
};

constexpr int32_t kEscape = 1;

}  // namespace

TEST_F(Pause, EscapeClosesOnlyAfterTheGuardTime)
{
    OverlayPause* pause = showOverlay();
    tap(kEscape);
    EXPECT_TRUE(requests.empty()) << "the key that opened it cannot close it";
    frame(0.2);
    tap(kEscape);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back(), pause->objectUID);
    const size_t sent = requests.size();
    frame();
    EXPECT_GT(requests.size(), sent) << "the request repeats until the overlay is gone";
}

TEST_F(Pause, ResumeAsksToCloseAndQuitEndsTheSession)
{
    OverlayPause* pause = showOverlay();
    frame(0.2);
    clickOn(pause->quitItem);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(requests.empty()) << "quitting is the session's to do";
    clickOn(pause->resumeItem);
    frame();
    EXPECT_FALSE(requests.empty());
}

TEST_F(Pause, PointerReturnsWhereItWasWhenThePauseCloses)
{
    VyrInput& input = *vyr->pInput;
    input.setInputMode(VyrInput::MODE_MOUSE);
    input.setMousePosition(100, 100, 0);
    frame();
    auto* pause = show(new OverlayPause());
    const V3 saved = pause->savedPointer;
    pointAt(pause->quitItem->position);
    frame(0.2);
    pause->finished = true;
    pause->deleteWhenFinished = true;
    frame();
    EXPECT_EQ(input.pointerPos.x, saved.x);
    EXPECT_EQ(input.pointerPos.y, saved.y);
}
