/*
 * Shows the story stacks by number and watches which scene is at the front, how long the whole
 * runs, and what clicks, keys and bad numbers do to it. A table gives each chapter's scene classes
 * and total length, and both the full run and the skipping test are measured against it. A stack
 * gets its number first, then builds its entries in netPostReplicate, and only then is it shown;
 * from there on, frames and input take entries off the front until the stack leaves the screen.
 * The last two tests never show a stack: they cover the number's check when building and when
 * reading a packet.
 */
#include <typeindex>
#include <vector>

#include "frontend/MenuFixture.h"

#include "appdata/Global.h"
#include "core/ErrorManager.h"
#include "core/Packet.h"
#include "cutscenes/CutsceneFortuneTellerArrive.h"
#include "cutscenes/CutsceneFortuneTellerJourney.h"
#include "cutscenes/CutsceneFortuneTellerReturn.h"
#include "cutscenes/CutsceneIntro1.h"
#include "cutscenes/CutsceneIntro2.h"
#include "cutscenes/CutsceneIntro3.h"
#include "cutscenes/CutsceneIntro4.h"
#include "cutscenes/CutsceneIntro5.h"
#include "cutscenes/CutscenePlanetCaveArrive.h"
#include "cutscenes/CutscenePlanetCaveDone.h"
#include "cutscenes/CutscenePlanetEarthArrive.h"
#include "cutscenes/CutscenePlanetEarthDone1.h"
#include "cutscenes/CutscenePlanetEarthDone2.h"
#include "cutscenes/CutscenePlanetEarthDone3.h"
#include "cutscenes/CutscenePlanetEarthDone4.h"
#include "cutscenes/CutscenePlanetMap.h"
#include "cutscenes/CutscenePlanetStormArrive.h"
#include "cutscenes/CutscenePlanetStormDone.h"
#include "cutscenes/CutscenePlanetWaterArrive.h"
#include "cutscenes/CutscenePlanetWaterDone.h"
#include "scene/ScreenFade.h"
#include "session/OverlayStack.h"

namespace {

// A chapter's story: its scenes in playing order and their lengths added up (the map lasts 16 s).
struct Story {
    int32_t number;
    std::vector<std::type_index> scenes;
    double seconds;
};

using T = std::type_index;
// The chapters run from 1 to 12 without a gap. Chapter 1, for example, adds up to 182.8 s. A scene
// whose length or place changes must be changed here too, or the full run below fails.
const Story kStories[] = {
    {1,
     {T(typeid(CutsceneIntro1)), T(typeid(CutsceneIntro2)), T(typeid(CutsceneIntro3)), T(typeid(CutsceneIntro4)),
      T(typeid(CutsceneIntro5))},
     25.5 + 87.1 + 23.1 + 16.1 + 31},
    {2, {T(typeid(CutsceneFortuneTellerJourney))}, 103.1},
    {3, {T(typeid(CutscenePlanetMap)), T(typeid(CutsceneFortuneTellerArrive))}, 16 + 166.1},
    {4, {T(typeid(CutscenePlanetMap)), T(typeid(CutscenePlanetWaterArrive))}, 16 + 63.1},
    {5, {T(typeid(CutscenePlanetWaterDone))}, 36.1},
    {6, {T(typeid(CutscenePlanetMap)), T(typeid(CutscenePlanetCaveArrive))}, 16 + 59.1},
    {7, {T(typeid(CutscenePlanetCaveDone))}, 47.1},
    {8, {T(typeid(CutscenePlanetMap)), T(typeid(CutscenePlanetStormArrive))}, 16 + 54.1},
    {9, {T(typeid(CutscenePlanetStormDone))}, 38.1},
    {10, {T(typeid(CutscenePlanetMap)), T(typeid(CutsceneFortuneTellerReturn))}, 16 + 130.1},
    {11, {T(typeid(CutscenePlanetMap)), T(typeid(CutscenePlanetEarthArrive))}, 16 + 38.1},
    {12,
     {T(typeid(CutscenePlanetEarthDone1)), T(typeid(CutscenePlanetEarthDone2)), T(typeid(CutscenePlanetEarthDone3)),
      T(typeid(CutscenePlanetEarthDone4))},
     41.1 + 12.1 + 65.1 + 12.1},
};

// The story overlays shown on the screen stack without a session, as a client shows them: the stack builds its
// own list from its number and plays it.
class StoryPlay : public MenuFixture {
protected:
    // Long steps keep the runs short; no scene needs finer ones to reach its end.
    static constexpr double kStep = 0.25;

    // The stack of the number with its list built, not shown yet.
    static OverlayStack* build(int32_t number)
    {
        // The number has to be set before netPostReplicate, which builds the entries from it.
        // Building apart from showing lets a test look at the state in between.
        auto* stack = new OverlayStack;
        stack->deleteWhenFinished = true;
        stack->local_setStackNumber(number);
        stack->netPostReplicate();
        return stack;
    }

    // Hides the fixture's own show, so a test that already holds a stack must call
    // MenuFixture::show by its full name.
    OverlayStack* show(int32_t number) { return MenuFixture::show(build(number)); }

    // Compares addresses without touching the stack, so it may be asked after the stack has ended
    // and been deleted.
    bool showing(const OverlayStack* stack) const { return manager->topScreen == stack; }

