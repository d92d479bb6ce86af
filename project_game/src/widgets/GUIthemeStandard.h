#pragma once
#include "widgets/GUItheme.h"

// The framed look: 20 high items in the small font, each style its own texture; the thick frame widens the
// margin of the items made after it, the tabs widen their own side borders.
class GUIthemeStandard : public GUItheme {
public:
    explicit GUIthemeStandard(FontQuad* font);

    void setStyle(GUIitem& item, int32_t style) override;
};
