#include "core/files/ReadBuffer.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace pageloom {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Whole pages only: a partial huge page at the end would be cleared and kept whole.
std::size_t WholePages(std::size_t size) {
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return (size + page - 1) / page * page;
}

struct Mapping {
    char* start = nullptr;
    std::size_t length = 0;
};

void Unmap(std::uintptr_t from, std::size_t length) {
    if (length > 0)
        ::munmap(reinterpret_cast<void*>(from), length);
}

// `length` bytes (whole pages) starting on a huge-page boundary, asking for huge pages.
Mapping MapOnHugePages(std::size_t length) {
    // Map one huge page more than needed and give back what lies before the first huge-page
    // boundary and after the buffer.
    const std::size_t mappedLength = length + kHugePage;
    void* mapped =
        ::mmap(nullptr, mappedLength, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    Unmap(start, aligned - start);
    Unmap(aligned + length, start + mappedLength - (aligned + length));

    // Only a hint: without it, or where it is refused, the pages are ordinary ones.
    ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
    return {reinterpret_cast<char*>(aligned), length};
}

// The last large buffer released, kept for the next read that fits in it. A document is read
// into a fresh buffer while the one it replaces is still open, so a reader that opens one
// novel after another (or refreshes one) alternates between two mappings whose pages are
// already there, instead of having the system clear 28 MB for every open.
class SpareMapping {
public:
    // The spare mapping cut to `length` (whole pages), or none when it is shorter.
    Mapping Take(std::size_t length) {
        Mapping taken;
        {
            std::lock_guard lock(mutex_);
            if (spare_.length < length)
                return {};
            taken = std::exchange(spare_, Mapping{});
        }
        Unmap(reinterpret_cast<std::uintptr_t>(taken.start) + length, taken.length - length);
        return {taken.start, length};
    }

    // Keeps the larger of `mapping` and the spare one, and unmaps the other.
    void Give(Mapping mapping) {
        {
            std::lock_guard lock(mutex_);
            if (mapping.length > spare_.length)
                std::swap(mapping, spare_);
        }
        if (mapping.start)
            ::munmap(mapping.start, mapping.length);
    }

private:
    std::mutex mutex_;
    Mapping spare_;
};

SpareMapping& Spare() {
    static SpareMapping* spare = new SpareMapping; // never destroyed: buffers outlive statics
    return *spare;
}

} // namespace

std::shared_ptr<char[]> NewReadBuffer(std::size_t size) {
    if (size < kHugePage)
        return std::shared_ptr<char[]>(new char[std::max<std::size_t>(size, 1)]);
    const std::size_t length = WholePages(size);
    Mapping mapping = Spare().Take(length);
    if (!mapping.start)
        mapping = MapOnHugePages(length);
    return std::shared_ptr<char[]>(mapping.start, [mapping](char*) { Spare().Give(mapping); });
}

} // namespace pageloom
