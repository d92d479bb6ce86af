#pragma once
#include <algorithm>
#include <array>
#include <cstddef>

#include "core/ObjectLink.h"
#include "core/PropertyReferenceBase.h"

// A stored reference from one level object to another: a watching link (empty once the target is gone) with
// the plain pointer the property machinery writes through. Level files carry it as an object reference.
template <class T>
class EditorReference {
public:
    explicit EditorReference(VyrBase* owner) : link(owner) {}

    T* get() const { return static_cast<T*>(link.get()); }
    // Whether the reference names an object, as the checks write it ("pBezier != NULL").
    bool operator!=(std::nullptr_t) const { return get() != nullptr; }
    void set(T* target)
    {
        pointer = target;
        link.set(target);
    }
    // Whether the link is this reference's own (a cleared link's event names it).
    bool watches(const ObjectLink* watched) const { return watched == &link; }
    // The property over the reference; by default a duplicate in the editor shares the target.
    PropertyReferenceBase* property(std::u16string name, int32_t flags = PROPERTY_RAWPOINTER)
    {
        return new PropertyReferenceBase(std::move(name), flags, &pointer, &T::classRecord, &link);
    }

private:
    T* pointer = nullptr;
    ObjectLink link;
};

// A row of reference slots that a click toggles: an object already in it leaves and the later ones move up (the
// last slot empties); a new one takes the first empty slot, or the last slot when all are taken.
template <class T, size_t N>
void toggleInSlots(std::array<EditorReference<T>, N>& slots, T* object)
{
    const auto at = std::find_if(slots.begin(), slots.end(), [object](const auto& s) { return s.get() == object; });
    if (at == slots.end()) {
        const auto free = std::find_if(slots.begin(), slots.end(), [](const auto& s) { return !s.get(); });
        (free == slots.end() ? slots.back() : *free).set(object);
        return;
    }
    for (auto move = at; move + 1 != slots.end(); ++move) {
        move->set((move + 1)->get());
    }
    slots.back().set(nullptr);
}
