#pragma once
#include <cstddef>

// Memory for objects made and dropped by the thousand each second (particles): blocks of a few fixed sizes
// carved from large slabs and kept on free lists, so an object costs no trip to the general allocator and
// objects made one after another lie close together. Slabs live as long as the process. Larger requests go
// to the general allocator; so does everything under the address sanitizer, which must see each object.
class BlockPool {
public:
    static void* allocate(size_t size);
    // `size` is the one given to allocate.
    static void release(void* block, size_t size);
};

// A base that makes a class (and its subclasses) take its objects from the BlockPool.
class PoolAllocated {
public:
    static void* operator new(size_t size) { return BlockPool::allocate(size); }
    static void operator delete(void* block, size_t size) { BlockPool::release(block, size); }
};
