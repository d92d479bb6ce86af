/*
 * When fired, looks up bubbleTextID in the language store and passes any text found to the session
 * world as a speech bubble, creating no object.
 */
#include "level/EditorSpeechBubble.h"

#include "base/SessionWorld.h"
#include "core/PropertyContainer.h"
#include "core/PropertyUString.h"
#include "core/Vyr.h"
#include "media/Language.h"
#include "net/ClientOnlyScope.h"

VYR_REGISTER(EditorSpeechBubble, A99Object);

void EditorSpeechBubble::addPropertiesTo(PropertyContainer& container)
{
    A99Object::addPropertiesTo(container);
    container.append(new PropertyUString(u"bubbleTextID", 0, &bubbleTextID));
}

VyrBase* EditorSpeechBubble::spawnInGameObject(int32_t&)
{
    ClientOnlyScope scope;
    SessionWorld* world = SessionWorld::current();
    if (scope.skip || !world || !vyr->pLanguage) {
        return nullptr;
    }
    const std::u16string text = vyr->pLanguage->getTextByString(bubbleTextID, false);
    if (!text.empty()) {
        world->showSpeechBubble(0, text, 0.0);
    }
    // The early exits return null too, so the result does not tell whether a text was shown.
    return nullptr;
}
