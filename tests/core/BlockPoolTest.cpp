#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/BlockPool.h"

// Blocks of every size, around the edges of the pool's size classes and past the largest, may all be live at
// once without sharing a byte, and come back sound after being released in an order other than their own.
TEST(BlockPool, LiveBlocksOfAnySizeNeverOverlap)
{
    struct Block {
        uint8_t* bytes;
        size_t size;
        uint8_t mark;
    };
    for (int round = 0; round < 3; ++round) {
        std::vector<Block> blocks;
        for (size_t size : {1, 63, 64, 65, 127, 128, 640, 1000, 1023, 1024, 1025, 4096}) {
            for (int copy = 0; copy < 40; ++copy) {
                const auto mark = static_cast<uint8_t>(blocks.size() * 7 + 1);
                auto* bytes = static_cast<uint8_t*>(BlockPool::allocate(size));
                ASSERT_EQ(reinterpret_cast<uintptr_t>(bytes) % alignof(std::max_align_t), 0u) << size;
                std::fill(bytes, bytes + size, mark);
                blocks.push_back({bytes, size, mark});
            }
        }
        for (const Block& b : blocks) {
            EXPECT_TRUE(std::all_of(b.bytes, b.bytes + b.size, [&](uint8_t v) { return v == b.mark; })) << b.size;
        }
        // Every other block first, then the rest: the free lists are then out of address order.
        for (size_t start : {size_t{0}, size_t{1}}) {
            for (size_t i = start; i < blocks.size(); i += 2) {
                BlockPool::release(blocks[i].bytes, blocks[i].size);
            }
        }
    }
}
