// Two copies of the program, each in its own user folder, meet through the master server by their friends keyword
// and play together; everything stays on 127.0.0.1 and every port is one the system picked.
#include "GameScript.h"
#include "ProgramFixture.h"
#include "support/MasterProgram.h"
#include "support/WebServiceProcess.h"

namespace {

// From the fly-mission screen: the private internet row, the network wizard (its test against the web service,
// then FINISH, which stores the master server's address the service named), the fly-mission button and the
// row again, the keyword typed into its field and NEXT into the net manager. The wizard's reply has many frames
// to arrive before FINISH is clicked.
const std::string kIntoAKeywordGame =
    "95 move 199 177\n97 click 199 177\n100 move 705 39\n102 click 705 39\n130 click 705 39\n260 click 705 39\n"
    "280 move 400 339\n282 click 400 339\n300 move 199 177\n302 click 199 177\n310 move 705 39\n312 click 705 39\n"
    "330 move 400 289\n332 click 400 289\n340 text picnic\n350 tap 28\n360 move 705 39\n362 click 705 39\n";
constexpr int kFrameStep = 100;

class InternetGameRun : public ProgramTest {
protected:
    // Starts a machine whose player `name` enters the keyword game and then keeps its pointer at `x` (which its
    // ship follows), holds fire and clicks now and then (each click moves the opening story on); a screenshot
    // every hundred frames from `firstShot` is kept in its user folder.
    pid_t startMachine(const std::filesystem::path& base, const std::string& name, int x, int firstShot, int frames)
    {
        useWebService(base, service.port());
        Script script;
        script.raw(roadToFlyMission(name) + kIntoAKeywordGame).key(kInGameFrom, kSpace, true);
        for (int frame = kInGameFrom; frame + 2 < frames; frame += 25) {
            script.click(frame, x, 360);
        }
        std::vector<std::string> shots;
        for (int frame = firstShot; frame <= frames; frame += kFrameStep) {
            shots.insert(shots.end(), {"--screenshot-at", std::to_string(frame), shotIn(base, frame).string()});
        }
        return startIn(base, scriptArguments(script.str(), frames, name, {}, "0.02", shots));
    }

    static std::filesystem::path shotIn(const std::filesystem::path& base, int frame)
    {
        return base / ("shot-" + std::to_string(frame) + ".bmp");
    }

    // Where a machine's screenshot shows the (green) ships: the centres of the paint in the left and right halves,
    // or none where a half has none.
    static std::pair<std::optional<double>, std::optional<double>> shipsIn(const std::filesystem::path& shot)
    {
        const std::string bmp = readFile(shot);
        return {centreOf(bmp, greenPaint, 0, 0.5), centreOf(bmp, greenPaint, 0.5, 1)};
    }

    // The latest of a machine's screenshots (from `lastShot` back) that shows both ships, kept as an artefact under
    // `name`; none when no screenshot does.
    static std::optional<std::pair<double, double>> latestBothShips(const std::filesystem::path& base, int firstShot,
                                                                    int lastShot, const std::string& name)
    {
        for (int frame = lastShot; frame >= firstShot; frame -= kFrameStep) {
            const auto [left, right] = shipsIn(shotIn(base, frame));
            if (left && right) {
                std::filesystem::create_directories(artefacts());
                std::filesystem::copy_file(shotIn(base, frame), screenshot(name, frame),
                                           std::filesystem::copy_options::overwrite_existing);
                return std::pair(*left, *right);
            }
        }
        return std::nullopt;
    }

    MasterProgram master;
    WebServiceProcess service{{"--master-server", "127.0.0.1:" + std::to_string(master.port())}};
    TempFolder joinerFolder;
};

}  // namespace

TEST_F(InternetGameRun, TwoMachinesMeetByKeywordAndSeeTheSameShips)
{
    ASSERT_NE(service.port(), 0);
    // The host runs until the test ends it; it waits at the master server for the joiner, which starts once the
    // host has registered and plays a fixed number of frames.
    constexpr int kHostFrames = 20000;
    constexpr int kJoinerFrames = 1500;
    constexpr int kJoinerFirstShot = 700;
    const pid_t host = startMachine(folder.path, "Ava", 250, kInGameFrom, kHostFrames);
    ASSERT_TRUE(waitForLine(host, folder.path, "ContextNetManager::onStateChange(): State=2")) << log();
    const int joinerStatus = finish(startMachine(joinerFolder.path, "Bea", 550, kJoinerFirstShot, kJoinerFrames));
    EXPECT_TRUE(WIFEXITED(joinerStatus) && WEXITSTATUS(joinerStatus) == 0) << logIn(joinerFolder.path);
    kill(host, SIGKILL);
    finish(host);

    EXPECT_NE(master.readUntil("event=match").find("event=match host="), std::string::npos) << master.log;
    const std::string game = "Starting net manager for gametype 3, bFriendsGame=1, bDoNotMatch=0";
    expectInOrder(log(), {game, "State=2", "> Matched with: 127.0.0.1:", "State=3", "Player 'Bea' joined.",
                          "Player 'Ava' joined.", "State=7"});
    expectInOrder(logIn(joinerFolder.path),
                  {game, "State=2", "> Matched with: 127.0.0.1:", "State=4", "State=7", "> Player 'Ava' joined."});

    int hostShots = kInGameFrom;
    while (std::filesystem::exists(shotIn(folder.path, hostShots + kFrameStep))) {
        hostShots += kFrameStep;
    }
    // Each player keeps a ship on their own side of the screen (the host left, the joiner right); both screens
    // show both ships at the same places, as far as the pointer's motion lets them differ.
    const auto onHost = latestBothShips(folder.path, kInGameFrom, hostShots, "internet-host");
    const auto onJoiner = latestBothShips(joinerFolder.path, kJoinerFirstShot, kJoinerFrames, "internet-joiner");
    ASSERT_TRUE(onHost && onJoiner) << "both screens show both ships";
    constexpr double kShipsApart = 300;
    constexpr double kSamePlace = 20;
    EXPECT_GT(onHost->second - onHost->first, kShipsApart);
    EXPECT_NEAR(onHost->first, onJoiner->first, kSamePlace);
    EXPECT_NEAR(onHost->second, onJoiner->second, kSamePlace);
}
