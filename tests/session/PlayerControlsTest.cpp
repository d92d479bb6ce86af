#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "appdata/GameConfiguration.h"
#include "appdata/Global.h"
#include "base/PlayerControls.h"
#include "base/PlayerInfo.h"
#include "base/PlayerPaint.h"
#include "core/Vyr.h"
#include "media/TouchRecord.h"
#include "media/VyrInput.h"
#include "player/PlayerObject.h"
#include "support/GameFixture.h"
#include "support/TestResources.h"

namespace {

using ControlsTestKey = GameConfiguration::Control;
using ControlsTestOption = GameConfiguration::Option;

}  // namespace

// The controls read from the engine's input service with fixed steps; no session runs.
class PlayerControlsTest : public GameFixture {
protected:
    // The configuration is read from the test's own user folder, once the fixture has set it up.
    void SetUp() override
    {
        GameFixture::SetUp();
        config.emplace();
        config->set(ControlsTestOption::Sensitivity, 2);
    }
    void TearDown() override
    {
        config.reset();
        GameFixture::TearDown();
    }

    void hold(ControlsTestKey control, bool down)
    {
        input().keyState[size_t(config->getKey(0, control))] = down ? 0x80 : 0;
    }
    void step(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            controls.read(input(), *config, {0, 1.0f, false, kStep});
        }
    }
    static VyrInput& input() { return *vyr->pInput; }

    std::optional<GameConfiguration> config;
    PlayerControls controls;
};

TEST_F(PlayerControlsTest, AHeldDirectionNetsHalfTheAccelerationUpToTheTopSpeedAndStopsAtRest)
{
    hold(ControlsTestKey::Right, true);
    step(5);
    // a = 6144 at speed setting 2; friction takes half: 3072 per second squared.
    EXPECT_NEAR(controls.velocity.x, 3072 * 5 * kStep, 0.01);
    step(30);
    EXPECT_FLOAT_EQ(controls.velocity.x, PlayerControls::kDefaultMaxSpeed);
    EXPECT_GT(controls.target.x, 0);
    hold(ControlsTestKey::Right, false);
    step(5);
    EXPECT_NEAR(controls.velocity.x, 512 - 3072 * 5 * kStep, 0.01);
    step(30);
    EXPECT_EQ(controls.velocity.x, 0.0f);
}

TEST_F(PlayerControlsTest, MovingTheMouseAloneLeavesSteeringWithTheKeysAClickTakesIt)
{
    input().setInputMode(VyrInput::MODE_MOUSE);
    hold(ControlsTestKey::Up, true);
    step(3);
    EXPECT_FALSE(controls.mouseSteering);
    hold(ControlsTestKey::Up, false);
    step(30);
    const V3 keyTarget = controls.target;
    input().pointerPos = V3(100, 50, 0);
    step();
    EXPECT_EQ(controls.target, keyTarget);
    auto* click = new TouchRecord;
    click->bPressed = true;
    click->bDown = true;
    input().pointers.addChild(click);
    step();
    EXPECT_TRUE(controls.mouseSteering);
    EXPECT_EQ(controls.target, V3(100 - 400, 50 - 240, 0));
    // While the button stays down the pointer keeps steering, keys or not.
    click->bPressed = false;
    hold(ControlsTestKey::Left, true);
    step(3);
    EXPECT_TRUE(controls.mouseSteering);
    EXPECT_EQ(controls.target, V3(100 - 400, 50 - 240, 0));
    hold(ControlsTestKey::Left, false);
    input().pointers.deleteChildren();
    step(30);
    // An arrow key with the mouse held still takes steering back.
    hold(ControlsTestKey::Left, true);
    step(2);
    EXPECT_FALSE(controls.mouseSteering);
}

TEST_F(PlayerControlsTest, ThePointerSteersTheShipToItsPlaceMeasuredFromTheScreenCentre)
{
    // The pointer counts pixels of the 800 x 480 screen from its bottom-left corner, y up; the camera looks at
    // the world's origin, here with two world units per pixel.
    input().setInputMode(VyrInput::MODE_MOUSE);
    const struct {
        V3 pointer;
        V3 target;
    } cases[] = {
        {V3(400, 240, 0), V3(0, 0, 0)},
        {V3(800, 480, 0), V3(800, 480, 0)},
        {V3(0, 0, 0), V3(-800, -480, 0)},
        {V3(600, 120, 0), V3(400, -240, 0)},
    };
    for (const auto& c : cases) {
        input().pointerPos = c.pointer;
        controls.read(input(), *config, {0, 2.0f, false, kStep});
        EXPECT_EQ(controls.target, c.target) << c.pointer.x << ", " << c.pointer.y;
        // What the other players receive counts from the screen's centre.
        EXPECT_EQ(controls.pointer, c.pointer - V3(400, 240, 0)) << c.pointer.x << ", " << c.pointer.y;
    }
}

