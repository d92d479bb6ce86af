#pragma once
#include <cstdint>
#include <functional>

#include "net/NetHost.h"

// The one way out of the start screens into a game: the last screen of every road calls startGame with
// the game type (one of NetHost's GAME_ numbers) and the game's flags; the network wizard and the score and
// career uploads are opened the same way. The game's side installs the handlers (tests install their own);
// without one the call is logged and nothing starts.
class GameStartHook {
public:
    struct Request {
        int32_t gameType = NetHost::GAME_LOCAL;
        bool bFriendsGame = false;
        bool bDoNotMatch = false;
    };

    static void startGame(const Request& request);
    static void openNetworkWizard();
    // The uploads need the network set up: until the wizard has been completed, it opens in their place.
    static void openCareerUpload();
    static void openScoreUpload();

    static std::function<void(const Request&)> gameHandler;
    static std::function<void()> wizardHandler;
    static std::function<void()> careerUploadHandler;
    static std::function<void()> scoreUploadHandler;

private:
    static void openUpload(const std::function<void()>& handler, const char16_t* name);
    static void open(const std::function<void()>& handler, const char16_t* name);
};
