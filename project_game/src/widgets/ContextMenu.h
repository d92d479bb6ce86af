#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scene/Context.h"
#include "media/Language.h"
#include "core/ObjectLink.h"
#include "core/V3.h"

class MenuItem;
class Renderable;
class TextLabel;


// The base of every menu screen and in-game overlay: a context that holds its widgets as children, keeps
// the widgets reachable by keys in a focus chain, and navigates one way for every device. Widgets are
// always hovered and clicked through the pointer; a direction key or controller direction moves the
// pointer onto the best navigation point in that direction, and releasing the activate key or button
// clicks where the pointer is. Subclasses add their widgets in their constructor and react to clicked
// widgets in their tickContents after calling this one.
class ContextMenu : public Context {
    VYR_CLASS(ContextMenu)
public:
    static constexpr int32_t MODE_POINTER = 1;
    static constexpr int32_t MODE_KEYS = 2;
    static constexpr int32_t DIRECTION_UP = 0;
    static constexpr int32_t DIRECTION_DOWN = 1;
    static constexpr int32_t DIRECTION_LEFT = 2;
    static constexpr int32_t DIRECTION_RIGHT = 3;
    static constexpr int32_t DIRECTION_NEAREST = 4;

    // Also refreshes the reading-direction values from the current language.
    ContextMenu();
    ~ContextMenu() override;

    // Makes the item a child of this menu and a member of the focus chain of `focusOwner` or this menu.
    void addItem(Renderable* item);
    // Appends the item to the focus chain; it need not be a child. The item must be Focusable.
    void addFocusable(Renderable* item);

    void tickContents(double time, double dt) override;
    void renderContents() override;
    void onActivate(bool firstTime) override;
    void onDeactivate(bool removed) override;
    void onInputModeChange() override;

    // A screen of the front end: over the shared menu background, deleted when it finishes, with its title in the
    // large font at the top centre; returns the title.
    TextLabel* makeMenuScreen(const std::u16string& title);
    // Fine print: small dim text at the reading start of the point, without shadow.
    static TextLabel* makeFinePrint(float x, float y, const std::u16string& text);
    // x of the 160-wide items in the bottom corners: the left one for `right` false (items mirror it
    // themselves for right-to-left languages).
    float cornerItemX(bool right) const;
    // Adds the item in its bottom corner, 160 wide; returns it.
    template <class Item>
    Item* addCornerItem(Item* item)
    {
        placeCornerItem(item);
        return item;
    }
    // True once when the item was clicked: reads and clears its flag.
    static bool takeClick(MenuItem* item);

    static constexpr float kCornerItemWidth = 160;

    // Shared by all menus: a change is logged and stamped with the engine's frame number.
    static void setMenuNavigationMode(int32_t mode);

    // The best navigation point of the focus chain seen from `from` (pointer coordinates) in the
    // direction, or `from` itself when none qualifies.
    V3 findNeighbourPoint(const V3& from, int32_t direction);
    // 256 cos(angle) / distance toward the direction; for the nearest-point search 256 / distance.
    static float navigationScore(const V3& from, const V3& to, int32_t direction);

    static int32_t menuNavigationMode;
    static int32_t lastModeChangeFrame;

    int32_t itemSpacing = 50;
    int32_t marginY = 40;
    int32_t marginX = 40;
    int32_t cornerX = 0;
    int32_t cornerY = 0;
    bool navigationEnabled = true;
    ContextMenu* focusOwner = nullptr;
    std::vector<std::unique_ptr<ObjectLink>> focusChain;
    V3 savedPointer;
    bool activateArmed = false;

private:
    void placeCornerItem(MenuItem* item);
    // Calls `visit` with every navigation point of the visible items of the chain, in chain order,
    // dropping the links of deleted items.
    template <class Visit>
    void forEachNavigationPoint(Visit visit);
    void navigateByKeys();
    V3 topCentre() const;
    void drawNavigationMarkers();
};