TEST_F(PlayerControlsTest, WhileAnOverlayOrTheChatHasTheInputOnlyThePointerIsRead)
{
    input().setInputMode(VyrInput::MODE_MOUSE);
    input().pointerPos = V3(600, 120, 0);
    hold(ControlsTestKey::Right, true);
    hold(ControlsTestKey::Fire, true);
    input().keyState[20] = 0x80;
    controls.read(input(), *config, {0, 1.0f, true, kStep});
    EXPECT_EQ(controls.pointer, V3(200, -120, 0));
    EXPECT_EQ(controls.velocity, V3());
    EXPECT_EQ(controls.target, V3());
    EXPECT_EQ(controls.pending[0], 0);
    EXPECT_EQ(controls.pendingKey, 0);
}

TEST_F(PlayerControlsTest, TouchContactsTakeTheRoleOfTheButtonTheyLandOnAndTheFirstFreeOneSteers)
{
    // On the 800 x 480 screen (contacts count from its bottom-left corner): pause and missile buttons at the top
    // left, the fire button at the bottom left, in units from the centre.
    PlayerControls::touchButtons = {V3(-300, 210, 0), V3(-370, 210, 0), V3(-370, -210, 0)};
    const V3 pause(100, 450, 0);
    const V3 missile(30, 450, 0);
    const V3 fireButton(30, 30, 0);
    const V3 free(600, 200, 0);
    const V3 elsewhere(500, 100, 0);
    struct Touches {
        int32_t firingMethod;
        std::vector<V3> contacts;
        std::vector<int32_t> roles;
        int32_t fire;
        int32_t missile;
        int32_t key;
    };
    using P = PlayerControls;
    const Touches table[] = {
        // Automatic fire: the first free contact steers and fires.
        {0, {free}, {P::TOUCH_STEER}, 1, 0, 0},
        {0, {missile, pause}, {P::TOUCH_MISSILE, P::TOUCH_MENU}, 0, 1, 1},
        // A fire button on the left: it fires; the steering contact does not.
        {1, {fireButton, free}, {P::TOUCH_FIRE, P::TOUCH_STEER}, 1, 0, 0},
        // Without a fire button its place is free to steer.
        {0, {fireButton}, {P::TOUCH_STEER}, 1, 0, 0},
        // Beside the steering finger a second finger fires, and a third one too.
        {3, {free, elsewhere, elsewhere}, {P::TOUCH_STEER, P::TOUCH_FIRE, P::TOUCH_FIRE}, 1, 0, 0},
        {2, {free, elsewhere}, {P::TOUCH_STEER, P::TOUCH_UNASSIGNED}, 0, 0, 0},
    };
    input().setInputMode(VyrInput::MODE_TOUCH);
    for (const Touches& t : table) {
        SCOPED_TRACE(&t - table);
        config->set(ControlsTestOption::FiringMethod, t.firingMethod);
        std::vector<TouchRecord*> records;
        for (const V3& at : t.contacts) {
            auto* contact = new TouchRecord;
            contact->logicalPos = at;
            contact->bDown = true;
            input().pointers.addChild(contact);
            records.push_back(contact);
        }
        controls = PlayerControls();
        step();
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i]->usage, t.roles[i]) << i;
        }
        EXPECT_EQ(controls.pending[0], t.fire);
        // On a touch screen the satellites fire with the main weapon.
        EXPECT_EQ(controls.pending[1], t.fire);
        EXPECT_EQ(controls.pending[2], t.missile);
        EXPECT_EQ(controls.pendingKey, t.key);
        input().pointers.deleteChildren();
    }
}

