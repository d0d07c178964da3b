#include "platform/core/node_allocator.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Sanitizer builds take every node from the general heap, so that a use after free
// is still reported.
#if defined(__SANITIZE_ADDRESS__)
#define PLAT_NODE_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLAT_NODE_POOL 0
#endif
#endif
#ifndef PLAT_NODE_POOL
#define PLAT_NODE_POOL 1
#endif

namespace plat::nodemem {

namespace {
constexpr std::size_t kGranule = alignof(std::max_align_t);
constexpr std::size_t kLargest = 1024;  // larger blocks come from the general heap
constexpr std::size_t kClasses = kLargest / kGranule;
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::size_t kLine = 64;
// Once a thread's nodes fill this much, its chunks are huge pages. A screen of tens of
// thousands of nodes spans more small pages than the address cache holds, and each
// walk over it (entering, leaving, animating) would then pay a page walk every few
// nodes; a thread with a few screens' worth stays on small chunks.
constexpr std::size_t kHugeChunkBytes = 2 * 1024 * 1024;

// Free blocks of one size, newest last. An array rather than a list threaded through
// the blocks: handing out a block needs no read of the block itself, and the blocks a
// burst will take next are known, so they are fetched a few requests ahead.
struct FreeStack {
    void** slots;
    std::size_t count, capacity;
};

// Per thread, so that no lock is needed; a block freed on another thread than the one
// that made it simply joins that thread's stacks. Plain data with nothing to destroy:
// nodes may still be let go while the program ends.
struct Pool {
    FreeStack free[kClasses];
    char* carve;  // unused rest of the newest chunk
    std::size_t left;
    std::size_t carved;  // bytes of all chunks so far
};
thread_local Pool tPool{};

std::size_t classOf(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule - 1; }

// After a large tree was freed its blocks are cold; fetching the one a few requests
// ahead lets a burst overlap those misses, and the new node's constructor writes to
// lines already on their way.
constexpr std::size_t kFetchAhead = 4, kSlotsAhead = 32;
void prefetchBlock(const void* b, std::size_t size) {
    for (std::size_t off = 0; off < size; off += kLine) __builtin_prefetch(static_cast<const char*>(b) + off, 1);
}

// A new chunk, starting on a cache line, so a block whose size is a whole number of
// lines (a plain node's) starts on one too and the node can lay out its members by line.
char* newChunk(Pool& pool) {
    std::size_t bytes = pool.carved >= kHugeChunkBytes ? kHugeChunkBytes : kChunkBytes;
    std::size_t align = bytes == kHugeChunkBytes ? kHugeChunkBytes : kLine;
    char* chunk = static_cast<char*>(::operator new(bytes, std::align_val_t(align)));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only a hint: where the system has no huge pages to give, the chunk stays as it is.
    if (bytes == kHugeChunkBytes) madvise(chunk, bytes, MADV_HUGEPAGE);
#endif
    pool.left = bytes;
    pool.carved += bytes;
    return chunk;
}

bool push(FreeStack& s, void* block) {
    if (s.count == s.capacity) {
        std::size_t grown = s.capacity ? s.capacity * 2 : 256;
        auto* slots = static_cast<void**>(std::realloc(s.slots, grown * sizeof(void*)));
        if (!slots) return false;
        s.slots = slots;
        s.capacity = grown;
    }
    s.slots[s.count++] = block;
    return true;
}
}  // namespace

void* allocate(std::size_t bytes) {
    if (!PLAT_NODE_POOL || bytes == 0 || bytes > kLargest) return ::operator new(bytes);
    Pool& pool = tPool;
    std::size_t c = classOf(bytes);
    std::size_t size = (c + 1) * kGranule;
    FreeStack& s = pool.free[c];
    if (s.count) {
        void* b = s.slots[--s.count];
        if (s.count >= kFetchAhead) prefetchBlock(s.slots[s.count - kFetchAhead], size);
        // The stack of a large tree's blocks is cold too where the burst will read it next.
        if (s.count >= kSlotsAhead) __builtin_prefetch(&s.slots[s.count - kSlotsAhead]);
        return b;
    }
    if (pool.left < size) {
        // The rest of the old chunk (under one block) is left unused; chunks are never
        // returned, their blocks are reused.
        pool.carve = newChunk(pool);
    }
    void* out = pool.carve;
    pool.carve += size;
    pool.left -= size;
    return out;
}

void release(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (!PLAT_NODE_POOL || bytes == 0 || bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    // Without room to remember it the block stays unused: only when memory ran out.
    push(tPool.free[classOf(bytes)], block);
}

}  // namespace plat::nodemem
