/*
 * Tests contexts, the screen stack and the blender camera with frame lengths chosen by the test. A
 * context takes its step from the frame timer, not from the arguments of doTick(), so
 * setFrameDuration() has to come before each tick that depends on time. The stack tests go through
 * frame(), which ticks the manager and then runs the focus pass; pushing or finishing a screen
 * shows its effect there. Screens write their activations and removals into a shared journal,
 * whose order those tests compare.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ScreenTestSupport.h"
#include "scene/BlenderCamera.h"
#include "scene/ContextBlender.h"
#include "scene/ObjectMover.h"
#include "scene/ScreenFade.h"
#include "media/Camera.h"
#include "media/Renderable.h"
#include "media/Skin.h"
#include "platform/input/KeyCodes.h"

namespace {

using ContextClock = ScreenFixture;

void expectNear(const V3& actual, const V3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.z, expected.z, 1e-3);
}

TEST_F(ContextClock, DurationEndsTheContextAtItsSpeed)
{
    for (double speed : {1.0, 0.5}) {
        Context c;
        c.duration = 2;
        c.speed = speed;
        int ticks = 0;
        // The bound of 100 ends the loop even if the context does not finish.
        while (!c.finished && ticks < 100) {
            setFrameDuration(0.25);
            c.doTick(0, 0);
            ++ticks;
        }
        // The first tick at which the time exceeds 2 s: 2.25 s of frames, or 4.25 s at half speed.
        EXPECT_EQ(ticks, speed == 1.0 ? 9 : 17);
        // Nine steps of 0.25 make 2.25, and 17 steps of 0.125 make 2.125. These sums are exact in
        // binary, so the tick before the last lands on exactly 2, which does not yet end the
        // context.
        EXPECT_DOUBLE_EQ(c.time, 2.25 - (speed == 1.0 ? 0 : 0.125));
    }
}

TEST_F(ContextClock, StallsAreCutAndDebugKeysScaleTime)
{
    Context c;
    c.speed = 0.5;
    // At half speed a three-second frame would advance the context by 1.5 s; it is held to 0.25 s.
    setFrameDuration(3);
    c.doTick(0, 0);
    EXPECT_DOUBLE_EQ(c.dt, 0.25);

    c.speed = 1;
    // F11 makes the step five times as long (0.0625 to 0.3125) and F10 a tenth of it (0.00625).
    // With both down F11 wins; the two factors together would give 0.03125.
    const std::pair<std::vector<int>, double> cases[] = {
        {{}, 0.0625}, {{KeyCode::F11}, 0.3125}, {{KeyCode::F10}, 0.00625}, {{KeyCode::F10, KeyCode::F11}, 0.3125}};
    for (bool locked : {true, false}) {
        // While debug is locked the same keys must leave the step at 0.0625.
        vyr->bDebugLocked = locked;
        for (const auto& [keys, step] : cases) {
            for (int code : keys) {
                vyr->pInput->setScriptedCode(code, true);
            }
            vyr->pInput->poll();
            setFrameDuration(0.0625);
            c.doTick(0, 0);
            EXPECT_NEAR(c.dt, locked ? 0.0625 : step, 1e-12);
            for (int code : keys) {
                vyr->pInput->setScriptedCode(code, false);
            }
        }
    }
}

TEST_F(ContextClock, PointerMapsOneToOneAtTheDefaultCamera)
{
    Context a;
    Context b;
    // Position and target move together, so the camera slides sideways without turning.
    b.camera->position.x += 50;
    b.camera->target.x += 50;
    vyr->pInput->setMousePosition(100, 50, 0);
    setFrameDuration(0.0625);
    a.doTick(0, 0);
    // The context's origin is the middle of the view: 100 - 400 = -300 and 50 - 240 = -190. The
    // second camera stands 50 further right, so the same pointer reads -250 there.
    expectNear(a.mousePosition, V3(-300, -190, 0));
    b.doTick(0, 0);
    expectNear(b.mousePosition, V3(-250, -190, 0));
    // The point is given in the coordinates of a and comes back in those of b, 50 further right.
    expectNear(b.mapPoint(&a, V3(10, 20, 0)), V3(60, 20, 0));
}

// A 100 x 50 skin, centred, that records the debug bits its object draws it with.
class DebugBitsSkin : public Skin {
public:
    DebugBitsSkin()
    {
        width = 100;
        height = 50;
        center = V3();
    }
    void draw(Renderable*) override { drawnBits = vyr->debugLevel; }
    // Stays -1 until the first draw, which lets a test tell a culled piece from one drawn with no
    // debug bits.
    int32_t drawnBits = -1;
};

TEST_F(ContextClock, APlainRenderableIsPickedOverItsSkinAndShowsHoverAndFocusWhileDebugIsUnlocked)
{
    Context screen;
    auto* skin = new DebugBitsSkin();
    auto* target = new Renderable();
    target->bOwnsSkin = true;
    target->bHasInvXform = true;
    target->setSkin(skin);
    screen.addChild(target);
    vyr->pInput->setMousePosition(100, 50, 0);
    setFrameDuration(0.0625);
    // The tick works out mousePosition, from which the cases below place the target.
    screen.doTick(0, 0);
    const V3 pointer = screen.mousePosition;

    // Where the pointer lies on the skin (from its centre), and what takes the object out of picking.
    struct Case {
        V3 offset;
        bool skipVisibility;
        bool inverse;
        bool picked;
    };
    // The lower and left edges count as inside, the upper and right ones do not: -50,-25 is
    // picked, while x = 50 or y = 25 is not. The last two cases sit at the centre and fail only
    // because of their flags.
    const Case cases[] = {{V3(), false, true, true},           {V3(-50, -25, 0), false, true, true},
                          {V3(49, 24, 0), false, true, true},  {V3(50, 0, 0), false, true, false},
                          {V3(0, 25, 0), false, true, false},  {V3(), true, true, false},
                          {V3(), false, false, false}};
    for (const Case& c : cases) {
        target->bSkipVisibility = c.skipVisibility;
        target->bHasInvXform = c.inverse;
        // Shifting the target by the negative offset puts the pointer at that offset from its
        // centre, while the pointer itself stays still.
        target->setPosition(pointer - c.offset);
        int32_t skip = 0;
        EXPECT_EQ(target->isMouseInside(), c.picked) << c.offset.x << ", " << c.offset.y;
        EXPECT_EQ(screen.pick(skip), c.picked ? target : nullptr);
    }
    // An object outside every context is never under the pointer.
    Renderable loose;
    // It has the same skin, flag and position that get the target picked, and lacks only a context
    // above it.
    loose.bHasInvXform = true;
    loose.setSkin(skin);
    loose.setPosition(pointer);
    EXPECT_FALSE(loose.isMouseInside());
    // The skin belongs to target, which is deleted below while loose is still in scope, so loose
    // lets go of it first.
    loose.setSkin(nullptr);

    // The focus manager finds it; its own draw carries the hover bits, then the focus bit, only while unlocked.
    target->bSkipVisibility = false;
    target->bHasInvXform = true;
    target->setPosition(pointer);
    FocusManager& focus = *vyr->pFocusManager;
    focus.update(&screen);
    ASSERT_EQ(focus.hovered.get(), target);
    vyr->debugLevel = 0x1;
    target->render();
    EXPECT_EQ(skin->drawnBits, 0x1);
    vyr->bDebugLocked = false;
    target->render();
    // Hovering adds 0x10 and 0x40 to the level already set, and the focus adds 0x8 below.
    EXPECT_EQ(skin->drawnBits, 0x1 | 0x10 | 0x40);
    focus.setFocus(target);
    target->render();
    EXPECT_EQ(skin->drawnBits, 0x1 | 0x10 | 0x40 | 0x8);
    // The extra bits last only as long as the object's own draw; the engine-wide level is
    // unchanged afterwards.
    EXPECT_EQ(vyr->debugLevel, 0x1);
    focus.setFocus(nullptr);
    screen.deleteChildren();
}

// A context drawn inside another with its own camera scrolled far aside (a strip that slides) leaves the outer
// context's later pieces culled against the outer camera, where they stand in view.
TEST_F(ContextClock, PiecesDrawnAfterAScrolledInnerContextStayInView)
{
    Context screen;
    auto* strip = new Context();
    strip->camera->position.x += 5000;
    strip->camera->target.x += 5000;
    // The strip has to be added before the piece, so that its camera has already been used when
    // the piece's turn comes. Seen from that camera, the piece at the origin would be 5000 units
    // out of view.
    screen.addChild(strip);
    auto* skin = new DebugBitsSkin();
    auto* piece = new Renderable();
    piece->bOwnsSkin = true;
    piece->setSkin(skin);
    screen.addChild(piece);
    screen.doRender();
    EXPECT_TRUE(piece->bVisible);
    EXPECT_NE(skin->drawnBits, -1) << "the piece was culled against the inner context's camera";
}

// A piece that culls itself while it ticks, as the server's bullets do to leave the view.
class CullingPiece : public Renderable {
public:
    void tick(double, double) override
    {
        updateVisibility();
        // Keeps the result as it was during the tick, whatever later changes bVisible.
        seenVisible = bVisible;
    }
    bool seenVisible = false;
};

// The contents of a context with its own camera (the game's zoomed world) are culled against that camera while
// they tick, also after an inner context with a camera of its own (a level's layer) has ticked before them.
TEST_F(ContextClock, PiecesTickingCullAgainstTheirContextsCamera)
{
    Context world;
    world.camera->position.x += 5000;
    world.camera->target.x += 5000;
    // The inner context comes before the piece and has its camera at the default place, from which
    // the piece at x = 5000 would be culled.
    world.addChild(new Context());
    auto* piece = new CullingPiece();
    piece->bOwnsSkin = true;
    piece->setSkin(new DebugBitsSkin());
    piece->position = V3(5000, 0, 0);
    // Writing position directly, without setPosition(), leaves it to the caller to report the
    // change.
    piece->onXformChanged();
    world.addChild(piece);
    // Created after the world's cameras, so that it is the active one when the tick starts; the
    // tick must hand that role back to it.
    Camera screen;
    world.doTick(0, 0);
    EXPECT_TRUE(piece->seenVisible);
    EXPECT_EQ(Camera::active, &screen) << "the screen's camera stands active again";
    // The static pointer would otherwise outlive the local camera it points to.
    Camera::active = nullptr;
}

using ScreenStack = ScreenFixture;

TEST_F(ScreenStack, OnlyTheTopIsActivatedTickedAndPicked)
{
    JournalScreen* a = makeScreen("A");
    JournalScreen* b = makeScreen("B");
    manager->push(a);
    manager->push(b);
    frame();
    // A was covered before any frame ran, so it was never activated and has no entry: activation
    // happens in the frame, not in push().
    EXPECT_EQ(journal, (std::vector<std::string>{"B first"}));
    EXPECT_EQ(a->ticks, 0);
    EXPECT_EQ(b->ticks, 1);
    EXPECT_EQ(manager->topScreen, b);

    JournalScreen* c = makeScreen("C");
    manager->push(c);
    frame();
    c->finished = true;
    // The finished screen is taken off before the stack ticks its top, so C keeps the one tick it
    // had, and B is activated again in the same frame.
    frame();
    EXPECT_EQ(c->ticks, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"B first", "B covered", "C first", "C removed", "B again"}));
    EXPECT_EQ(manager->activeScreen, b);
}

TEST_F(ScreenStack, TwoFinishedScreensPopTogetherAndTheEmptyStackQuits)
{
    JournalScreen* a = makeScreen("A");
    JournalScreen* b = makeScreen("B");
    JournalScreen* c = makeScreen("C");
    for (JournalScreen* s : {a, b, c}) {
        manager->push(s);
    }
    frame();
    b->finished = true;
    c->finished = true;
    frame();
    // B was never on top during a frame, yet it is told of its removal. A screen's
    // onDeactivate(true) can therefore run without an onActivate() before it.
    EXPECT_EQ(journal, (std::vector<std::string>{"C first", "C removed", "B removed", "A first"}));
    EXPECT_EQ(b->getParent(), nullptr);

    // A pushed screen has its finished flag cleared.
    manager->push(b);
    EXPECT_FALSE(b->finished);
    frame();
    a->finished = true;
    b->finished = true;
    // Marking the screens finished does not quit by itself. The next frame pops both, finds the
    // stack empty and sets the flag.
    EXPECT_FALSE(manager->bQuit);
    frame();
    EXPECT_TRUE(manager->bQuit);
    EXPECT_EQ(manager->firstChild, nullptr);
}

// A screen the stack owns that writes its end into the journal.
class OwnedJournalScreen : public JournalScreen {
public:
    OwnedJournalScreen(std::string screenName, std::vector<std::string>& j) : JournalScreen(std::move(screenName), j)
    {
        // Makes the stack the owner, which is why these screens are created with new and not with
        // makeScreen(), whose list would delete them a second time.
        deleteWhenFinished = true;
    }
    ~OwnedJournalScreen() override { journal.push_back(name + " deleted"); }
};

// A shutdown deactivates no screen, the active one included: a screen applies what it applies on leaving only when
// it is left.
TEST_F(ScreenStack, DestroyingTheStackDeactivatesNoScreenAndDeletesThoseItOwns)
{
    JournalScreen* kept = makeScreen("A");
    manager->push(kept);
    manager->push(new OwnedJournalScreen("B", journal));
    manager->push(new OwnedJournalScreen("C", journal));
    frame();
    journal.clear();
    delete manager;
    // The fixture's deleteBeforeGraphics() deletes manager as well, which does nothing on a null
    // pointer.
    manager = nullptr;
    // Owned screens go from the top down and without a "removed" entry; A is only detached.
    EXPECT_EQ(journal, (std::vector<std::string>{"C deleted", "B deleted"}));
    EXPECT_EQ(kept->getParent(), nullptr);
}

TEST_F(ScreenStack, EscapeCancelsOnlyCancelableScreens)
{
    JournalScreen* a = makeScreen("A");
    a->cancelable = false;
    manager->push(a);
    frame();
    vyr->pInput->setScriptedCode(KeyCode::Escape, true);
    frame();
    EXPECT_FALSE(a->finished);
    // The key goes up for a frame, so that the second Escape is a new press.
    vyr->pInput->setScriptedCode(KeyCode::Escape, false);
    frame();
    a->cancelable = true;
    vyr->pInput->setScriptedCode(KeyCode::Escape, true);
    frame();
    EXPECT_TRUE(a->finished);
}

// The stand-in question screen of the stack tests: once told its reply it writes it into the answer cell
// it was given and finishes, in its own tick as a real question screen does.
class QuestionScreen : public Context {
public:
    explicit QuestionScreen(int32_t* cell) : answer(cell) { deleteWhenFinished = true; }
    void tickContents(double, double) override
    {
        if (reply >= 0) {
            *answer = reply;
            finished = true;
        }
    }
    int32_t* answer;
    // -1 means no reply yet; the test sets 0 for yes or 1 for no.
    int32_t reply = -1;
};

Context* makeQuestion(int32_t* answer)
{
    *answer = -1;
    return new QuestionScreen(answer);
}

TEST_F(ScreenStack, CancelWithConfirmation)
{
    const auto installed = ContextManager::makeCancelConfirmation;
    // The hook is static and shared with other tests, so the installed one is put back at the end.
    ContextManager::makeCancelConfirmation = &makeQuestion;
    for (bool yes : {true, false}) {
        JournalScreen* a = makeScreen("A");
        a->confirmOnCancel = true;
        manager->push(a);
        frame();
        vyr->pInput->setScriptedCode(KeyCode::Escape, true);
        frame();
        vyr->pInput->setScriptedCode(KeyCode::Escape, false);
        EXPECT_FALSE(a->finished);
        // The question is already the last child, but it becomes topScreen only in the next frame.
        auto* question = dynamic_cast<QuestionScreen*>(manager->lastChild);
        ASSERT_TRUE(question);
        EXPECT_EQ(question->answer, &manager->confirmAnswer);
        EXPECT_EQ(manager->confirmAnswer, -1);
        frame();
        EXPECT_EQ(manager->topScreen, question);
        question->reply = yes ? 0 : 1;
        // The question writes its reply in its own tick, and the manager acts on it within the
        // same frame: a yes finishes A and resets the cell to -1, a no leaves 1 in the cell.
        frame();
        EXPECT_EQ(a->finished, yes);
        EXPECT_EQ(manager->confirmAnswer, yes ? -1 : 1);
        frame();  // the question deletes itself as it is popped
        // After a yes A leaves together with the question and the stack is empty; after a no A is
        // on top again and has to be finished by hand.
        EXPECT_EQ(manager->lastChild == nullptr, yes);
        if (!yes) {
            EXPECT_EQ(manager->topScreen, a);
            a->finished = true;
            frame();
        }
        // The emptied stack has set bQuit, and a no has left 1 in the cell; the next round needs
        // both as they were at first.
        manager->bQuit = false;
        manager->confirmAnswer = -1;
    }

    // Without a question screen the cancel needs no answer.
    ContextManager::makeCancelConfirmation = nullptr;
    JournalScreen* b = makeScreen("B");
    b->confirmOnCancel = true;
    manager->push(b);
    frame();
    vyr->pInput->setScriptedCode(KeyCode::Escape, true);
    frame();
    vyr->pInput->setScriptedCode(KeyCode::Escape, false);
    EXPECT_TRUE(b->finished);
    ContextManager::makeCancelConfirmation = installed;
}

TEST_F(ScreenStack, SkippableScreensEndOnFireControlsOrAPointerPress)
{
    const int codes[] = {KeyCode::Space, KeyCode::LeftShift, 272, 320, 0};  // 0: a click
    for (int code : codes) {
        JournalScreen* splash = makeScreen("splash");
        splash->skippable = true;
        manager->push(splash);
        frame();
        // Idle frames must not end the splash, so that the input below is known to be the cause.
        frame();
        EXPECT_FALSE(splash->finished);
        if (code != 0) {
            vyr->pInput->setScriptedCode(code, true);
        } else {
            vyr->pInput->onMouseButton(10, 10, 0, true);
            vyr->pInput->onMouseButton(10, 10, 0, false);
        }
        frame();
        EXPECT_TRUE(splash->finished) << code;
        vyr->pInput->setScriptedCode(code, false);
        // The finished splash is popped here, so the next round starts on an empty stack.
        frame();
        frame();
    }
}

TEST_F(ScreenStack, ANewTopFadesIn)
{
    manager->push(makeScreen("A"));
    manager->screenFade->fadeLevel = 1;
    manager->screenFade->fadeTarget = 1;
    frame(0.125);
    EXPECT_EQ(manager->screenFade->fadeTarget, 0);
    // The level falls by 3 a second: 0.125 s takes 0.375 off 1. The next 0.25 s would take 0.75,
    // more than the 0.625 left, and the level stops at 0.
    EXPECT_FLOAT_EQ(manager->screenFade->fadeLevel, 0.625f);
    frame(0.25);
    EXPECT_FLOAT_EQ(manager->screenFade->fadeLevel, 0);
}

using Blender = ScreenFixture;

TEST_F(Blender, MoversCarryTheCameraAndAnArrivedMoverDropsTheOneBefore)
{
    ContextBlender context;
    BlenderCamera& camera = *context.getBlenderCamera();
    const float z = camera.position.z;
    auto* first = new ObjectMover(100, 0, z);
    first->duration = 0.5;
    auto* second = new ObjectMover(100, 100, z);
    second->duration = 0.5;
    // The delay equals the first mover's duration, so the second sets off where the first arrives.
    second->delay = 0.5;
    camera.addChild(first);
    camera.addChild(second);

    // Four steps make 0.5 s: the first mover is there and the second has not moved the camera yet,
    // so both are still children. Five more reach 1.125 s, past the second's arrival at 1.0 s, and
    // only the second remains.
    for (int i = 0; i < 4; ++i) {
        camera.animate(0, 0.125);
    }
    EXPECT_NEAR(camera.position.x, 100, 1e-3);
    EXPECT_NEAR(camera.position.y, 0, 1e-3);
    EXPECT_EQ(camera.countChildren(), 2);
    for (int i = 0; i < 5; ++i) {
        camera.animate(0, 0.125);
    }
    EXPECT_EQ(camera.countChildren(), 1);
    EXPECT_NEAR(camera.position.y, 100, 1e-3);
    EXPECT_EQ(camera.target.x, camera.position.x);

    camera.addChild(new ObjectMover(500, 500, z));
    // An immediate position throws out the pending mover; otherwise the next animate() could still
    // pull the camera towards 500,500.
    camera.setPositionNow(-20, 30, z);
    EXPECT_EQ(camera.countChildren(), 0);
    camera.animate(0, 0.125);
    EXPECT_EQ(camera.position, V3(-20, 30, z));
}

TEST_F(Blender, ShakeRollsUnderAFallingEnvelope)
{
    ContextBlender context;
    BlenderCamera& camera = *context.getBlenderCamera();
    camera.shake(0.1, 1);
    for (double t = 0.125; t <= 1.0; t += 0.125) {
        camera.animate(0, 0.125);
        // The roll swings as a cosine while its envelope falls in a straight line to 0 at one
        // second. At t = 0.125 it is cos(4) * 0.875 * 0.1, about -0.057. Steps of 0.125 add up
        // exactly, so the loop does reach t = 1.
        EXPECT_NEAR(camera.roll, std::cos(32 * t) * (1 - t) * 0.1, 1e-6) << t;
    }
    EXPECT_FLOAT_EQ(camera.roll, 0);
    EXPECT_EQ(context.getClass()->getName(), u"ContextBlender");
    // The blender camera goes by the class name Camera, whereas the context has a name of its own.
    EXPECT_EQ(camera.getClass()->getName(), u"Camera");
}

}  // namespace
