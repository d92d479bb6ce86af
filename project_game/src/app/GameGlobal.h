#pragma once
#include <cstdint>

#include "appdata/Global.h"

// The game's global object: starts the program around the loader, pushes the first screens and opens games from
// the start screens.
class GameGlobal : public Global {
public:
    GameGlobal() = default;
    // Deletes the screen stack before the menus' shared background and snow that its screens show.
    ~GameGlobal() override;

    // Gives the running engine the game's texts, creates the global game object and starts the loader.
    static void launch();

    // Called by the loader's last step: the menus' shared background and snow, the start-up screens (the main
    // menu, then the intro and the logo splash over it), then the log line that start-up is complete.
    void onStartup() override;

private:
    // Checks the class registry, mounts the data archive, declares the two images the loader needs and
    // pushes the loader onto a new screen stack.
    void initPreLoader();
    // The console's "edit NAME" and the game parameter "-edit NAME" open a level in the level editor; the console
    // also takes the debug commands of the game hosted here (GameDebugCommands).
    void openLevelEditorOnRequest();
};
