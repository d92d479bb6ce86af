#pragma once
#include <string>

#include "media/Renderable.h"

class Skin;

// An item of the skin picker: a skin resource shown as a small sprite, with its name, that knows whether the
// pointer is over it.
class EditorIconSprite : public Renderable {
public:
    EditorIconSprite(Skin* resource, std::u16string name);

    void tick(double time, double dt) override;

    Skin* resource;
    std::u16string name;
    bool hovered = false;
};
