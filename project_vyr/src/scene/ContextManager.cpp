/*
 * Runs a stack of screens, one step per tick. A tick pops finished screens off the end, raises
 * bQuit and stops if none is left, and otherwise makes the last child the top screen and ticks the
 * pointer, the fade and that screen before it looks at input. topScreen is the screen being worked
 * with and activeScreen the last one that was activated; a difference between them triggers the
 * activation callbacks. Finishing is only a flag, so a cancelled or skipped screen stays on the
 * stack until the next tick pops it.
 */
#include "scene/ContextManager.h"

#include "scene/FocusManager.h"
#include "scene/MousePointer.h"
#include "scene/ScreenFade.h"
#include "core/TextUtils.h"
#include "core/TimeKeeper.h"
#include "core/Vyr.h"
#include "media/FontQuad.h"
#include "media/VyrGraphics.h"
#include "media/VyrInput.h"

VYR_REGISTER_ABSTRACT(ContextManager, Context);

Context* (*ContextManager::makeCancelConfirmation)(int32_t* answer) = nullptr;

namespace {

void clearFocus()
{
    if (vyr->pFocusManager) {
        vyr->pFocusManager->setFocus(nullptr);
    }
}

Context* asContext(BasicLink* node) { return static_cast<Context*>(node); }

}  // namespace

ContextManager::ContextManager()
    : pointerLayer(new Context()), mousePointer(new MousePointer()), fadeLayer(new Context()),
      screenFade(new ScreenFade())
{
    pointerLayer->addChild(mousePointer);
    fadeLayer->addChild(screenFade);
}

ContextManager::~ContextManager()
{
    // A shutdown ends no screen as if it had been left: none is deactivated, so none applies or changes what it
    // would on leaving (the graphics settings of a screen still open stay unapplied). The stack deletes the screens
    // it owns (a running game's destructor ends its roles and their files) and unlinks those others own.
    delete pointerLayer;
    delete fadeLayer;
    while (lastChild) {
        Context* screen = asContext(lastChild);
        removeChild(screen);
        if (screen->deleteWhenFinished) {
            delete screen;
        }
    }
    clearFocus();
}

Context* ContextManager::push(Context* screen)
{
    // A screen pushed again after it finished would otherwise be popped at the next tick without
    // being shown.
    screen->finished = false;
    addChild(screen);
    return screen;
}

VyrBase* ContextManager::pick(int32_t& counter)
{
    return lastChild ? asContext(lastChild)->pick(counter) : nullptr;
}

void ContextManager::popFinished()
{
    // Stops at the first unfinished screen: one marked finished further down waits until
    // everything above it is gone.
    while (lastChild && asContext(lastChild)->finished) {
        Context* screen = asContext(lastChild);
        removeChild(screen);
        screen->onDeactivate(true);
        clearFocus();
        // Reset before the delete, so activateTop neither deactivates the popped screen a second
        // time nor calls into a deleted one.
        activeScreen = nullptr;
        if (topScreen == screen) {
            topScreen = nullptr;
        }
        if (screen->deleteWhenFinished) {
            delete screen;
        }
    }
}

void ContextManager::activateTop()
{
    topScreen = asContext(lastChild);
    if (topScreen == activeScreen) {
        return;
    }
    // Reached when a push covered the active screen, which stays on the stack; hence false for
    // removed.
    if (activeScreen) {
        activeScreen->onDeactivate(false);
    }
    clearFocus();
    topScreen->onActivate(topScreen->firstActivation);
    topScreen->firstActivation = false;
    screenFade->fadeTarget = 0;
    activeScreen = topScreen;
}

void ContextManager::handleCancel()
{
    if (!topScreen->confirmOnCancel || !makeCancelConfirmation) {
        topScreen->finished = true;
        return;
    }
    // The question is the last child from here on, but topScreen still names the screen it asks
    // about until the next tick activates the question.
    push(makeCancelConfirmation(&confirmAnswer));
}

bool ContextManager::isSkipRequested() const
{
    const VyrInput& input = *vyr->pInput;
    for (int32_t code : skipCodes) {
        if (input.isKeyPressed(code)) {
            return true;
        }
    }
    return input.isAnyPointerPressed();
}

void ContextManager::tickContents(double t, double step)
{
    popFinished();
    if (!lastChild) {
        bQuit = true;
        return;
    }
    activateTop();
    if (topScreen->pointer) {
        topScreen->pointer->tick(t, step);
    }
    pointerLayer->doTick(t, step);
    fadeLayer->doTick(t, step);
    topScreen->doTick(t, step);

    if (vyr->pInput) {
        if (topScreen->cancelable && vyr->pInput->isKeyPressed(kKeyEscape)) {
            handleCancel();
        }
        if (topScreen->skippable && isSkipRequested()) {
            topScreen->finished = true;
        }
    }
    if (confirmAnswer == 0) {
        // While the question is still the last child, the node before it is the screen to cancel.
        // That screen is popped only after the question has finished too. Resetting the answer to
        // -1 makes a yes count once.
        if (BasicLink* below = lastChild->prev) {
            asContext(below)->finished = true;
        }
        confirmAnswer = -1;
    }
}

void ContextManager::renderContents()
{
    // Drawing follows topScreen, not lastChild, so a screen pushed during this tick stays undrawn
    // until it has been activated and ticked.
    if (!lastChild || !topScreen) {
        return;
    }
    topScreen->doRender();
    if (topScreen->showPointer && vyr->bHasFocus) {
        if (topScreen->pointer) {
            topScreen->pointer->render();
        } else {
            pointerLayer->doRender();
        }
    }
    fadeLayer->doRender();
    renderFrameRate();
}

void ContextManager::renderFrameRate()
{
    constexpr double kUpdatePeriod = 0.125;
    constexpr int32_t kTopRight = 0x108;
    if (!showFrameRate || !showFrameRate() || !frameRateFont || topScreen->hideFrameRate) {
        return;
    }
    const double now = vyr->pTimeKeeper->getTime();
    // The text is drawn every frame, but its number changes at most about eight times a second,
    // which keeps it readable.
    if (now > nextFrameRateUpdate) {
        nextFrameRateUpdate = now + kUpdatePeriod;
        shownFrameRate = static_cast<float>(vyr->fps);
    }
    const VyrGraphics& graphics = *vyr->pVyrGraphics;
    frameRateFont->drawText(V3(static_cast<float>(graphics.virtualWidth / 2 - 2),
                               static_cast<float>(graphics.virtualHeight / 2 - 2), 0),
                            0xFFFFFFFF, kTopRight, formatString(u"%.1lf", static_cast<double>(shownFrameRate)));
}
