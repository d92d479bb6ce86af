#include "frontend/ContextLanguageSelect.h"

#include "media/Language.h"
#include "core/ResourceManager.h"
#include "core/Vyr.h"
#include "frontend/LanguageChoice.h"
#include "language/TextIds.h"
#include "media/Renderable.h"
#include "media/Skin.h"
#include "media/Texture.h"
#include "media/VyrInput.h"

namespace {

constexpr float kFlagPitch = 72;
constexpr float kHighlightScale = 1.4f;
constexpr int32_t kKeyLeft = 203;
constexpr int32_t kKeyRight = 205;
constexpr int32_t kKeyEnter = 28;
constexpr int32_t kKeySpace = 57;

}  // namespace

ContextLanguageSelect::ContextLanguageSelect()
{
    deleteWhenFinished = true;
    cancelable = false;
    clearColor = 0xff000000;
    Texture* flagSheet = FIND_RESOURCE(Texture, u"languageFlags");
    const Language& language = *vyr->pLanguage;
    for (int32_t i = 0; i < LANGUAGE_COUNT; ++i) {
        if (language.isLanguageEnabled(i)) {
            languages.push_back(i);
        }
    }
    const float left = -kFlagPitch * static_cast<float>(languages.size() - 1) / 2;
    for (size_t n = 0; n < languages.size(); ++n) {
        const int32_t frame = LanguageChoice::isoCode2skinIndex(language.getTextOfLanguage(languages[n], TXT_LANGUAGEISOCODE));
        auto* flag = new Renderable();
        flag->setSkin(flagSheet->skins[static_cast<size_t>(frame)]);
        flag->setPosition(V3(left + kFlagPitch * static_cast<float>(n), 0, 0));
        addChild(flag);
        flags.push_back(flag);
    }
    highlight(0);
}

void ContextLanguageSelect::tickContents(double t, double step)
{
    Context::tickContents(t, step);
    const VyrInput& input = *vyr->pInput;
    if (input.isKeyPressed(kKeyLeft) && highlighted > 0) {
        highlight(highlighted - 1);
    }
    if (input.isKeyPressed(kKeyRight) && highlighted + 1 < flags.size()) {
        highlight(highlighted + 1);
    }
    if (input.isKeyPressed(kKeyEnter) || input.isKeyPressed(kKeySpace)) {
        choose(highlighted);
        return;
    }
    if (input.isAnyPointerPressed()) {
        for (size_t n = 0; n < flags.size(); ++n) {
            if (flags[n]->isPointInsideBounds(mousePosition, 1.0f)) {
                choose(n);
                return;
            }
        }
    }
}

void ContextLanguageSelect::highlight(size_t index)
{
    for (size_t n = 0; n < flags.size(); ++n) {
        const float s = n == index ? kHighlightScale : 1.0f;
        flags[n]->setScale(V3(s, s, 1));
    }
    highlighted = index;
}

void ContextLanguageSelect::choose(size_t index)
{
    if (index < languages.size()) {
        vyr->defaultLanguage = languages[index];
        finished = true;
    }
}
