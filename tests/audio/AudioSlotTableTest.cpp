/*
 * Pins down how audio handles are built and when they stop being valid, first on the bare slot
 * table and then on the container that stores objects by handle. A handle packs the kind into the
 * top 2 bits, a generation into the next 14 and the slot into the low 16. Reusing a slot raises
 * its generation, which makes older handles stale.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioSlotTable.h"

TEST(AudioSlotTable, HandlesNameTheKindTheSlotAndItsGeneration)
{
    AudioSlotTable table(AudioHandleKind::Channel);
    size_t first = table.take();
    size_t second = table.take();
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(second, 1u);
    EXPECT_EQ(table.handleAt(first), 0x80000000u);
    EXPECT_EQ(table.handleAt(second), 0x80000001u);
    EXPECT_EQ(table.find(0x80000001u), second);
    // The same slot under another kind, or a slot never taken, names nothing.
    EXPECT_EQ(table.find(0x40000001u), AudioSlotTable::kNone);
    EXPECT_EQ(table.find(0x80000002u), AudioSlotTable::kNone);
    EXPECT_EQ(table.find(0), AudioSlotTable::kNone);

    // A freed slot is taken again first, under its next generation: the old handle stays stale.
    uint32_t old = table.handleAt(first);
    table.release(first);
    EXPECT_EQ(table.find(old), AudioSlotTable::kNone);
    EXPECT_EQ(table.take(), first);
    // Generation 1 in slot 0: 0x80000000 + (1 << 16).
    EXPECT_EQ(table.handleAt(first), 0x80010000u);
    EXPECT_EQ(table.find(old), AudioSlotTable::kNone);
    EXPECT_EQ(table.find(0x80010000u), first);
}

TEST(AudioSlotTable, GenerationsWrapWithinTheirFourteenBits)
{
    AudioSlotTable table(AudioHandleKind::Stream);
    size_t slot = table.take();
    // 0x4000 rounds bring the 14-bit generation back to 0; a carry past it would spill into the
    // kind bits.
    for (int i = 0; i < 0x4000; i++) {
        table.release(slot);
        table.take();
    }
    EXPECT_EQ(table.handleAt(slot), 0xC0000000u);
}

TEST(AudioSlotTable, FullTableRefusesAndLeavesTheValue)
{
    AudioSlots<std::string> slots(AudioHandleKind::Sample);
    for (size_t i = 0; i < AudioSlotTable::kMaxSlots; i++) {
        ASSERT_NE(slots.add(std::string("value")), 0u);
    }
    std::string kept = "kept";
    EXPECT_EQ(slots.add(std::move(kept)), 0u);
    // std::move only permits a move, so a refused add must leave the string untouched.
    EXPECT_EQ(kept, "kept");
}

TEST(AudioSlots, ObjectsAreFoundByTheirHandleUntilRemoved)
{
    AudioSlots<std::string> slots(AudioHandleKind::Sample);
    uint32_t a = slots.add("a");
    uint32_t b = slots.add("b");
    ASSERT_NE(slots.find(a), nullptr);
    EXPECT_EQ(*slots.find(a), "a");
    EXPECT_EQ(*slots.find(b), "b");
    slots.remove(a);
    // Removing a stale handle again must do nothing.
    slots.remove(a);
    EXPECT_EQ(slots.find(a), nullptr);
    uint32_t c = slots.add("c");
    EXPECT_NE(c, a);
    EXPECT_EQ(c & 0xFFFF, a & 0xFFFF);
    std::string visited;
    slots.forEach([&](uint32_t handle, std::string& value) {
        visited += value;
        slots.remove(handle);
    });
    // Visiting follows slot order: "c" took over slot 0 from "a", and "b" is in slot 1. Each entry
    // may be removed during its own visit.
    EXPECT_EQ(visited, "cb");
    EXPECT_EQ(slots.find(b), nullptr);
    EXPECT_EQ(slots.find(c), nullptr);
}
