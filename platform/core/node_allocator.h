// Memory for scene nodes. Screens build and drop thousands of nodes at a time; the
// general heap serves such bursts slowly once its small per-size caches overflow, so
// nodes come from free lists of a few block sizes instead. Freed blocks stay for the
// next node of their size: the pool holds at most what was alive at once.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace plat {

namespace nodemem {
void* allocate(std::size_t bytes);
void release(void* block, std::size_t bytes) noexcept;

// The free stacks, here so that a node's allocator takes and gives back blocks in line:
// the size of a node is known where it is made, so its class and the lines to fetch are
// worked out by the compiler and a take is a few instructions, not a call.
namespace pool {
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kOn = false;  // every block from the general heap, so a use after free is reported
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kOn = false;
#else
inline constexpr bool kOn = true;
#endif
#else
inline constexpr bool kOn = true;
#endif
inline constexpr std::size_t kGranule = alignof(std::max_align_t);
inline constexpr std::size_t kLargest = 1024;  // larger blocks come from the general heap
inline constexpr std::size_t kClasses = kLargest / kGranule;
inline constexpr std::size_t kLine = 64;
// After a large tree was freed its blocks are cold; fetching the one a few requests
// ahead lets a burst overlap those misses, and the new node's constructor writes to
// lines already on their way.
inline constexpr std::size_t kFetchAhead = 4, kSlotsAhead = 32;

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
extern thread_local constinit Pool tPool;

constexpr std::size_t classOf(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule - 1; }

[[gnu::always_inline]] inline void prefetchBlock(const void* b, std::size_t size) {
    for (std::size_t off = 0; off < size; off += kLine) __builtin_prefetch(static_cast<const char*>(b) + off, 1);
}

// The slow ends: a new block carved from a chunk, and a stack grown to take one more.
void* carve(std::size_t sizeClass);
void pushGrowing(FreeStack& s, void* block) noexcept;

// A block of the class; in line where the class is a constant, so that the size and
// the lines to fetch are too.
[[gnu::always_inline]] inline void* takeOf(std::size_t sizeClass) {
    FreeStack& s = tPool.free[sizeClass];
    if (s.count == 0) [[unlikely]]
        return carve(sizeClass);
    void* b = s.slots[--s.count];
    if (s.count >= kFetchAhead) prefetchBlock(s.slots[s.count - kFetchAhead], (sizeClass + 1) * kGranule);
    // The stack of a large tree's blocks is cold too where the burst will read it next.
    if (s.count >= kSlotsAhead) __builtin_prefetch(&s.slots[s.count - kSlotsAhead]);
    return b;
}

[[gnu::always_inline]] inline void giveTo(std::size_t sizeClass, void* block) noexcept {
    FreeStack& s = tPool.free[sizeClass];
    if (s.count == s.capacity) [[unlikely]]
        return pushGrowing(s, block);
    s.slots[s.count++] = block;
}

template <std::size_t Bytes>
inline constexpr bool kPooledSize = kOn && Bytes > 0 && Bytes <= kLargest;
}  // namespace pool

// Asks for a node's memory ahead of use: its shared count just before it and the lines
// of a node of the toolkit (a widget, an image, a label). A walk over a large tree calls
// it for the next sibling while it works on this one, so that the misses of both overlap.
[[gnu::always_inline]] inline void prefetchNode(const void* node) {
    constexpr int kLine = 64, kBefore = 16, kLines = 6;
    const char* p = static_cast<const char*>(node) - kBefore;
    for (int i = 0; i < kLines; ++i) __builtin_prefetch(p + i * kLine, 1);
}
}  // namespace nodemem

template <class T>
struct NodeAllocator {
    using value_type = T;
    static_assert(alignof(T) <= alignof(std::max_align_t), "node blocks are aligned like the general heap's");
    NodeAllocator() noexcept = default;
    template <class U>
    NodeAllocator(const NodeAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if constexpr (nodemem::pool::kPooledSize<sizeof(T)>)
            if (n == 1) return static_cast<T*>(nodemem::pool::takeOf(nodemem::pool::classOf(sizeof(T))));
        return static_cast<T*>(nodemem::allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if constexpr (nodemem::pool::kPooledSize<sizeof(T)>)
            if (n == 1 && p) return nodemem::pool::giveTo(nodemem::pool::classOf(sizeof(T)), p);
        nodemem::release(p, n * sizeof(T));
    }
    template <class U>
    bool operator==(const NodeAllocator<U>&) const noexcept { return true; }
};

// make_shared from the node pool: the object and its shared count in one pooled block.
// Nodes and the actions that animate them come from it, so that a walk over a large
// screen reads blocks that sit together, on few pages.
template <class T, class... Args>
std::shared_ptr<T> makePooled(Args&&... args) {
    return std::allocate_shared<T>(NodeAllocator<T>(), std::forward<Args>(args)...);
}

template <class T, class... Args>
std::shared_ptr<T> makeNode(Args&&... args) {
    return makePooled<T>(std::forward<Args>(args)...);
}

}  // namespace plat
