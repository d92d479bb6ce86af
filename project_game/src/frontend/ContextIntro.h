#pragma once
#include "scene/Context.h"

// The timed intro shown once at start-up over the menus' star background: the maker's "presents" line,
// the logo with the copyright line, the opening narration rising up the screen, then a fade to black.
// Fire or a click ends it early.
class ContextIntro : public Context {
public:
    static constexpr double kFadeOutAt = 75;
    static constexpr double kEndAfter = 77;

    explicit ContextIntro(VyrBase* starBackground);

    // Starts covered: the screen fades in from black.
    void onActivate(bool firstTime) override;
    void tickContents(double time, double dt) override;

private:
    void showPresents();
    void showLogo();
    void showNarration();
};
