#pragma once
#include <cstdint>
#include <string>

#include "widgets/MenuItem.h"

// Steps an integer between a minimum and a maximum with a left and a right arrow and shows the number.
// The arrows mirror for right-to-left languages: there the left arrow counts up.
class MenuItemSelector : public MenuItem {
public:
    MenuItemSelector(float x, float y, float z, int32_t& target, int32_t minValue, int32_t maxValue, int32_t step,
                     const std::u16string& caption, const std::u16string& hint);

    void tick(double time, double dt) override;
    void render() override;
    // Index 0 the left arrow, index 1 the right arrow.
    V3 getNavigationPoint(int32_t index) override;
    void renderValue(const V3& at) override;

    int32_t& target;
    int32_t minValue;
    int32_t maxValue;
    int32_t step;

protected:
    // The scale that fits a value's text between the two arrows' places, whether they show or not, so that
    // neither arrow is drawn over its end letters and the text keeps its size as the value steps.
    float fitBetweenArrows(const std::u16string& text);

private:
    // The change a press at the world point makes: -1, 0 or +1 steps in reading order.
    int32_t arrowUnder(const V3& pointer);
    void renderArrows();
};
