#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "core/ZeroedBuffer.h"

// Small blocks and large ones (which are kept when freed and handed out again) read as zeros however the buffer
// before them was written.
TEST(ZeroedBuffer, EveryNewBufferReadsAsZerosAfterOthersOfItsSizeWereWrittenAndFreed)
{
    for (const size_t size : {size_t{0}, size_t{100}, size_t{0x10000}, size_t{0x40000}}) {
        for (int round = 0; round < 12; ++round) {
            std::vector<std::unique_ptr<ZeroedBuffer>> buffers;
            for (int i = 0; i < 3; ++i) {
                buffers.push_back(std::make_unique<ZeroedBuffer>(size));
                ZeroedBuffer& buffer = *buffers.back();
                ASSERT_EQ(buffer.size(), size);
                ASSERT_TRUE(std::all_of(buffer.data(), buffer.data() + size, [](uint8_t b) { return b == 0; }))
                    << size << " round " << round;
                std::fill(buffer.data(), buffer.data() + size, uint8_t(0xA5));
            }
        }
    }
}
