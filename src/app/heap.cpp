// The heap prepared at start: see heap.h.
#include "app/heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

namespace tavro {

HeapRoom prepareHeap() {
#ifdef TAVRO_OWN_ALLOCATOR
    return {};
#else
    constexpr std::uintptr_t pad = 64u << 20, huge = 2u << 20;
    constexpr int largest_heap_block = 32 << 20;
    // Set before any thread starts: the arena limit is read when the first
    // thread allocates. Setting the pad or the threshold fixes malloc's
    // otherwise moving limits; the threshold given is the most they reach.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, largest_heap_block);
    mallopt(M_TOP_PAD, static_cast<int>(pad));
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // One block beyond the free top makes the heap grow by the pad; freed,
    // it leaves the pad in place. Volatile, or the pair would be optimised away.
    void* volatile grow = std::malloc(1u << 20);
    std::free(grow);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    HeapRoom room{(before + huge - 1) & ~(huge - 1), after & ~(huge - 1)};
    if (room.empty() || madvise(reinterpret_cast<void*>(room.begin), room.end - room.begin, MADV_HUGEPAGE) != 0)
        return {};
    return room;
#endif
}

}  // namespace tavro
