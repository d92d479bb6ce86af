#include "frontend/MenuItemSlider.h"

#include "appdata/Global.h"
#include "widgets/ReadingDirection.h"

namespace {

// The first mark sits this far from the item's centre towards the reading start; each next one a step on.
constexpr float kFirstMark = -84;
constexpr float kMarkStep = 7;

}  // namespace

MenuItemSlider::MenuItemSlider(float x, float y, float z, int32_t& target_, int32_t minValue_, int32_t maxValue_,
                               const std::u16string& caption_, const std::u16string& hint_)
    : MenuItemSelector(x, y, z, target_, minValue_, maxValue_, 1, caption_, hint_)
{}

void MenuItemSlider::renderValue(const V3& at)
{
    for (int32_t i = 0; i < target; ++i) {
        const float dx = (kFirstMark + kMarkStep * static_cast<float>(i)) * readingDirectionF * scale.x;
        renderCentredText(V3(at.x + dx, at.y, at.z), u"|", 1);
    }
}

void MenuItemSlider::onClick()
{
    MenuItemSelector::onClick();
    global->applyConfiguration(-1, -1);
}