TEST_F(PlayerControlsTest, ASteeringFingerLeadsTheShipFiftyPixelsAboveItOrDragsIt)
{
    input().setInputMode(VyrInput::MODE_TOUCH);
    config->set(ControlsTestOption::ControlMethod, 0);
    // Before a finger touches the screen the pointer stands at its centre: the ship waits 50 pixels above it.
    step(5);
    EXPECT_EQ(controls.target, V3(0, 50, 0));
    auto* finger = new TouchRecord;
    finger->logicalPos = V3(400 + 200, 240, 0);
    finger->bDown = true;
    finger->bPressed = true;
    input().pointers.addChild(finger);
    // Following the finger: the target trails it at 1024 pixels a second, then sits 50 pixels above it.
    step();
    EXPECT_EQ(controls.pointer, V3(200, 0, 0));
    EXPECT_NEAR(controls.target.x, 1024 * kStep, 1e-3);
    EXPECT_NEAR(controls.target.y, 50, 1e-3);
    step(20);
    EXPECT_EQ(controls.target, V3(200, 50, 0));
    // Dragging: the target copies the finger's movement, scaled by the drag sensitivity.
    config->set(ControlsTestOption::ControlMethod, 1);
    config->set(ControlsTestOption::TouchSensitivity, 2);
    finger->logicalDelta = V3(10, -5, 0);
    step();
    EXPECT_EQ(controls.target, V3(220, 40, 0));
    input().pointers.deleteChildren();
}

// On a touch screen only a steering finger moves the pointer: a touch on a button leaves it where the mouse last put
// it, and the ship waits 50 pixels above that point.
TEST_F(PlayerControlsTest, OnATouchScreenATouchOnAButtonLeavesThePointerWhereItWas)
{
    PlayerControls::touchButtons = {V3(-300, 210, 0), V3(-370, 210, 0), V3(-370, -210, 0)};
    input().setInputMode(VyrInput::MODE_MOUSE);
    input().pointerPos = V3(400 + 100, 240 + 60, 0);
    step();
    EXPECT_EQ(controls.pointer, V3(100, 60, 0));
    input().setInputMode(VyrInput::MODE_TOUCH);
    config->set(ControlsTestOption::ControlMethod, 0);
    auto* missile = new TouchRecord;
    missile->logicalPos = V3(30, 450, 0);
    missile->bDown = true;
    input().pointers.addChild(missile);
    step(30);
    EXPECT_EQ(missile->usage, PlayerControls::TOUCH_MISSILE);
    EXPECT_EQ(controls.pointer, V3(100, 60, 0));
    EXPECT_EQ(controls.target, V3(100, 110, 0));
    input().pointers.deleteChildren();
}

TEST_F(PlayerControlsTest, AFollowedFingerThatLiftsLeavesTheShipTrailingOnToItsLastPoint)
{
    input().setInputMode(VyrInput::MODE_TOUCH);
    config->set(ControlsTestOption::ControlMethod, 0);
    step(5);
    auto* finger = new TouchRecord;
    finger->logicalPos = V3(400 - 300, 240 + 100, 0);
    finger->bDown = true;
    finger->bPressed = true;
    input().pointers.addChild(finger);
    step();
    input().pointers.deleteChildren();
    step();
    EXPECT_NE(controls.target, V3(-300, 150, 0)) << "still on its way";
    step(30);
    EXPECT_EQ(controls.target, V3(-300, 150, 0));
}

TEST_F(PlayerControlsTest, EventsGatherUntilSentAndTheFirstNewKeyWins)
{
    const int32_t fire = config->getKey(0, ControlsTestKey::Fire);
    hold(ControlsTestKey::Fire, true);
    step();
    // Released before the message goes: still sent as pressed; a later new key does not replace the first.
    hold(ControlsTestKey::Fire, false);
    input().prevKeyState[size_t(fire)] = 0x80;
    input().keyState[20] = 0x80;
    step();
    EXPECT_EQ(controls.pending[0], 1);
    EXPECT_EQ(controls.pendingKey, fire);
    controls.onSent(0.0);
    EXPECT_EQ(controls.pending[0], 0);
    EXPECT_EQ(controls.pendingKey, 0);
    EXPECT_EQ(controls.inputHistory.size(), 1u);
}

