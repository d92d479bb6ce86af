/*
 * Lets keys and controllers work a menu by moving the mouse pointer. Focusable items offer
 * navigation points; a direction press picks the best one, puts the pointer there, and releasing
 * the activate key synthesizes a click at that spot, so items need no separate key handling. The
 * navigation mode and the frame of its last change are static and thus shared by all menus, while
 * the focus chain, the armed flag and the saved pointer belong to one menu. Navigation points are
 * in pointer coordinates and are converted to world coordinates only for drawing.
 */
#include "widgets/ContextMenu.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/ErrorManager.h"
#include "media/Language.h"
#include "core/Logger.h"
#include "core/Vyr.h"
#include "appdata/Global.h"
#include "widgets/ContextMenuBackground.h"
#include "widgets/ContextSnow.h"
#include "widgets/Focusable.h"
#include "widgets/MenuItem.h"
#include "widgets/ReadingDirection.h"
#include "widgets/TextLabel.h"
#include "media/ImmediateDraw.h"
#include "media/Renderable.h"
#include "media/VyrGraphics.h"
#include "media/VyrInput.h"

VYR_REGISTER(ContextMenu, Context);

int32_t ContextMenu::menuNavigationMode = ContextMenu::MODE_POINTER;
int32_t ContextMenu::lastModeChangeFrame = -1;

namespace {

// The codes of each navigation role: keyboard, controller 0, controller 1.
using RoleCodes = std::array<int32_t, 3>;
// In each of these lists controller 1 uses the code of controller 0 plus 48, as in 256 and 304.
constexpr RoleCodes kUpKeys{200, 256, 304};
constexpr RoleCodes kDownKeys{208, 257, 305};
constexpr RoleCodes kLeftKeys{203, 258, 306};
constexpr RoleCodes kRightKeys{205, 259, 307};
constexpr RoleCodes kActivate{28, 272, 320};
constexpr std::array<int32_t, 2> kControllerCancel{273, 321};

constexpr float kMarkerHalfSize = 5;
constexpr UColor kMarkerColour = 0xFF000000;
constexpr UColor kMarkerBlinkColour = 0xFFFF00FF;
// A pointer that moves further than this in one frame (squared, pointer units) hands the menus back to it.
constexpr float kPointerTakeOver = 4.0f;
// Points closer than this to the pointer never qualify for a direction.
constexpr float kMinimumStep = 4.0f;
constexpr float kScoreScale = 256;

bool anyPressed(const RoleCodes& codes)
{
    const VyrInput& input = *vyr->pInput;
    return std::any_of(codes.begin(), codes.end(), [&input](int32_t c) { return input.isKeyPressed(c); });
}

bool anyReleased(const RoleCodes& codes)
{
    const VyrInput& input = *vyr->pInput;
    return std::any_of(codes.begin(), codes.end(), [&input](int32_t c) { return input.isKeyReleased(c); });
}

int32_t screenWidth() { return vyr->pVyrGraphics->virtualWidth; }
int32_t screenHeight() { return vyr->pVyrGraphics->virtualHeight; }

// Half-open in both directions, with y growing upwards: on an 800 x 600 screen (0, 600) is inside,
// while (800, 300) and (400, 0) are not.
bool isOnScreen(const V3& p)
{
    return p.x >= 0 && p.x < static_cast<float>(screenWidth()) && p.y > 0 && p.y <= static_cast<float>(screenHeight());
}

}  // namespace

// Needs the graphics to exist, since the corner is derived from the screen size; the language is
// optional. The saved pointer starts at the top centre, so the first activation in key mode
// selects the point nearest to it.
ContextMenu::ContextMenu()
{
    cornerX = screenWidth() / 2 + itemSpacing / 2 - marginX;
    cornerY = screenHeight() / 2 - marginY;
    savedPointer = topCentre();
    if (vyr->pLanguage) {
        setReadingDirection(vyr->pLanguage->bRightToLeft ? 1 : 0);
    }
}

ContextMenu::~ContextMenu() = default;

// The label is only made, not added: the caller has to attach it, unlike the title from
// makeMenuScreen().
TextLabel* ContextMenu::makeFinePrint(float x, float y, const std::u16string& text)
{
    auto* label = new TextLabel(x, y, 0, text, global->fontSmall, 0xFF408040);
    label->alignment = alignStart;
    label->shadowed = false;
    return label;
}

TextLabel* ContextMenu::makeMenuScreen(const std::u16string& title)
{
    deleteWhenFinished = true;
    background = global->menuBackground;
    auto* label = new TextLabel(0, static_cast<float>(cornerY), 0, title, global->fontLarge, 0xFFFFFFFF);
    addChild(label);
    return label;
}

