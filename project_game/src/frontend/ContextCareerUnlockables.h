#pragma once
#include <array>
#include <cstdint>

#include "appdata/GameIds.h"
#include "core/InterpolatedValue.h"
#include "widgets/ContextMenu.h"

class MenuItemButton;

// The unlockables of the current profile on a strip that slides sideways: dragged or flicked with the
// pointer, or stepped with the two arrows. Each panel buys its entry with keys and then switches it on or
// off; in the exclusive groups (backgrounds, ship paint) switching one on switches the others off.
class ContextCareerUnlockables : public ContextMenu {
public:
    static constexpr float kPitch = 250;
    static constexpr int32_t kFirstCentre = 1;
    static constexpr int32_t kLastCentre = 29;

    ContextCareerUnlockables();

    void tickContents(double time, double dt) override;
    void renderContents() override;
    // In each exclusive group, the first entry switched on since `before` switches the others off.
    static void keepGroupsExclusive(const std::array<int32_t, unlockables::kCount>& before,
                                    std::array<int32_t, unlockables::kCount>& now);

    // Kept for the whole program: a flick keeps the strip moving until it reaches an end or the pointer
    // goes down again.
    static float flingSpeed;

    ContextMenu* strip;
    InterpolatedValue scroll{InterpolationCurve::QuadOut, 4.0f, false};
    int32_t centreIndex = kFirstCentre;
    MenuItemButton* leftArrow;
    MenuItemButton* rightArrow;

private:
    // The pointer's sideways drag this frame; updates the fling speed.
    float readDrag();
    void scrollBy(float change);
    void step(int32_t by);
};
