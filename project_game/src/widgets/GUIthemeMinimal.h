#pragma once
#include "widgets/GUItheme.h"

// The plain look of the level editor's rows: 10 high items in the tiny font, every framed style the same
// generic frame.
class GUIthemeMinimal : public GUItheme {
public:
    explicit GUIthemeMinimal(FontQuad* font);

    void setStyle(GUIitem& item, int32_t style) override;
};
