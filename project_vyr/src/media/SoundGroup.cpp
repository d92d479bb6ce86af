/*
 * Picks among alternative sounds and enforces one shared interval by writing into the picked
 * sound's own play limit.
 */
#include "media/SoundGroup.h"

#include "core/ErrorManager.h"
#include "core/Logger.h"
#include "core/TimeKeeper.h"
#include "core/Vyr.h"
#include "core/VyrBasePointer.h"
#include "media/Sound.h"

void SoundGroup::addSound(Sound* sound)
{
    auto* entry = new VyrBasePointer();
    entry->pObject = sound;
    sounds.addChild(entry);
    // The value is copied, so set the group's interval before adding sounds.
    sound->minInterval = interval;
}

Sound* SoundGroup::pick()
{
    if (sounds.firstChild == nullptr) {
        failedCheck("!sounds.isEmpty()", VYR_LABEL, __FILE__, __LINE__);
    }
    auto* entry = static_cast<VyrBasePointer*>(sounds.pickRandomChild());
    // A repeat moves on to the next entry, and from the last one to the first.
    if (sounds.countChildren() > 2 && entry == lastPicked) {
        entry = static_cast<VyrBasePointer*>(entry->next != nullptr ? entry->next : sounds.firstChild);
    }
    lastPicked = entry;
    auto* sound = static_cast<Sound*>(entry->pObject);
    double now = vyr->pTimeKeeper->getTime();
    if (now >= interval + lastTime) {
        lastTime = now;
    } else {
        // Makes the check in SoundChannel::play count from the group's last sounding, even if this
        // member was silent then.
        sound->lastPlayTime = lastTime;
    }
    return sound;
}
