/*
 * Averages the engine's frame rate while an explosion burst is on screen and decides from it
 * whether NEXT may be pressed. The constructor leaves NEXT disabled and the state measuring; each
 * tick then adds one sample until the time limit is passed. The report writes the verdict and ends
 * the measuring state, and after a failure NEXT stays disabled.
 */
#include "frontend/ContextFpsTest.h"

#include <numbers>

#include "appdata/Global.h"
#include "core/ResourceManager.h"
#include "core/TextUtils.h"
#include "core/Vyr.h"
#include "effects/ExplosionBurst.h"
#include "frontend/ContextNetConfig.h"
#include "frontend/MessageViewer.h"
#include "language/TextIds.h"
#include "media/FontQuad.h"
#include "media/Texture.h"
#include "media/VyrGraphics.h"
#include "scene/ContextManager.h"
#include "widgets/MenuItemButton.h"
#include "widgets/ProgressBar.h"

namespace {

constexpr int32_t kExplosionSprites = 50;

}  // namespace

ContextFpsTest::ContextFpsTest() : SettingsScreen(text(TXT_FPSTESTTITLE)), messages(new MessageViewer())
{
    const auto lineHeight = static_cast<float>(messages->font->fontHeight);
    messages->position = V3(0, 4.5f * lineHeight, 0);
    messages->lineStep = -lineHeight;
    addChild(messages);
    messages->addMessage(text(TXT_FPSTESTINTRO1));
    messages->addMessage(text(TXT_FPSTESTINTRO2));
    addCloseButton(TXT_CANCEL);
    nextButton =
        addCornerItem(new MenuItemButton(cornerItemX(true), static_cast<float>(-cornerY), 0, text(TXT_NEXT), u""));
    nextButton->disabled = true;
    progressBar = new ProgressBar(FIND_RESOURCE(Texture, u"percentageBar"), 0, 1, false);
    progressBar->setPosition(V3(0, static_cast<float>(-(vyr->pVyrGraphics->virtualHeight / 4)), 0));
    addChild(progressBar);
    // The load the rate is measured under, behind everything.
    auto* burst = new ExplosionBurst(kExplosionSprites, 0, 0, 0, 50, 500, 0, 2 * std::numbers::pi_v<float>, 4, 10,
                                     0xFFFFFFFF, 0.333, 0.5);
    addChildFirst(burst);
}

void ContextFpsTest::tickContents(double time, double dt)
{
    SettingsScreen::tickContents(time, dt);
    if (state == STATE_MEASURING) {
        // The measuring state is entered with the screen, so its time is the screen's own.
        const double t = time;
        // Each tick weighs the same however long it lasted, so the result is the mean of the
        // samples and not frames divided by time.
        fpsSum += static_cast<float>(vyr->fps);
        ++frameCount;
        // Runs down from 1 to 0: at 0.75 seconds it stands at 0.75. The last sample falls just
        // past the limit and gives a slightly negative value, but the bar is hidden in that same
        // tick.
        progressBar->setValue(static_cast<float>((kMeasuringSeconds - t) / kMeasuringSeconds));
        if (t > kMeasuringSeconds) {
            report();
        }
    }
    if (takeClick(nextButton)) {
        finished = true;
        global->contextManager->push(new ContextNetConfig());
    }
}

void ContextFpsTest::report()
{
    const double average = frameCount > 0 ? fpsSum / static_cast<float>(frameCount) : 0.0;
    messages->addMessage(formatString(text(TXT_FPSTESTRESULT), average));
    // An average of exactly 20 passes.
    if (average >= kLeastFps) {
        messages->addMessage(text(TXT_SUCCESS));
        nextButton->disabled = false;
    } else {
        messages->addMessage(text(TXT_FPSTESTFAIL1));
        messages->addMessage(formatString(text(TXT_FPSTESTFAIL2), kLeastFps));
        messages->addMessage(text(TXT_FAILED));
    }
    // Leaving the measuring state is what makes the report run once; otherwise every later tick
    // would add its messages again.
    state = STATE_DONE;
    progressBar->bHidden = true;
}
