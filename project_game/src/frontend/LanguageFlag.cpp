/*
 * Shows one frame of the flag texture and watches for a pointer press on it. The choice leaves
 * through the engine's defaultLanguage, and the screen is closed through the context manager.
 */
#include "frontend/LanguageFlag.h"

#include "appdata/Global.h"
#include "core/ErrorManager.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "media/PixelFactor.h"
#include "media/Texture.h"
#include "media/VyrInput.h"
#include "scene/Context.h"
#include "scene/ContextManager.h"

LanguageFlag::LanguageFlag(int32_t language_, int32_t skinIndex) : language(language_)
{
    Texture* tex = FIND_RESOURCE(Texture, u"languageFlags");
    // Checked before the index is used below; a negative value would turn into a huge size_t.
    if (skinIndex < 0 || skinIndex >= static_cast<int32_t>(tex->skins.size())) {
        failedCheck("skinIndex >= 0 && skinIndex < tex->skins.size()", u"LanguageFlag::LanguageFlag", __FILE__,
                    __LINE__);
    }
    // A pointer target: the press test maps the pointer into the flag.
    bHasInvXform = true;
    setSkin(tex->skins[static_cast<size_t>(skinIndex)]);
    setScaleXY(static_cast<float>(pixelFactor()));
}

void LanguageFlag::tick(double, double)
{
    const auto* context = static_cast<Context*>(findContext());
    if (context && vyr->pInput->isAnyPointerPressed() && isPointInsideSkin(context->mousePosition)) {
        vyr->defaultLanguage = language;
        // Finishes the top screen, not the context found above, so the flags' screen has to be the
        // top one.
        global->contextManager->topScreen->finished = true;
    }
}

V3 LanguageFlag::getNavigationPoint(int32_t index)
{
    // A flag has a single point, at index 0. The flag must be inside a context when asked for it.
    if (index != 0) {
        return kNoPoint;
    }
    return static_cast<Context*>(findContext())->worldToPointer(position);
}
