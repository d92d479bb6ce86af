/*
 * Checks name lookup in the resource directory, then how pointer and key input turns into focus
 * events. The focus tests hang two overlapping rectangles under one root and feed input to the
 * engine's input object. A call to frame() polls that input and runs one focus pass, so what a
 * test sends takes effect in the frame after it. The rectangles log the event codes they get, and
 * the tests compare those lists.
 */
#include <gtest/gtest.h>

#include "core/EngineFixture.h"
#include "core/ErrorManager.h"
#include "core/Event.h"
#include "core/ResourceManager.h"
#include "core/ResourceNames.h"
#include "media/VyrInput.h"
#include "platform/input/KeyCodes.h"
#include "scene/FocusManager.h"

namespace {

class ResourcesAndFocus : public EngineFixture {
protected:
    void SetUp() override
    {
        // The tests use vyr and its managers without a null check, so both the base set-up and
        // start() must come before their bodies.
        EngineFixture::SetUp();
        start();
    }
};

TEST_F(ResourcesAndFocus, ResourcesAreFoundByTheirExactName)
{
    ResourceManager& resources = *vyr->pResourceManager;
    VyrBase sheet;
    VyrBase frame;
    resources.addResource(&sheet, u"flareBig");
    // The first name is a prefix of this one, so a lookup by prefix would give itself away by
    // returning the wrong object.
    resources.addResource(&frame, u"flareBig:0");
    // The first argument decides what a miss does: with true a missing name is a fatal error, with
    // false the result is null and the log stays as it was.
    EXPECT_EQ(resources.find(true, u"flareBig"), &sheet);
    EXPECT_EQ(resources.find(false, u"flareBig:0"), &frame);
    EXPECT_EQ(resources.find(false, u"FlareBig"), nullptr);
    EXPECT_EQ(resources.getResourceName(&frame), u"flareBig:0");
    EXPECT_EQ(resources.getResourceName(vyr->pFocusManager), u"");
    // Packets and properties reach the same directory.
    EXPECT_EQ(resourceNames().find(u"flareBig"), &sheet);
    EXPECT_EQ(resourceNames().nameOf(&sheet), u"flareBig");

    const std::string before = log();
    EXPECT_EQ(resources.find(false, u"missing"), nullptr);
    EXPECT_EQ(log(), before);
}

TEST_F(ResourcesAndFocus, DuplicateAndMissingNamesAreFatal)
{
    // The trap has to exist before the calls below, which rely on a fatal error arriving as a
    // FatalError exception.
    FatalErrorTrap trap;
    ResourceManager& resources = *vyr->pResourceManager;
    VyrBase a;
    VyrBase b;
    resources.addResource(&a, u"flareBig:0");
    try {
        resources.addResource(&b, u"flareBig:0");
        FAIL() << "a duplicate name was accepted";
    } catch (const FatalError& e) {
        EXPECT_NE(e.message.find(u"Statement: map.find(key) == map.end()"), std::u16string::npos);
        EXPECT_NE(e.message.find(u"Function: ResourceManager::addResource()"), std::u16string::npos);
    }
    try {
        resources.find(true, u"nothing:3");
        FAIL() << "a missing name was found";
    } catch (const FatalError& e) {
        EXPECT_NE(e.message.find(u"Could not find resource 'nothing:3'."), std::u16string::npos);
    }
}

// A rectangle in virtual-screen units that records the events it receives.
class Widget : public VyrBase {
public:
    Widget(float l, float b, float r, float t) : left(l), bottom(b), right(r), top(t) {}
    bool isMouseInside() override
    {
        const V3 p = vyr->pInput->pointerPos;
        // Edges count as inside, so the point 100,100 belongs to both of the fixture's widgets.
        return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
    }
    bool handleEvent(Event& e) override
    {
        codes.push_back(e.code);
        related.push_back(e.related);
        return true;
    }
    float left, bottom, right, top;
    // As the tests show, 2 is the loss of focus, 3 its gain, 4 a click, 5 a drag, 6 a key or
    // character and 7 a pointer move. Entries of codes and related with the same index describe
    // one event, until a test clears just one of the lists.
    std::vector<int> codes;
    std::vector<VyrBase*> related;
};

class FocusDelivery : public ResourcesAndFocus {
protected:
    // One frame: input poll, then the focus pass over the root.
    void frame()
    {
        ++vyr->frameCounter;
        vyr->pInput->poll();
        vyr->pFocusManager->update(&root);
    }
    // Window pixels of a virtual point (the window shows the virtual screen one to one, y down).
    static int wx(float x) { return static_cast<int>(x); }
    // Virtual y grows upwards and window y downwards: virtual 150 becomes pixel row 330.
    static int wy(float y) { return static_cast<int>(480 - y); }
    void move(float x, float y) { vyr->pInput->onMouseMove(wx(x), wy(y)); }
    void button(float x, float y, bool down) { vyr->pInput->onMouseButton(wx(x), wy(y), 0, down); }

    VyrBase root;
    Widget* lower = new Widget(0, 0, 200, 200);
    // The widgets overlap from 100 to 200 on both axes. This one is added to root last and so lies
    // on top at 150,150.
    Widget* upper = new Widget(100, 100, 300, 300);

