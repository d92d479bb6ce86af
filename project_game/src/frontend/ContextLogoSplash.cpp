/*
 * Does all its work in the constructor: the sprite's lifetime and the screen's duration are
 * separate numbers, so a change to one needs a matching change to the other.
 */
#include "frontend/ContextLogoSplash.h"

#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "effects/TimedSprite.h"
#include "media/Skin.h"

ContextLogoSplash::ContextLogoSplash()
{
    duration = 3.5;
    deleteWhenFinished = true;
    skippable = true;
    showPointer = false;
    clearColor = 0xFF000000;
    auto* sprite = new TimedSprite();
    sprite->setSkin(FIND_RESOURCE(Skin, u"quorvane:0"));
    sprite->scaleMode = Renderable::SCALE_ASPECT;
    sprite->lifetime = 2.5;
    sprite->fadeIn = 0.25;
    sprite->fadeOut = 0.5;
    sprite->onXformChanged();
    addChild(sprite);
}
