/*
 * Hands out slots and checks handles by rebuilding the slot's current handle and comparing.
 * Releasing a slot raises its generation, so the old handle no longer matches.
 */
#include "platform/audio/AudioSlotTable.h"

#include <algorithm>

size_t AudioSlotTable::find(uint32_t handle) const
{
    size_t slot = handle & 0xFFFF;
    if ((handle >> 30) != uint32_t(kind) || slot >= slots.size() || !slots[slot].used || handleAt(slot) != handle) {
        return kNone;
    }
    return slot;
}

size_t AudioSlotTable::take()
{
    auto free = usedSlots == slots.size()
                    ? slots.end()
                    : std::find_if(slots.begin(), slots.end(), [](const Slot& slot) { return !slot.used; });
    if (free == slots.end()) {
        // The limit keeps every slot index within the handle's low 16 bits.
        if (slots.size() >= kMaxSlots) {
            return kNone;
        }
        free = slots.insert(slots.end(), Slot{});
    }
    free->used = true;
    usedSlots++;
    return size_t(free - slots.begin());
}

void AudioSlotTable::release(size_t slot)
{
    slots[slot].used = false;
    slots[slot].generation++;
    usedSlots--;
}

uint32_t AudioSlotTable::handleAt(size_t slot) const
{
    // Kind 2, generation 3 and slot 5 give 0x80030005.
    return (uint32_t(kind) << 30) | ((slots[slot].generation & 0x3FFF) << 16) | uint32_t(slot);
}