    void SetUp() override
    {
        ResourcesAndFocus::SetUp();
        root.addChild(lower);
        root.addChild(upper);
        // The pointer rests in the overlap before the test body starts, so a press at 150,150
        // brings no motion with it. This first frame leaves the event lists empty.
        move(150, 150);
        frame();
    }
    void TearDown() override
    {
        // The widgets go while the engine still stands; root itself is a member and is destroyed
        // only after TearDown.
        root.deleteChildren();
        ResourcesAndFocus::TearDown();
    }
};

TEST_F(FocusDelivery, PressAndReleaseOnTheSpotFocusesThenClicks)
{
    button(150, 150, true);
    // Press and release both arrive before a single poll, and neither may be lost: the focus is
    // set after one frame, and both codes are there after two.
    button(150, 150, false);
    frame();
    EXPECT_EQ(vyr->pFocusManager->focused.get(), upper);
    frame();
    EXPECT_EQ(upper->codes, (std::vector<int>{3, 4}));
    EXPECT_TRUE(lower->codes.empty());
}

TEST_F(FocusDelivery, ReleaseTwoUnitsAwayIsNoClick)
{
    button(150, 150, true);
    frame();
    move(152, 150);
    button(152, 150, false);
    // Two frames pass, as in the click test, so that a click arriving late would still be caught.
    frame();
    frame();
    EXPECT_EQ(std::count(upper->codes.begin(), upper->codes.end(), 4), 0);
    EXPECT_EQ(upper->codes.front(), 3);
}

TEST_F(FocusDelivery, PressOnEmptySpaceRemovesTheFocus)
{
    button(150, 150, true);
    button(150, 150, false);
    frame();
    frame();
    move(700, 400);
    frame();
    button(700, 400, true);
    frame();
    EXPECT_EQ(vyr->pFocusManager->focused.get(), nullptr);
    EXPECT_EQ(upper->codes.back(), 2);
    EXPECT_EQ(upper->related.back(), nullptr);
}

TEST_F(FocusDelivery, HoldingTabPassesOverTheTopmostObject)
{
    vyr->pInput->setScriptedCode(KeyCode::Tab, true);
    frame();
    EXPECT_EQ(vyr->pFocusManager->hovered.get(), lower);
    button(150, 150, true);
    frame();
    EXPECT_EQ(vyr->pFocusManager->focused.get(), lower);
    // The old focus hears who takes it.
    vyr->pInput->setScriptedCode(KeyCode::Tab, false);
    // The release gets a frame of its own, so the next down counts as a new press and moves the
    // focus to upper.
    button(150, 150, false);
    frame();
    button(150, 150, true);
    frame();
    EXPECT_EQ(lower->codes.back(), 2);
    EXPECT_EQ(lower->related.back(), upper);
}

TEST_F(FocusDelivery, MotionWhileHeldSendsMoveBeforeDrag)
{
    button(150, 150, true);
    frame();
    // A frame with the button held but no motion adds nothing: the list still holds only 3 when
    // the pointer moves.
    frame();
    move(160, 150);
    frame();
    EXPECT_EQ(upper->codes, (std::vector<int>{3, 7, 5}));
}

TEST_F(FocusDelivery, TheMoveThatBringsAPressDragsNothing)
{
    // At 20,20 only lower is under the pointer. Motion into upper and the press then share one
    // frame, which yields 3 and 7 but no 5; a drag needs motion after the press was seen.
    move(20, 20);
    frame();
    move(150, 150);
    button(150, 150, true);
    frame();
    EXPECT_EQ(upper->codes, (std::vector<int>{3, 7}));
    move(160, 150);
    frame();
    EXPECT_EQ(upper->codes, (std::vector<int>{3, 7, 7, 5}));
}

TEST_F(FocusDelivery, KeysAndCharactersGoToTheFocus)
{
    button(150, 150, true);
    frame();
    upper->codes.clear();
    vyr->pInput->onCharacter(u'a');
    frame();
    // The character is cleared by hand, so the second 6 can come only from code 30. That code
    // stays down for two frames and still gives a single event.
    vyr->pInput->typedChar = 0;
    vyr->pInput->setScriptedCode(30, true);
    frame();
    frame();
    EXPECT_EQ(upper->codes, (std::vector<int>{6, 6}));
}

TEST_F(FocusDelivery, DisabledOrDeletedFocusIsDropped)
{
    button(150, 150, true);
    frame();
    // The flag is set on the parent, and the focused child loses the focus all the same.
    root.bInputDisabled = true;
    frame();
    EXPECT_EQ(vyr->pFocusManager->focused.get(), nullptr);
    root.bInputDisabled = false;
    // The button is still held from the first press, so it must go up before a new press can bring
    // the focus back.
    button(150, 150, false);
    frame();
    button(150, 150, true);
    frame();
    ASSERT_EQ(vyr->pFocusManager->focused.get(), upper);
    delete upper;
    upper = nullptr;
    // The focus reference turns null with the deletion itself, before another focus pass; the
    // frame after it has to run without the widget.
    EXPECT_EQ(vyr->pFocusManager->focused.get(), nullptr);
    frame();
}

}  // namespace
