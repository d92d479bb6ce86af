/*
 * Keeps the pointer picture at the current context's mouse position and animates presses. Each
 * tick looks up the texture if it is still missing, moves the picture, then sets its visibility
 * and press frame from the input, if there is any.
 */
#include "scene/MousePointer.h"

#include <algorithm>

#include "scene/Context.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "media/Skin.h"
#include "media/Texture.h"
#include "media/VyrInput.h"

namespace {

// The press shows fully after an eighth of a second.
constexpr float kPressRate = 8;
constexpr uint32_t kFaintAlpha = 64;
constexpr uint32_t kOpaqueAlpha = 255;

}  // namespace

void MousePointer::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    if (!texture && vyr->pResourceManager) {
        texture = static_cast<Texture*>(vyr->pResourceManager->find(false, u"mousePointer"));
    }
    if (vyr->currentContext) {
        setPosition(vyr->currentContext->mousePosition);
    }
    if (!vyr->pInput) {
        return;
    }
    showForInputMode(vyr->pInput->inputMode == VyrInput::MODE_TOUCH);
    updatePress(dt);
}

void MousePointer::showForInputMode(bool touchMode)
{
    const uint32_t alpha = !vyr->bDebugLocked && touchMode ? kFaintAlpha : kOpaqueAlpha;
    // Only the top byte, the alpha, is replaced; the colour set elsewhere survives.
    color = (color & 0x00FFFFFFu) | alpha << 24;
    bHidden = vyr->bDebugLocked && touchMode;
}

void MousePointer::updatePress(double dt)
{
    const VyrInput& input = *vyr->pInput;
    const bool down = input.isTouchDown(0) || input.isTouchDown(1);
    const float step = kPressRate * static_cast<float>(dt);
    pressProgress = std::clamp(pressProgress + (down ? step : -step), 0.0f, 1.0f);
    if (texture && !texture->skins.empty()) {
        // The cast rounds down, so the last frame appears only at full progress: with five skins,
        // 0.5 gives frame 2 and 0.9 gives frame 3.
        const auto frame = static_cast<size_t>(static_cast<float>(texture->skins.size() - 1) * pressProgress);
        setSkin(texture->skins[frame]);
    }
}
