#include "core/BlockPool.h"

#include <sys/mman.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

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
// Slabs are cut from chunks the kernel is asked to back with large pages: thousands of particles walked twice a
// frame then sit on a few pages instead of a thousand, and the walks stop waiting on address translation.
constexpr size_t kChunkBytes = 2 * 1024 * 1024;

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
    char* chunk = nullptr;
    char* chunkEnd = nullptr;
};

Pools& pools()
{
    static Pools* p = new Pools;  // never destroyed: objects may be dropped after static destruction began
    return *p;
}

size_t classIndex(size_t size) { return (size + kGranule - 1) / kGranule - 1; }

// A new slab; slabs start on a chunk boundary plus whole slabs, so blocks start on a cache line and an
// object's first fields (its links and flags) come in one load.
char* newSlab(Pools& p)
{
    if (p.chunk == p.chunkEnd) {
        p.chunk = static_cast<char*>(std::aligned_alloc(kChunkBytes, kChunkBytes));
        if (p.chunk == nullptr) {
            throw std::bad_alloc();
        }
        ::madvise(p.chunk, kChunkBytes, MADV_HUGEPAGE);
        p.chunkEnd = p.chunk + kChunkBytes;
    }
    char* slab = p.chunk;
    p.chunk += kSlabBytes;
    return slab;
}

void* carve(Pools& p, SizeClass& c, size_t blockBytes)
{
    if (c.fresh == nullptr || c.fresh + blockBytes > c.freshEnd) {
        c.fresh = newSlab(p);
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