// The item's centre, half its width in from the corner, mirrored for the left side: a corner at
// 400 and a width of 100 give 350 or -350.
float ContextMenu::cornerItemX(bool right) const
{
    const float x = static_cast<float>(cornerX) - kCornerItemWidth / 2;
    return right ? x : -x;
}

void ContextMenu::placeCornerItem(MenuItem* item)
{
    item->setWidth(kCornerItemWidth);
    addItem(item);
}

// Reading the click also clears it, so a click is reported once.
bool ContextMenu::takeClick(MenuItem* item)
{
    const bool clicked = item->clicked;
    item->clicked = false;
    return clicked;
}

V3 ContextMenu::topCentre() const
{
    return worldToPointer(V3(0, static_cast<float>(screenHeight() / 2), 0));
}

// The item becomes a child of this menu, but with a focus owner set it is the owner's chain that
// lists it, so the owner's key navigation reaches items of a nested menu.
void ContextMenu::addItem(Renderable* item)
{
    addChild(item);
    (focusOwner ? focusOwner : this)->addFocusable(item);
}

void ContextMenu::addFocusable(Renderable* item)
{
    // Checked on entry because forEachNavigationPoint() later uses the result of the same cast
    // without testing it.
    VYR_CHECK(dynamic_cast<Focusable*>(item) != nullptr);
    auto link = std::make_unique<ObjectLink>(nullptr);
    link->set(item);
    focusChain.push_back(std::move(link));
}

// Drops the links of deleted items first, then skips hidden ones without removing them, so they
// return when shown again. An item is asked for points 0, 1, 2 and so on until it answers
// kNoPoint, which it must do sooner or later. The visitor must not add items, as growing the chain
// would invalidate the loop.
template <class Visit>
void ContextMenu::forEachNavigationPoint(Visit visit)
{
    std::erase_if(focusChain, [](const std::unique_ptr<ObjectLink>& link) { return link->get() == nullptr; });
    for (const std::unique_ptr<ObjectLink>& link : focusChain) {
        auto* item = static_cast<Renderable*>(link->get());
        if (item->bHidden) {
            continue;
        }
        auto* focusable = dynamic_cast<Focusable*>(item);
        for (int32_t i = 0;; ++i) {
            const V3 point = focusable->getNavigationPoint(i);
            if (point == Focusable::kNoPoint) {
                break;
            }
            visit(point);
        }
    }
}

void ContextMenu::tickContents(double t, double step)
{
    Context::tickContents(t, step);
    // Keys rest for the remainder of the frame in which the mode changed and for the next one:
    // after a change in frame 100, frame 101 fails the test (100 < 100) and frame 102 passes.
    if (navigationEnabled && lastModeChangeFrame < vyr->frameCounter - 1) {
        navigateByKeys();
    }
    const V3& delta = vyr->pInput->pointerDelta;
    // A move of (2, 0) gives 4 and is not enough; (2, 1) gives 5 and is.
    if (menuNavigationMode == MODE_KEYS && delta.dot(delta) > kPointerTakeOver) {
        setMenuNavigationMode(MODE_POINTER);
    }
}

void ContextMenu::navigateByKeys()
{
    VyrInput& input = *vyr->pInput;
    const bool up = anyPressed(kUpKeys);
    const bool down = anyPressed(kDownKeys);
    const bool left = anyPressed(kLeftKeys);
    const bool right = anyPressed(kRightKeys);
    const bool activateReleased = anyReleased(kActivate);
    // When a confirmation is wanted, the controller's cancel key is not handled here.
    if (cancelable && !confirmOnCancel &&
        std::any_of(kControllerCancel.begin(), kControllerCancel.end(), [&input](int32_t c) { return input.isKeyPressed(c); })) {
        finished = true;
    }
    // A release counts only after a press seen by this menu, so letting go of the key that opened
    // the menu does not click anything in it.
    if (anyPressed(kActivate)) {
        activateArmed = true;
    }
    // Pressing activate or cancel does not switch to key mode by itself; a direction press or the
    // release of activate does.
    if (!up && !down && !left && !right && !activateReleased) {
        return;
    }
    setMenuNavigationMode(MODE_KEYS);
    const V3 pointer = input.pointerPos;
    V3 p = pointer;
    const std::array<std::pair<bool, int32_t>, 4> presses{
        {{up, DIRECTION_UP}, {down, DIRECTION_DOWN}, {left, DIRECTION_LEFT}, {right, DIRECTION_RIGHT}}};
    // Each search starts at the original pointer position, so directions do not add up to a
    // diagonal; with several pressed, the last in the array decides.
    for (const auto& [pressed, direction] : presses) {
        if (pressed) {
            p = findNeighbourPoint(pointer, direction);
        }
    }
    input.setInputMode(VyrInput::MODE_MOUSE);
    input.setMousePosition(p.x, p.y, p.z);
    // Comes after the pointer has been moved, so a direction pressed in the same frame is taken
    // into account by the click.
    if (activateReleased && activateArmed) {
        input.synthesizeClick();
    }
}

