// How the program's heap is laid out, set once when the program starts.
#pragma once

#include <cstdint>

// The checked builds' allocator replaces malloc and keeps a heap of its own.
#if defined(__SANITIZE_ADDRESS__)
#define TAVRO_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVRO_OWN_ALLOCATOR 1
#endif
#endif

namespace tavro {

// The part of the heap made ready for huge pages: [begin, end), empty when
// the heap could not be prepared (another allocator, no kernel support).
struct HeapRoom {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
    bool empty() const { return end <= begin; }
};

// Called first thing in main, before the program allocates much. A start
// touches some 15 MB of fresh heap; page by page that is about 4,000 page
// faults, and under a hypervisor each costs 10 µs or more. Here the heap
// grows once, ahead of need, by a pad the kernel may back with huge pages
// (2 MB per fault), and every thread allocates from that one heap rather
// than from arenas of its own that fault page by page: the threads that run
// at start (the game registry, fonts, sound) and later (the solvers) rarely
// allocate at the same moment. Blocks of up to 32 MB come from the heap too
// (malloc's own limit for blocks it moves there once one has been freed).
// Memory not touched stays unused; without kernel support the pad is only
// address space.
HeapRoom prepareHeap();

// Called once the first game is on the table: from then on the heap gives
// freed memory back as malloc would (a free top of more than 8 MB returns
// to the system), so that a peak later on (the game selector's previews,
// say) does not stay resident for the program's life. Does nothing unless
// prepareHeap ran.
void settleHeap();

}  // namespace tavro
