#pragma once
// Two copies of the program, each in its own user folder, meet through the master server by their friends keyword
// and play together; everything stays on 127.0.0.1 and every port is one the system picked.
#include <cstdint>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "GameScript.h"
#include "ProgramFixture.h"
#include "support/MasterProgram.h"
#include "support/WebServiceProcess.h"

// From the fly-mission screen: the private internet row, the network wizard (NEXT starts the test, where a full screen
// switches to a window at a first NEXT, against the web service, which stores the master server's address the service
// named, then NEXT and the wizard's last steps, which end at the career hub), the private internet row chosen again,
// the keyword typed into its field and NEXT into the net manager. The run awaits the service, so the wizard's reply
// is there before NEXT is clicked.
inline const std::string kIntoAKeywordGame =
    "95 move 199 177\n97 click 199 177\n100 move 705 39\n102 click 705 39\n130 click 705 39\n138 click 705 39\n"
    "260 click 705 39\n" +
    throughTheWizardsLastSteps(262) +
    laterBy(
        kWizardLastSteps,
        intoTheGameTypeAgain(275, 177) +
            "330 move 400 290\n332 click 400 290\n340 text picnic\n350 tap 28\n360 move 705 39\n362 click 705 39\n");
// The same road to the internet game open to everyone (the row below), which needs no keyword.
inline const std::string kIntoAnOpenInternetGame =
    "95 move 199 115\n97 click 199 115\n100 move 705 39\n102 click 705 39\n130 click 705 39\n138 click 705 39\n"
    "260 click 705 39\n" +
    throughTheWizardsLastSteps(262) +
    laterBy(kWizardLastSteps, intoTheGameTypeAgain(275, 115) + "330 move 705 39\n332 click 705 39\n");
inline constexpr int kFrameStep = 100;
// By this frame a machine on either road has opened the network options, a few frames before it registers with the
// master server and talks to its peer.
inline constexpr int kTalksFrom = 275 + kWizardLastSteps;
// 127.0.0.1 (host byte order).
inline constexpr uint32_t kLoopback = 0x7f000001;

// The players' side of an internet game: what each machine does, and what its screenshots show.
class InternetGamePlayers : public ProgramTest {
protected:
    // The arguments of a machine whose player `name` enters the game (by `road`) and then keeps its pointer at `x`
    // (which its ship follows), holds fire and clicks now and then (each click moves the opening story on); a
    // screenshot every hundred frames from `firstShot` is kept in its user folder. `more` are further arguments. With
    // `quitAt`, the player opens the pause menu at that frame and quits the game from it.
    std::vector<std::string> machineArguments(const std::filesystem::path& base, const std::string& name, int x,
                                              int firstShot, int frames, const std::vector<std::string>& more = {},
                                              int quitAt = 0)
    {
        Script script;
        script.raw(roadToFlyMission(name) + road).key(kInGameFrom, kSpace, true);
        const int lastClick = quitAt > 0 ? quitAt : frames;
        for (int frame = kInGameFrom; frame + 2 < lastClick; frame += 25) {
            script.click(frame, x, 360);
        }
        if (quitAt > 0) {
            script.tap(quitAt, kEscape).click(quitAt + 30, 400, 239);
        }
        std::vector<std::string> shots;
        for (int frame = firstShot; frame <= frames; frame += kFrameStep) {
            shots.insert(shots.end(), {"--screenshot-at", std::to_string(frame), shotIn(base, frame).string()});
        }
        const std::vector<std::string> paced = sideBySide(kTalksFrom);
        shots.insert(shots.end(), paced.begin(), paced.end());
        shots.insert(shots.end(), more.begin(), more.end());
        return scriptArguments(script.str(), frames, name, {}, "0.02", shots);
    }

    static std::filesystem::path shotIn(const std::filesystem::path& base, int frame)
    {
        return base / ("shot-" + std::to_string(frame) + ".bmp");
    }

    // Where a machine's screenshot shows the (green) ships: the centres of the paint in the left and right halves,
    // or none where a half has none. The top band, where the scoreboard's green texts page through lives, scores
    // and pings, is left out.
    static std::pair<std::optional<double>, std::optional<double>> shipsIn(const std::filesystem::path& shot)
    {
        const std::string bmp = readFile(shot);
        constexpr double kScoreboardBand = 0.16;
        return {centreOf(bmp, greenPaint, 0, 0.5, kScoreboardBand), centreOf(bmp, greenPaint, 0.5, 1, kScoreboardBand)};
    }

    // The frame of the latest screenshot a machine has written so far, of those every hundred frames from
    // `firstShot`; `firstShot - kFrameStep` when none is there yet.
    static int latestShot(const std::filesystem::path& base, int firstShot)
    {
        int frame = firstShot - kFrameStep;
        while (std::filesystem::exists(shotIn(base, frame + kFrameStep))) {
            frame += kFrameStep;
        }
        return frame;
    }

    // Keeps a machine's screenshot of the frame as an artefact under `name`.
    static void keepShot(const std::filesystem::path& base, int frame, const std::string& name)
    {
        std::filesystem::create_directories(artefacts());
        std::filesystem::copy_file(shotIn(base, frame), screenshot(name, frame),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // The latest of a machine's screenshots (from `lastShot` back) that shows both ships, kept as an artefact under
    // `name`; none when no screenshot does.
    static std::optional<std::pair<double, double>> latestBothShips(const std::filesystem::path& base, int firstShot,
                                                                    int lastShot, const std::string& name)
    {
        for (int frame = lastShot; frame >= firstShot; frame -= kFrameStep) {
            const auto [left, right] = shipsIn(shotIn(base, frame));
            if (left && right) {
                keepShot(base, frame, name);
                return std::pair(*left, *right);
            }
        }
        return std::nullopt;
    }

    TempFolder joinerFolder;
    // From the fly-mission screen into the game.
    std::string road = kIntoAKeywordGame;
};

// Two machines, the web service and the master server on the loopback, each on a port the system picked.
class InternetGameRun : public InternetGamePlayers {
protected:
    // Starts a machine as `machineArguments` says, with the web service of the test.
    pid_t startMachine(const std::filesystem::path& base, const std::string& name, int x, int firstShot, int frames,
                       const std::vector<std::string>& more = {}, int quitAt = 0)
    {
        useWebService(base, service->port());
        return startIn(base, machineArguments(base, name, x, firstShot, frames, more, quitAt));
    }

    // The web service names the master server the games are to use: the master program unless a test puts
    // something in between.
    void SetUp() override
    {
        service = std::make_unique<WebServiceProcess>(
            std::vector<std::string>{"--master-server", "127.0.0.1:" + std::to_string(masterServerPort())});
        ASSERT_NE(service->port(), 0);
    }
    virtual uint16_t masterServerPort() { return master.port(); }

    // The host's and the joiner's ports as the master server matched them (0 when it has not).
    std::pair<uint16_t, uint16_t> matchedPorts()
    {
        std::smatch match;
        const std::string& text = master.readUntil("event=match");
        if (!std::regex_search(text, match, std::regex("event=match host=[0-9.]+:(\\d+) joiner=[0-9.]+:(\\d+)"))) {
            return {0, 0};
        }
        return {uint16_t(std::stoi(match[1])), uint16_t(std::stoi(match[2]))};
    }

    MasterProgram master;
    std::unique_ptr<WebServiceProcess> service;
};
