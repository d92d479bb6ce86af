#include "core/ZeroedBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace {

// Each block starts with its size, ahead of the bytes handed out.
constexpr size_t kHeader = alignof(std::max_align_t);
// Blocks this large come from fresh pages of the system and go back to it when freed; a few freed ones are kept
// for the next buffers of their size (connections and messages come and go in pairs), which clear them again.
constexpr size_t kKeptFrom = 64 * 1024;
constexpr size_t kKeptBlocks = 8;

size_t sizeOf(const uint8_t* block)
{
    size_t size = 0;
    std::memcpy(&size, block, sizeof(size));
    return size;
}

// The kept blocks and their lock, made once and never destroyed: buffers of static objects may still be freed
// after the end of main.
std::mutex& keptLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

std::vector<uint8_t*>& keptBlocks()
{
    static auto* blocks = new std::vector<uint8_t*>;
    return *blocks;
}

// A kept block of that size, cleared, or null.
uint8_t* takeKept(size_t size)
{
    uint8_t* block = nullptr;
    {
        const std::lock_guard<std::mutex> hold(keptLock());
        std::vector<uint8_t*>& blocks = keptBlocks();
        const auto it = std::find_if(blocks.begin(), blocks.end(), [&](uint8_t* b) { return sizeOf(b) == size; });
        if (it != blocks.end()) {
            block = *it;
            blocks.erase(it);
        }
    }
    if (block) {
        std::memset(block + kHeader, 0, size);
    }
    return block;
}

// Keeps the block; false when enough are kept already.
bool keep(uint8_t* block)
{
    const std::lock_guard<std::mutex> hold(keptLock());
    if (keptBlocks().size() >= kKeptBlocks) {
        return false;
    }
    keptBlocks().push_back(block);
    return true;
}

uint8_t* takeBlock(size_t size)
{
    uint8_t* block = size >= kKeptFrom ? takeKept(size) : nullptr;
    if (!block) {
        block = static_cast<uint8_t*>(std::calloc(kHeader + size, 1));
        if (!block) {
            throw std::bad_alloc();
        }
        std::memcpy(block, &size, sizeof(size));
    }
    return block + kHeader;
}

}  // namespace

ZeroedBuffer::ZeroedBuffer(size_t size) : bytes(takeBlock(size)), length(size) {}

void ZeroedBuffer::Free::operator()(uint8_t* p) const
{
    uint8_t* block = p - kHeader;
    if (sizeOf(block) < kKeptFrom || !keep(block)) {
        std::free(block);
    }
}