    // Lets the pointer go over the screen: a click's release.
    void release()
    {
        mouseButton(true);
        mouseButton(false);
    }
};

TEST_F(StoryPlay, EachChapterPlaysItsScenesInOrderEachToItsEnd)
{
    for (const Story& story : kStories) {
        SCOPED_TRACE(story.number);
        OverlayStack* stack = show(story.number);
        ASSERT_EQ(stack->entries.countChildren(), static_cast<int32_t>(story.scenes.size()));
        std::vector<std::type_index> played;
        double shownFor = 0;
        // Keeps a stack that never ends from hanging the test. Chapter 2 with 103.1 s gets 412 +
        // 100 = 512 frames.
        const int limit = static_cast<int>(story.seconds / kStep) + 100;
        for (int i = 0; i < limit && showing(stack); ++i) {
            const Context* playing = stack->firstEntry();
            // A scene is noted when the class at the front changes. Two scenes of one class in a
            // row would be noted once, but no chapter has such a pair.
            if (playing && (played.empty() || played.back() != T(typeid(*playing)))) {
                played.push_back(T(typeid(*playing)));
            }
            // Copied before the frame, because that frame may end the stack and delete it.
            shownFor = stack->time;
            frame(kStep);
        }
        EXPECT_FALSE(showing(stack)) << "the stack ended with its last scene";
        EXPECT_EQ(played, story.scenes);
        // Every scene ran its whole length; the steps where one scene hands over to the next (and the map's state
        // changes) add a few frames.
        EXPECT_GE(shownFor, story.seconds);
        // Chapter 2 with its single scene may thus take from 103.1 s to 103.1 + 5 * 0.25 = 104.35
        // s.
        EXPECT_LE(shownFor, story.seconds + (static_cast<double>(story.scenes.size()) + 4) * kStep);
    }
}

TEST_F(StoryPlay, AClickSkipsOnlyThePlayingSceneAndTheNextFadesIn)
{
    for (const Story& story : kStories) {
        SCOPED_TRACE(story.number);
        OverlayStack* stack = build(story.number);
        EXPECT_EQ(global->contextManager->screenFade->fadeLevel, 1.0f) << "the story starts covered";
        MenuFixture::show(stack);
        frame(kStep);
        // Clicks away all scenes but the last: chapter 1 goes from 5 entries to 1 in four rounds,
        // and a chapter of one scene skips the loop.
        for (size_t left = story.scenes.size(); left > 1; --left) {
            // Kept only to be compared with the new front entry; it must not be read once the
            // click has removed the scene.
            const Context* skipped = stack->firstEntry();
            release();
            ASSERT_EQ(stack->entries.countChildren(), static_cast<int32_t>(left - 1));
            EXPECT_NE(stack->firstEntry(), skipped);
            EXPECT_EQ(global->contextManager->screenFade->fadeTarget, 0.0f) << "the next scene fades in";
        }
        release();
        frame(kStep);
        EXPECT_FALSE(showing(stack)) << "skipping the last scene ends the story";
    }
}

TEST_F(StoryPlay, HoldingFireKeepsTheSceneAndLettingGoSkipsIt)
{
    OverlayStack* stack = show(12);
    // The key is asked from the configuration, so the test does not depend on which key is bound
    // to fire.
    const int32_t fire = global->gameConfiguration.getKey(0, GameConfiguration::Control::Fire);
    vyr->pInput->setScriptedCode(fire, true);
    // One second in all, far less than the first scene's 41.1 s, so an entry lost here could only
    // be the key's doing.
    for (int i = 0; i < 4; ++i) {
        frame(kStep);
    }
    EXPECT_EQ(stack->entries.countChildren(), 4) << "a held key skips nothing";
    vyr->pInput->setScriptedCode(fire, false);
    frame(kStep);
    EXPECT_EQ(stack->entries.countChildren(), 3);
    EXPECT_EQ(T(typeid(*stack->firstEntry())), T(typeid(CutscenePlanetEarthDone2)));
}

TEST_F(StoryPlay, AStackNumberOutsideTheChaptersIsFatal)
{
    // While the trap lives, a fatal error arrives as an exception that the test can catch. It must
    // therefore be set up before the stacks are built.
    FatalErrorTrap trap;
    // The nearest numbers on either side of the valid 1 to 12.
    for (int32_t number : {0, 13}) {
        OverlayStack stack;
        stack.local_setStackNumber(number);
        try {
            stack.netPostReplicate();
            ADD_FAILURE() << number << " was built";
        } catch (const FatalError& error) {
            // Looks at the text as well, so that some other fatal error does not pass for this
            // one.
            EXPECT_NE(error.message.find(u"Unknown overlay stack"), std::u16string::npos);
        }
    }
}

// A peer's stack number outside the chapters fails the message and leaves the stack as it was; it never builds.
TEST_F(StoryPlay, AReplicatedStackNumberOutsideTheChaptersFailsTheMessage)
{
    for (int32_t number : {0, OverlayStack::kStacks + 1}) {
        SCOPED_TRACE(number);
        OverlayStack sent;
        // The setter takes any number; the range is checked on reading or building, which is what
        // lets the sender write a bad one.
        sent.local_setStackNumber(number);
        Packet packet(Packet::KIND_NETWORK);
        sent.netReplicate(packet);
        packet.rewindToRead();
        OverlayStack received;
        // A valid number that differs from both sent ones, so any overwriting by the message would
        // show at the end.
        received.local_setStackNumber(3);
        received.netReplicate(packet);
        EXPECT_TRUE(packet.failed());
        EXPECT_EQ(received.stackNumber, 3);
    }
}

}  // namespace
