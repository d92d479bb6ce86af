#pragma once
#include "widgets/Focusable.h"
#include "media/Renderable.h"

// The rows of the players screen as navigation points, so keys can move over the names: one point at the
// start of each profile's row. It draws nothing.
class ProfileListView : public Renderable, public Focusable {
public:
    static constexpr float kRowStart = -150;
    static constexpr float kFirstRowY = 135;
    static constexpr float kRowStep = 30;

    V3 getNavigationPoint(int32_t index) override;
};
