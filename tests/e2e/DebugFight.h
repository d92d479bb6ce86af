#pragma once
// Whole-program campaign fights started at a wave, with the debug console making the ship invulnerable and strong.
#include <string>
#include <vector>

#include "GameScript.h"
#include "ProgramFixture.h"

class DebugFight : public ProgramTest {
protected:
    // Given once the ship is in the game (fire brings it in at frame 200).
    static constexpr int kCommandsAt = 210;
    // A player's strong weapon comes late: the ship fights the first minute (0.04 s frames) with the gun it starts
    // with, so that the enemies reach the places they come to rest at, and a boss has made its first approach.
    static constexpr int kArmedLateAt = 1500;

    // The user configuration unlocks the debug features (the console among them) and asks for the smallest
    // window they allow, which keeps the drawing cheap.
    void configure()
    {
        std::filesystem::create_directories(userFolder());
        writeFile(userFolder() / "ZVKGrimtidedemo.cfg",
                  "[Vyr]\r\ndebugCode=52903\r\n[VyrGraphics]\r\nvideoModeWidth=320\r\nvideoModeHeight=240\r\n"
                  "bFullScreen=No\r\n");
    }

    // The way into the campaign; fire is held from frame 200 and let go for two frames in every twenty until
    // `frames`, which skips the scenes of the next chapter's story.
    static Script fireHeldUntil(int frames)
    {
        Script script;
        script.raw(roadToFlyMission("Ava") + kNextAt100And120 + kPointerAside + kSkipTheStory);
        script.fireHeld(200, frames);
        return script;
    }

    // The arguments that start the game at the wave and give the console commands once the ship is in, the
    // `late` ones at the frame `lateAt`.
    static std::vector<std::string> startAt(int wave, const std::vector<std::string>& commands,
                                            const std::vector<std::string>& late = {}, int lateAt = kArmedLateAt)
    {
        std::vector<std::string> more = {"--start-wave", std::to_string(wave)};
        for (const std::string& command : commands) {
            more.insert(more.end(), {"--console-command-at", std::to_string(kCommandsAt), command});
        }
        for (const std::string& command : late) {
            more.insert(more.end(), {"--console-command-at", std::to_string(lateAt), command});
        }
        return more;
    }

    // Every command was taken by the one player's ship.
    void expectCommandsTaken(const std::vector<std::string>& commands) const
    {
        const std::string text = log();
        for (const std::string& command : commands) {
            EXPECT_NE(text.find("> " + command + ": 1 players."), std::string::npos) << command;
        }
    }
};