// Gives back the starting position when nothing on screen qualifies, so the pointer then stays
// put. Of equal scores the first in the focus chain wins.
V3 ContextMenu::findNeighbourPoint(const V3& from, int32_t direction)
{
    bool found = false;
    V3 best = Focusable::kNoPoint;
    float bestScore = 0;
    forEachNavigationPoint([&](const V3& point) {
        if (!isOnScreen(point)) {
            return;
        }
        const float score = navigationScore(from, point, direction);
        if (score > 0 && (!found || score > bestScore)) {
            found = true;
            best = point;
            bestScore = score;
        }
    });
    return found ? best : from;
}

// The score is the cosine of the angle to the wanted direction, times 256, divided by the
// distance. Going up, a point at (0, 100) scores 2.56 and one at (30, 40) scores 0.8 * 256 / 50 =
// 4.1, so a near diagonal point beats a distant straight one. Points sideways or behind score zero
// or less, which the caller rejects.
float ContextMenu::navigationScore(const V3& from, const V3& to, int32_t direction)
{
    const V3 v = to - from;
    const float d = v.length();
    if (direction == DIRECTION_NEAREST) {
        return kScoreScale / std::max(d, 1.0f);
    }
    // Rules out the point the pointer already rests on and keeps the division below away from
    // zero.
    if (d < kMinimumStep) {
        return -1;
    }
    // Indexed by the direction constant, so the order here has to match those values.
    static constexpr std::array<V3, 4> kDirections{V3(0, 1, 0), V3(0, -1, 0), V3(-1, 0, 0), V3(1, 0, 0)};
    const V3 n = v * (1.0f / d);
    return n.dot(kDirections[static_cast<size_t>(direction)]) * kScoreScale / d;
}

void ContextMenu::setMenuNavigationMode(int32_t mode)
{
    // The frame stamp moves only on a real change; otherwise each key press would block navigation
    // in the following frame.
    if (mode == menuNavigationMode) {
        return;
    }
    VYR_LOG_AS(u"ContextMenu::setMenuNavigationMode", u"Setting menu navigation mode to %d", mode);
    menuNavigationMode = mode;
    lastModeChangeFrame = vyr->frameCounter;
}

void ContextMenu::onActivate(bool)
{
    activateArmed = false;
    VyrInput& input = *vyr->pInput;
    // Moves the pointer away from the last touched spot, so that it does not rest on an item.
    if (menuNavigationMode == MODE_POINTER && input.inputMode == VyrInput::MODE_TOUCH) {
        const V3 top = topCentre();
        input.setMousePosition(top.x, top.y, top.z);
    }
    if (menuNavigationMode == MODE_KEYS) {
        // The saved position goes in first because the search for the nearest point starts from
        // it. In this mode every point on screen scores above zero, so the search fails only if
        // there is none.
        input.setMousePosition(savedPointer.x, savedPointer.y, savedPointer.z);
        updateMousePosition();
        const V3 p = findNeighbourPoint(input.pointerPos, DIRECTION_NEAREST);
        input.setInputMode(VyrInput::MODE_MOUSE);
        input.setMousePosition(p.x, p.y, p.z);
    }
}

// Kept in pointer coordinates, the form in which onActivate() hands it back to the input.
void ContextMenu::onDeactivate(bool) { savedPointer = worldToPointer(mousePosition); }

void ContextMenu::onInputModeChange()
{
    if (vyr->pInput->inputMode == VyrInput::MODE_TOUCH) {
        setMenuNavigationMode(MODE_POINTER);
    }
}

void ContextMenu::renderContents()
{
    Context::renderContents();
    if (!vyr->bDebugLocked) {
        drawNavigationMarkers();
    }
}

void ContextMenu::drawNavigationMarkers()
{
    // Flips every 0.2 of `time`: 0.1 gives 0 and the plain colour, 0.3 gives 1 and the blink
    // colour.
    const bool blink = menuNavigationMode == MODE_KEYS && static_cast<int64_t>(5 * time) % 2 == 1;
    const UColor colour = blink ? kMarkerBlinkColour : kMarkerColour;
    forEachNavigationPoint([&](const V3& point) {
        const V3 w = pointerToWorld(point);
        drawRectOutline(w.x - kMarkerHalfSize, w.y + kMarkerHalfSize, w.x + kMarkerHalfSize, w.y - kMarkerHalfSize, colour);
    });
}
