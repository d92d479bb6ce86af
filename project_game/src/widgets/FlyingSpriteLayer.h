#pragma once
#include <cstdint>
#include <vector>

#include "media/Renderable.h"

class Skin;
class Texture;

// Flying sprites held in bulk: each flies and animates as a FlyingSprite does and is drawn in the order it was
// added, but lives as a small record in one array instead of an object of the tree. Explosions leave thousands of
// them; walking an array of records costs a fraction of walking as many scattered objects.
class FlyingSpriteLayer : public VyrBase {
public:
    struct Sprite {
        V3 start;
        V3 end;
        V3 position;
        double rate = 1;
        double age = 0;
        Texture* texture = nullptr;
        Skin* skin = nullptr;
        Renderable::Turn turn;
        float scale = 1;
        uint32_t colour = 0;
        // The engine frame it last moved in (made or ticked), as an object's lastXformFrame.
        int32_t movedFrame = -1;
    };

    FlyingSpriteLayer();

    // Adds the sprite FlyingSprite's constructor would make with these values, turned to a random angle (one draw
    // of the process's generator).
    void add(float x, float y, float z, float distance, float direction, float scale, uint32_t colour, Texture* texture,
             double rate);
    // Ages every sprite by dt, removing those whose flight is over, and moves and animates the others.
    void tick(double time, double dt) override;
    // Draws every sprite, first added first, then child objects if there are any.
    void render() override;

    const std::vector<Sprite>& sprites() const { return all; }
    bool empty() const { return all.empty(); }
    // The object sprite i is drawn as: placed, painted and skinned as the sprite.
    const Renderable& placeStamp(size_t i);

private:
    // Ages the sprite by dt and moves and animates it; false when its flight is over.
    static bool fly(Sprite& s, double dt);
    // Counts the sprite's move as an object's refreshed transform is counted, in the frame's figures and its
    // movedFrame.
    static void noteMoved(Sprite& s);

    std::vector<Sprite> all;
    // One renderable lent to each sprite in turn to draw it.
    Renderable stamp;
};
