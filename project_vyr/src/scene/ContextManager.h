#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "scene/Context.h"

class MousePointer;
class ScreenFade;

// The screen stack and the root of the scene: its children are the screens, the last one on top. Only the
// top screen is ticked, drawn and picked. Finished screens are popped from the end at the start of the
// next tick; the new top is activated; Escape cancels the top (after a yes/no question when it asks for
// one); a skippable top ends on a fire control or a pointer press; an empty stack raises bQuit.
class FontQuad;

class ContextManager : public Context {
    VYR_CLASS(ContextManager)
public:
    static constexpr int32_t kKeyEscape = 1;

    ContextManager();
    // Deletes its two layers; screens still on the stack are only unlinked (their owners delete them).
    ~ContextManager() override;

    VyrBase* pick(int32_t& counter) override;
    void tickContents(double time, double dt) override;
    void renderContents() override;

    // Clears the screen's finished flag and appends it; it becomes the top at the next tick.
    Context* push(Context* screen);

    // Makes the screen that asks whether to cancel the top screen, writing its answer into the cell (0 yes);
    // the front end provides it. Without one a screen that asks for confirmation is cancelled at once.
    static Context* (*makeCancelConfirmation)(int32_t* answer);

    bool bQuit = false;
    Context* pointerLayer = nullptr;
    MousePointer* mousePointer = nullptr;
    Context* fadeLayer = nullptr;
    ScreenFade* screenFade = nullptr;
    Context* activeScreen = nullptr;
    Context* topScreen = nullptr;
    int32_t confirmAnswer = -1;
    // The input codes that skip a skippable screen: the fire bindings of keyboard and controller and their
    // alternatives. These are the defaults (Space, Left Shift, first button of controllers 0 and 1); the
    // game's configuration replaces them with the player's bindings.
    std::array<int32_t, 4> skipCodes{57, 42, 272, 320};
    // The frame-rate text in the top right corner: drawn in the font in every frame in which the setting asks
    // for it (the game's configuration; without one, never) and the top screen allows it.
    FontQuad* frameRateFont = nullptr;
    std::function<bool()> showFrameRate;
    double nextFrameRateUpdate = 0;
    float shownFrameRate = 0;

private:
    void popFinished();
    void activateTop();
    void handleCancel();
    bool isSkipRequested() const;
    void renderFrameRate();
};
