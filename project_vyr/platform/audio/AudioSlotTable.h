#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// What a handle names; it is kept in the handle's top two bits, so no valid handle is 0.
enum class AudioHandleKind : uint32_t { Sample = 1, Channel = 2, Stream = 3 };

// The handle and slot bookkeeping of one kind of object. Objects live in slots; a handle names the kind, the
// slot and the slot's generation, so it goes stale when the slot is freed or reused.
class AudioSlotTable {
public:
    static constexpr size_t kNone = SIZE_MAX;
    static constexpr size_t kMaxSlots = 0xFFFF;

    explicit AudioSlotTable(AudioHandleKind kind) : kind(kind) {}

    // The slot a live handle of this kind names; kNone when the handle is stale or of another kind.
    size_t find(uint32_t handle) const;
    // Takes the first free slot, or a new one after the last; kNone when the table is full.
    size_t take();
    // Frees a slot taken: its handle goes stale.
    void release(size_t slot);

    uint32_t handleAt(size_t slot) const;
    size_t size() const { return slots.size(); }
    bool isUsed(size_t slot) const { return slots[slot].used; }

private:
    struct Slot {
        bool used = false;
        uint32_t generation = 0;
    };
    AudioHandleKind kind;
    std::vector<Slot> slots;
    size_t usedSlots = 0;  // while every slot is used, a new one is added without a search
};

// Objects of one kind, each in a slot of the table and named by its handle.
template <class T>
class AudioSlots {
public:
    explicit AudioSlots(AudioHandleKind kind) : table(kind) {}

    T* find(uint32_t handle)
    {
        size_t slot = table.find(handle);
        return slot == AudioSlotTable::kNone ? nullptr : &values[slot];
    }

    // The new object's handle; 0 when the table is full, and then `value` is left as it was.
    uint32_t add(T&& value)
    {
        size_t slot = table.take();
        if (slot == AudioSlotTable::kNone) {
            return 0;
        }
        if (slot == values.size()) {
            values.emplace_back();
        }
        values[slot] = std::move(value);
        return table.handleAt(slot);
    }

    // Frees the object of a live handle; nothing for a stale one.
    void remove(uint32_t handle)
    {
        size_t slot = table.find(handle);
        if (slot != AudioSlotTable::kNone) {
            table.release(slot);
            values[slot] = T{};
        }
    }

    // Visits every live object with its handle, in slot order; the visit may remove objects.
    template <class F>
    void forEach(F&& visit)
    {
        for (size_t slot = 0; slot < table.size(); slot++) {
            if (table.isUsed(slot)) {
                visit(table.handleAt(slot), values[slot]);
            }
        }
    }

private:
    AudioSlotTable table;
    std::vector<T> values;
};
