// The heap prepared at start: see heap.h.
#include "app/heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace tavro {

#ifndef TAVRO_OWN_ALLOCATOR
namespace {
bool prepared = false;
}
#endif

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
    prepared = true;
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // One block beyond the free top makes the heap grow by the pad; freed,
    // it leaves the pad in place. Volatile, or the pair would be optimised
    // away. Its end is written to (malloc marks the next block there), and
    // a page touched before the room is marked keeps its 2 MB from ever
    // being one huge page: the end lies far up, where a start never reaches.
    void* volatile grow = std::malloc(largest_heap_block - huge);
    std::free(grow);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    HeapRoom room{(before + huge - 1) & ~(huge - 1), after & ~(huge - 1)};
    if (room.empty() || madvise(reinterpret_cast<void*>(room.begin), room.end - room.begin, MADV_HUGEPAGE) != 0)
        return {};
    // The free top of the heap starts below the first huge page, up to 2 MB
    // below it: that much would still be faulted in page by page. A block
    // that reaches from the top's start to the first huge page is set aside
    // for the program's life, so that allocation starts in the room; it is
    // never touched beyond its first page. A block malloc finds elsewhere is
    // given back.
    constexpr std::uintptr_t header = 2 * sizeof(std::size_t), probe_size = 256u << 10;
    void* volatile probe = std::malloc(probe_size);
    const auto top = reinterpret_cast<std::uintptr_t>(probe) - header;
    std::free(probe);
    static void* head = nullptr;
    if (top < room.begin && room.begin - top >= 4096) {
        head = std::malloc(room.begin - top - sizeof(std::size_t));
        if (reinterpret_cast<std::uintptr_t>(head) != top + header) {
            std::free(head);  // not where the top was: give it back
            head = nullptr;
        }
    }
    return room;
#endif
}

void settleHeap() {
#ifndef TAVRO_OWN_ALLOCATOR
    if (!std::exchange(prepared, false)) return;
    // malloc's own pad; the free top beyond the trim threshold goes back to
    // the system at the next free that reaches it.
    constexpr int default_pad = 128 << 10, trim_threshold = 8 << 20;
    mallopt(M_TOP_PAD, default_pad);
    mallopt(M_TRIM_THRESHOLD, trim_threshold);
#endif
}

}  // namespace tavro
