#include "platform/core/node_allocator.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace plat::nodemem {

namespace pool {
thread_local constinit Pool tPool{};
}  // namespace pool

using namespace pool;

namespace {
constexpr std::size_t kChunkBytes = 64 * 1024;
// Once a thread's nodes fill this much, its chunks are huge pages. A screen of tens of
// thousands of nodes spans more small pages than the address cache holds, and each
// walk over it (entering, leaving, animating) would then pay a page walk every few
// nodes; a thread with a few screens' worth stays on small chunks.
constexpr std::size_t kHugeChunkBytes = 2 * 1024 * 1024;

// A new chunk, starting on a cache line, so a block whose size is a whole number of
// lines (a plain node's) starts on one too and the node can lay out its members by line.
char* newChunk(Pool& p) {
    std::size_t bytes = p.carved >= kHugeChunkBytes ? kHugeChunkBytes : kChunkBytes;
    std::size_t align = bytes == kHugeChunkBytes ? kHugeChunkBytes : kLine;
    char* chunk = static_cast<char*>(::operator new(bytes, std::align_val_t(align)));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only a hint: where the system has no huge pages to give, the chunk stays as it is.
    if (bytes == kHugeChunkBytes) madvise(chunk, bytes, MADV_HUGEPAGE);
#endif
    p.left = bytes;
    p.carved += bytes;
    return chunk;
}
}  // namespace

namespace pool {

void* carve(std::size_t sizeClass) {
    Pool& p = tPool;
    std::size_t size = (sizeClass + 1) * kGranule;
    if (p.left < size) {
        // The rest of the old chunk (under one block) is left unused; chunks are never
        // returned, their blocks are reused.
        p.carve = newChunk(p);
    }
    void* out = p.carve;
    p.carve += size;
    p.left -= size;
    return out;
}

void pushGrowing(FreeStack& s, void* block) noexcept {
    std::size_t grown = s.capacity ? s.capacity * 2 : 256;
    auto* slots = static_cast<void**>(std::realloc(s.slots, grown * sizeof(void*)));
    // Without room to remember it the block stays unused: only when memory ran out.
    if (!slots) return;
    s.slots = slots;
    s.capacity = grown;
    s.slots[s.count++] = block;
}

}  // namespace pool

void* allocate(std::size_t bytes) {
    if (!kOn || bytes == 0 || bytes > kLargest) return ::operator new(bytes);
    return takeOf(classOf(bytes));
}

void release(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (!kOn || bytes == 0 || bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    giveTo(classOf(bytes), block);
}

}  // namespace plat::nodemem
