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
    T* allocate(std::size_t n) { return static_cast<T*>(nodemem::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { nodemem::release(p, n * sizeof(T)); }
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
