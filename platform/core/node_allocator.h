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

// make_shared for nodes: the node and its shared count in one pooled block.
template <class T, class... Args>
std::shared_ptr<T> makeNode(Args&&... args) {
    return std::allocate_shared<T>(NodeAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace plat
