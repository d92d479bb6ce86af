#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Focusable.h"
#include "media/Renderable.h"

class MenuItem;
class MenuItemButton;
class NineSlicePanel;

// The panel of one unlockable on the unlockables strip. It follows the current profile every tick: not
// affordable (state 1: caption, hint and price), affordable (state 2: also an UNLOCK button that spends the
// keys and switches the entry on) and owned (state 3: caption, hint and an ON/OFF selector).
class UnlockableItem : public Renderable, public Focusable {
public:
    static constexpr int32_t STATE_TOO_DEAR = 1;
    static constexpr int32_t STATE_AFFORDABLE = 2;
    static constexpr int32_t STATE_OWNED = 3;

    UnlockableItem(float x, float y, float z, int32_t index, int32_t cost, const std::u16string& caption,
                   const std::u16string& hint);
    ~UnlockableItem() override;

    void tick(double time, double dt) override;
    void render() override;
    void onStateChange() override;
    // Points under the left and the right half of the action item.
    V3 getNavigationPoint(int32_t index) override;

    MenuItem* actionItem = nullptr;
    std::u16string caption;
    std::u16string hint;
    int32_t index;
    int32_t cost;

private:
    int32_t stateForProfile() const;
    void buy();
    void addHintLines();

    std::unique_ptr<NineSlicePanel> frame;
};
