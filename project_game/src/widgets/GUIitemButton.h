#pragma once
#include "widgets/GUIitem.h"

// A themed button: a click on it becomes an activation event that its ancestors see.
class GUIitemButton : public GUIitem {
public:
    using GUIitem::GUIitem;

    bool handleEvent(Event& event) override;
};