TEST_F(PlayerControlsTest, TheDelayedTargetFollowsTheSentTargetsOnePingBehind)
{
    struct Case {
        double now;
        double ping;
        V3 expected;
    };
    const Case cases[] = {
        {1.5, 0.25, V3(15, 0, 0)},  // between the last entry and the current target
        {1.5, 0.75, V3(7.5f, 0, 0)},  // between the two entries
        {1.5, 2.0, V3(0, 0, 0)},    // nothing older than the view time: the oldest entry
    };
    for (const Case& c : cases) {
        PlayerControls view;
        view.target = V3(0, 0, 0);
        view.onSent(0.0);
        view.target = V3(10, 0, 0);
        view.onSent(1.0);
        view.target = V3(20, 0, 0);
        view.updateDelayedTarget(c.now, c.ping, kStep);
        EXPECT_EQ(view.delayedTarget, c.expected) << c.ping;
        EXPECT_EQ(view.delayedMove, c.expected);
    }
    // Entries older than the view time by more than a second go; with none left the view stays.
    PlayerControls stale;
    stale.target = V3(10, 0, 0);
    stale.onSent(0.0);
    stale.updateDelayedTarget(0.0, 0.0, kStep);
    stale.updateDelayedTarget(5.0, 0.0, kStep);
    EXPECT_TRUE(stale.inputHistory.empty());
    EXPECT_EQ(stale.delayedTarget, V3(10, 0, 0));
}

namespace {

}  // namespace

// The whole road: the client reads the keyboard and sends its player's controls; the server keeps them.
class PlayerControlsSession : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        global = new TestGlobal;
        PlayerControls::bSendsInput = true;
        // A rare paint: its exhaust colour becomes the player's colour.
        global->profileManager.getCurrentProfile().unlockableSwitch[unlockables::kBlackShip] = 1;
        startGame(1);
    }
    void TearDown() override
    {
        clients.clear();
        server.reset();
        delete global;
        global = nullptr;
        GameFixture::TearDown();
    }
    void hold(ControlsTestKey control, bool down)
    {
        vyr->pInput->keyState[size_t(global->gameConfiguration.getKey(0, control))] = down ? 0x80 : 0;
    }
};

TEST_F(PlayerControlsSession, TheServerHoldsWhatTheClientReadsWithTheTargetInThePlayfield)
{
    hold(ControlsTestKey::Fire, true);
    hold(ControlsTestKey::Right, true);
    frames(120);
    const PlayerInfo& record = *playerOf(0);
    EXPECT_EQ(record.buttons[PlayerInfo::BUTTON_FIRE].held, 1);
    EXPECT_NEAR(record.inputTarget.x, serverController().playRect.right, 16.0f);
    hold(ControlsTestKey::Fire, false);
    frames(3);
    EXPECT_EQ(record.buttons[PlayerInfo::BUTTON_FIRE].held, 0);
    EXPECT_FALSE(playerOf(0, &client())->controls.inputHistory.empty());
    // The client asked once for its ship's paint; every peer holds it, the player's colour with it.
    EXPECT_EQ(record.colour, 0xFF800000u);
    EXPECT_EQ(playerOf(0, &client())->colour, record.colour);
}

TEST_F(PlayerControlsSession, TwoPlayersAtOneKeyboardSteerAndFireWithTheirOwnKeys)
{
    addPlayer();
    client(1).bSecondaryLocalClient = true;
    // Player 1 flies with the arrows and Space, player 2 with W/A/S/D and Left Shift.
    struct KeyboardCase {
        int32_t right;
        int32_t up;
        int32_t fire;
        size_t flier;
    };
    const KeyboardCase cases[] = {{205, 200, 57, 0}, {32, 17, 42, 1}};
    for (const KeyboardCase& c : cases) {
        const size_t other = 1 - c.flier;
        const V3 otherStart = playerOf(other)->inputTarget;
        for (int32_t key : {c.right, c.up, c.fire}) {
            vyr->pInput->keyState[size_t(key)] = 0x80;
        }
        frames(120);
        const PlayerInfo& flier = *playerOf(c.flier);
        EXPECT_EQ(flier.buttons[PlayerInfo::BUTTON_FIRE].held, 1) << c.flier;
        // Up at the top edge and right beside the score panel that stands in the corner when the second player's
        // HUD does.
        const WorldRect& play = serverController().playRect;
        EXPECT_NEAR(flier.inputTarget.y, play.top, 16.0f) << c.flier;
        EXPECT_GT(flier.inputTarget.x, play.right / 2) << c.flier;
        EXPECT_EQ(serverController().keptInPlay(flier.inputTarget), flier.inputTarget) << c.flier;
        EXPECT_EQ(playerOf(other)->buttons[PlayerInfo::BUTTON_FIRE].held, 0) << other;
        EXPECT_EQ(playerOf(other)->inputTarget.x, otherStart.x) << other;
        for (int32_t key : {c.right, c.up, c.fire}) {
            vyr->pInput->keyState[size_t(key)] = 0;
        }
        frames(3);
    }
}

