#include "platform/core/node_allocator.h"

#include <new>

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

struct FreeBlock {
    FreeBlock* next;
};

// Per thread, so that no lock is needed; a block freed on another thread than the one
// that made it simply joins that thread's list.
struct Pool {
    FreeBlock* free[kClasses];
    char* carve;  // unused rest of the newest chunk
    std::size_t left;
};
thread_local Pool tPool{};

std::size_t classOf(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule - 1; }

// After a large tree was freed its blocks are cold. Fetching the next block of a size
// when one is handed out lets a burst of requests overlap those misses instead of
// waiting for each block's link in turn, and the new node's constructor writes to
// lines already on their way.
void prefetchBlock(const FreeBlock* b, std::size_t size) {
    constexpr std::size_t kLine = 64;
    for (std::size_t off = 0; off < size; off += kLine)
        __builtin_prefetch(reinterpret_cast<const char*>(b) + off, 1);
}
}  // namespace

void* allocate(std::size_t bytes) {
    if (!PLAT_NODE_POOL || bytes == 0 || bytes > kLargest) return ::operator new(bytes);
    Pool& pool = tPool;
    std::size_t c = classOf(bytes);
    std::size_t size = (c + 1) * kGranule;
    if (FreeBlock* b = pool.free[c]) {
        pool.free[c] = b->next;
        if (b->next) prefetchBlock(b->next, size);
        return b;
    }
    if (pool.left < size) {
        // The rest of the old chunk (under one block) is left unused; chunks are never
        // returned, their blocks are reused.
        pool.carve = static_cast<char*>(::operator new(kChunkBytes));
        pool.left = kChunkBytes;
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
    auto* b = static_cast<FreeBlock*>(block);
    Pool& pool = tPool;
    std::size_t c = classOf(bytes);
    b->next = pool.free[c];
    pool.free[c] = b;
}

}  // namespace plat::nodemem
