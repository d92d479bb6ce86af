#pragma once
#include <cstdint>
#include <functional>

#include "net/NetHost.h"

// The one way out of the start screens into a game: the last screen of every road calls startGame with
// the game type (one of NetHost's GAME_ numbers) and the game's flags; the network wizard and the career
// upload are opened the same way. The game's side installs the handlers (tests install their own); without one the call is logged and
// nothing starts.
class GameStartHook {
public:
    struct Request {
        int32_t gameType = NetHost::GAME_LOCAL;
        bool bFriendsGame = false;
        bool bDoNotMatch = false;
    };

    static void startGame(const Request& request);
    static void openNetworkWizard();
    static void openCareerUpload();

    static std::function<void(const Request&)> gameHandler;
    static std::function<void()> wizardHandler;
    static std::function<void()> careerUploadHandler;
};
