/*
 * Ties an object to a level object by identity: carry() sends only the number, and the reader
 * looks it up in its own level through bind().
 */
#include "base/LevelObjectLink.h"

#include "base/LevelDirectory.h"
#include "core/Packet.h"

void LevelObjectLink::bind(int32_t uid)
{
    // Kept even when nothing is found, so carry() still passes it on.
    editorUID = uid;
    const LevelDirectory* level = LevelDirectory::current();
    Renderable* found = nullptr;
    if (level && uid >= 0) {
        found = where == SCENERY ? level->findScenery(uid) : level->findListed(uid);
    }
    object = found;
}

void LevelObjectLink::carry(Packet& packet)
{
    int32_t uid = editorUID;
    packet.doPackedInt(uid);
    if (!packet.bWriting && !packet.failed()) {
        bind(uid);
    }
}
