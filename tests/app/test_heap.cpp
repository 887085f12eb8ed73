#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "app/heap.h"

namespace tavro {
namespace {

// The mapping of this process that holds an address: its "start-end" line
// of /proc/self/smaps and the flags the kernel lists for it.
struct Mapping {
    std::uintptr_t begin = 0, end = 0;
    std::string name, flags;
};

Mapping mappingOf(std::uintptr_t address) {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    Mapping m, found;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::istringstream in(line);
        std::string first;
        in >> first;
        const auto dash = first.find('-');
        if (dash != std::string::npos && first.find(':') == std::string::npos) {
            m = {};
            m.begin = std::stoull(first.substr(0, dash), nullptr, 16);
            m.end = std::stoull(first.substr(dash + 1), nullptr, 16);
            std::string perms, offset, dev, inode;
            in >> perms >> offset >> dev >> inode;
            std::getline(in >> std::ws, m.name);
            inside = m.begin <= address && address < m.end;
        } else if (inside && first == "VmFlags:") {
            std::getline(in, m.flags);
            found = m;
        }
    }
    return found;
}

bool huge(const Mapping& m) { return (m.flags + " ").find(" hg ") != std::string::npos; }

// The heap grows once into room marked for huge pages; large blocks and the
// blocks other threads ask for come from the heap, not from mappings of
// their own faulted in page by page; the pages below the room are left aside.
TEST(Heap, GrowsIntoRoomForHugePagesAndServesLargeBlocksAndOtherThreads) {
#ifdef TAVRO_OWN_ALLOCATOR
    GTEST_SKIP() << "the checked build's allocator keeps its own heap";
#endif
    if (!std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled")) GTEST_SKIP() << "no huge pages here";
    const HeapRoom room = prepareHeap();
    ASSERT_FALSE(room.empty());
    EXPECT_EQ(room.begin % (2u << 20), 0u);
    EXPECT_EQ(room.end % (2u << 20), 0u);
    EXPECT_GE(room.end - room.begin, 32u << 20);
    const Mapping heap = mappingOf(room.begin);
    EXPECT_EQ(heap.name, "[heap]");
    EXPECT_TRUE(huge(heap)) << heap.flags;

    const auto inHeap = [](const void* p) { return mappingOf(reinterpret_cast<std::uintptr_t>(p)).name == "[heap]"; };
    // Above malloc's first mapping threshold; and allocation starts in the
    // room, not in the pages below it.
    void* large = std::malloc(4u << 20);
    const auto at = reinterpret_cast<std::uintptr_t>(large);
    EXPECT_TRUE(room.begin <= at && at < room.end);
    std::free(large);
    void* from_thread = nullptr;
    std::thread([&from_thread] { from_thread = std::malloc(64u << 10); }).join();
    EXPECT_TRUE(inHeap(from_thread));
    std::free(from_thread);
}

// Once the start is over, memory freed at the top of the heap goes back to
// the system again instead of staying as the start's pad.
TEST(Heap, AfterTheStartFreedMemoryGoesBack) {
#ifdef TAVRO_OWN_ALLOCATOR
    GTEST_SKIP() << "the checked build's allocator keeps its own heap";
#endif
    // The free top of the heap after a large block taken from it is freed.
    const auto freeTop = [] {
        void* volatile block = std::malloc(16u << 20);
        const auto at = reinterpret_cast<std::uintptr_t>(block);
        std::free(block);
        return reinterpret_cast<std::uintptr_t>(sbrk(0)) - at;
    };
    prepareHeap();
    EXPECT_GE(freeTop(), 48u << 20) << "the pad stays while the program starts";
    settleHeap();
    EXPECT_LT(freeTop(), 1u << 20);
}

}  // namespace
}  // namespace tavro
