/*
 * Runs many sprite flights from one array of records, using FlyingSprite's static helpers for the
 * turn, end point, frame and position. Each tick ages the records and closes the gaps left by
 * finished ones; rendering then copies each record in turn into the one shared stamp and draws
 * that.
 */
#include "widgets/FlyingSpriteLayer.h"

#include "core/Vyr.h"
#include "media/Texture.h"
#include "widgets/FlyingSprite.h"

FlyingSpriteLayer::FlyingSpriteLayer() { stamp.bSkipVisibility = true; }

void FlyingSpriteLayer::add(float x, float y, float z, float distance, float direction, float scale, uint32_t colour,
                            Texture* texture, double rate)
{
    Sprite& s = all.emplace_back();
    s.start = V3(x, y, z);
    s.end = FlyingSprite::flightEnd(s.start, distance, direction);
    s.position = s.start;
    s.rate = rate;
    s.texture = texture;
    s.skin = texture->skins.empty() ? nullptr : texture->skins.front();
    s.turn = Renderable::Turn::of(FlyingSprite::randomTurn());
    s.scale = scale;
    s.colour = colour;
    noteMoved(s);
}

// Survivors slide down over finished sprites, which keeps their drawing order without erasing one
// by one. If the second of three ends, the third is copied to slot 1 and the array shrinks to 2.
void FlyingSpriteLayer::tick(double time, double dt)
{
    VyrBase::tick(time, dt);
    size_t kept = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (!fly(all[i], dt)) {
            continue;
        }
        if (kept != i) {
            all[kept] = all[i];
        }
        ++kept;
    }
    all.resize(kept);
}

bool FlyingSpriteLayer::fly(Sprite& s, double dt)
{
    s.age += dt;
    const float p = static_cast<float>(s.rate * s.age);
    if (p > 1) {
        return false;
    }
    // A missing frame leaves the previous skin in place.
    if (Skin* frame = FlyingSprite::frameNearest(*s.texture, p)) {
        s.skin = frame;
    }
    s.position = FlyingSprite::flightPosition(s.start, s.end, p);
    noteMoved(s);
    return true;
}

void FlyingSpriteLayer::noteMoved(Sprite& s)
{
    // Pieces made without an engine's graphics (in tools and tests) are never drawn: nothing to count.
    if (!vyr || !vyr->pVyrGraphics) {
        return;
    }
    ++vyr->updateVisuals;
    s.movedFrame = vyr->frameCounter;
}

void FlyingSpriteLayer::render()
{
    for (size_t i = 0; i < all.size(); ++i) {
        placeStamp(i);
        stamp.render();
    }
    VyrBase::render();
}

// Every call overwrites the same stamp, so the returned reference describes sprite i only until
// the next call. The index is not checked and must be below the number of sprites.
const Renderable& FlyingSpriteLayer::placeStamp(size_t i)
{
    const Sprite& s = all[i];
    stamp.pSkin = s.skin;
    stamp.color = s.colour;
    stamp.lastXformFrame = s.movedFrame;
    stamp.placeInPlane(s.position, s.turn, V3(s.scale, s.scale, 1));
    return stamp;
}