TEST_F(PlayerControlsSession, EveryPeerShowsEachShipInItsOwnPlayersPaint)
{
    // Player 0 joined with the black rare paint; player 1 joins later with a paint of its own.
    ASSERT_TRUE(runUntil([&] { return playerOf(0)->colour != 0; }, 60));
    ProfileData& profile = global->profileManager.getCurrentProfile();
    profile.unlockableSwitch[unlockables::kBlackShip] = 0;
    profile.customization = SpaceshipCustomizationData{};
    profile.customization.fuselageColor = 0xFFC02040;
    profile.customization.exhaustColor1 = 0xFF2040C0;
    addPlayer();
    frames(10);
    const PlayerPaint paints[] = {PlayerPaint::black(), PlayerPaint::fromProfile(profile.customization)};
    // The seven layers, the two exhaust flames, the patterns and the exhaust's puffs.
    using Look = std::tuple<std::array<uint32_t, SpaceshipVisual::kColours>, std::array<int32_t, 3>, uint32_t>;
    const auto lookOf = [](const SpaceshipVisual& visual) {
        Look look{{}, visual.patterns, visual.exhaust.particles.front().color & 0xFFFFFFu};
        for (size_t layer = 0; layer < SpaceshipVisual::kLayers; ++layer) {
            std::get<0>(look)[layer] = visual.layers[layer].color;
        }
        std::get<0>(look)[7] = visual.exhaust.flameA.color;
        std::get<0>(look)[8] = visual.exhaust.flameB.color;
        return look;
    };
    for (size_t player = 0; player < 2; ++player) {
        SpaceshipVisual painted;
        painted.setPaint(paints[player]);
        for (NetRole* peer : peers()) {
            EXPECT_EQ(lookOf(PlayerObject::shipOf(playerOf(player, peer))->visual), lookOf(painted))
                << "player " << player << (peer->isServer() ? " on the server" : " on a client");
            EXPECT_EQ(playerOf(player, peer)->colour, paints[player].words[8]);
        }
    }
}

TEST_F(PlayerControlsSession, APaintWhoseExhaustColourIsZeroIsAskedForOnce)
{
    ProfileData& profile = global->profileManager.getCurrentProfile();
    profile.unlockableSwitch[unlockables::kBlackShip] = 0;
    profile.customization = SpaceshipCustomizationData{};
    profile.customization.exhaustColor1 = 0;
    addPlayer();
    frames(10);
    const SpaceshipVisual& shown = PlayerObject::shipOf(playerOf(1))->visual;
    ASSERT_TRUE(playerOf(1, &client(1))->painted);
    EXPECT_EQ(playerOf(1)->colour, 0u);
    const uint32_t fuselage = shown.layers[SpaceshipVisual::LAYER_FUSELAGE].color;
    // Had the client kept asking, the server would follow the profile's new paint.
    profile.customization.fuselageColor = 0xFF0000FF;
    frames(10);
    EXPECT_EQ(shown.layers[SpaceshipVisual::LAYER_FUSELAGE].color, fuselage);
}

TEST_F(PlayerControlsTest, InMouseModeTheCursorIsEveryLocalPlayersPointerEvenWhileAnOverlayTakesTheKeys)
{
    input().setInputMode(VyrInput::MODE_MOUSE);
    input().pointerPos = V3(120, 70, 0);
    for (const int32_t player : {0, 1}) {
        for (const bool inputTaken : {false, true}) {
            PlayerControls playerControls;
            playerControls.read(input(), *config, {player, 1.0f, inputTaken, kStep});
            EXPECT_EQ(playerControls.pointer, V3(-280, -170, 0)) << player << " " << inputTaken;
        }
    }
}

class LocalPlayerRecords : public GameFixture {};

// The machine's second player steers by keys and joystick: its client's records start without pointer steering.
TEST_F(LocalPlayerRecords, OnlyTheSecondLocalClientsRecordsStartWithoutPointerSteering)
{
    startGame(2);
    client(1).bSecondaryLocalClient = true;
    onServer([] { EXPECT_TRUE(PlayerInfo().controls.mouseSteering); });
    onClient([] { EXPECT_TRUE(PlayerInfo().controls.mouseSteering); }, 0);
    onClient([] { EXPECT_FALSE(PlayerInfo().controls.mouseSteering); }, 1);
}
