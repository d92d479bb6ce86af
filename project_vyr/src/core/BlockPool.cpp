#include "core/BlockPool.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace {

// The address sanitizer must see every object made and dropped, so under it the pool hands everything on.
#if defined(__SANITIZE_ADDRESS__)
#define VYR_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VYR_ADDRESS_SANITIZER
#endif
#endif
#ifdef VYR_ADDRESS_SANITIZER
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr size_t kGranule = 64;
constexpr size_t kLargest = 1024;
constexpr size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// The free blocks of one size, and the slabs they came from.
struct SizeClass {
    FreeBlock* free = nullptr;
    char* fresh = nullptr;
    char* freshEnd = nullptr;
};

struct Pools {
    std::mutex mutex;
    std::array<SizeClass, kLargest / kGranule> classes;
    std::vector<std::unique_ptr<char[]>> slabs;
};

Pools& pools()
{
    static Pools* p = new Pools;  // never destroyed: objects may be dropped after static destruction began
    return *p;
}

size_t classIndex(size_t size) { return (size + kGranule - 1) / kGranule - 1; }

void* carve(Pools& p, SizeClass& c, size_t blockBytes)
{
    if (c.fresh == nullptr || c.fresh + blockBytes > c.freshEnd) {
        // Blocks start on a cache line: an object's first fields (its links and flags) come in one load.
        p.slabs.push_back(std::unique_ptr<char[]>(new char[kSlabBytes + kGranule]));
        const auto start = reinterpret_cast<uintptr_t>(p.slabs.back().get());
        c.fresh = p.slabs.back().get() + (kGranule - start % kGranule) % kGranule;
        c.freshEnd = c.fresh + kSlabBytes;
    }
    void* block = c.fresh;
    c.fresh += blockBytes;
    return block;
}

}  // namespace

void* BlockPool::allocate(size_t size)
{
    if (!kPooled || size == 0 || size > kLargest) {
        return ::operator new(size);
    }
    Pools& p = pools();
    const size_t index = classIndex(size);
    const std::lock_guard<std::mutex> lock(p.mutex);
    SizeClass& c = p.classes[index];
    if (c.free != nullptr) {
        FreeBlock* block = c.free;
        c.free = block->next;
        return block;
    }
    return carve(p, c, (index + 1) * kGranule);
}

void BlockPool::release(void* block, size_t size)
{
    if (block == nullptr) {
        return;
    }
    if (!kPooled || size == 0 || size > kLargest) {
        ::operator delete(block);
        return;
    }
    Pools& p = pools();
    const std::lock_guard<std::mutex> lock(p.mutex);
    SizeClass& c = p.classes[classIndex(size)];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = c.free;
    c.free = freed;
}
