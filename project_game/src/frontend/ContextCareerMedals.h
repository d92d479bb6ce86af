#pragma once
#include <array>

#include "widgets/ContextMenu.h"

class ContextBlender;
class MenuItemButton;

// The medals of the current profile on three pages, one per difficulty, seen first all together from
// afar (state 1); a page button glides the view onto one page (state 2), BACK glides back out and then
// closes the screen.
class ContextCareerMedals : public ContextMenu {
public:
    static constexpr int32_t STATE_OVERVIEW = 1;
    static constexpr int32_t STATE_PAGE = 2;

    ContextCareerMedals();

    void tickContents(double time, double dt) override;

    ContextBlender* medalLayer;
    std::array<MenuItemButton*, 3> pageButtons{};
    MenuItemButton* backButton;

private:
    // Sends the medal layer's camera gliding to the point.
    void glideTo(const V3& target);
};
