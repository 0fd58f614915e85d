#include "core/files/ReadBuffer.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace pageloom {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

void Unmap(std::uintptr_t from, std::size_t length) {
    if (length > 0)
        ::munmap(reinterpret_cast<void*>(from), length);
}

} // namespace

std::shared_ptr<char[]> NewReadBuffer(std::size_t size) {
    if (size < kHugePage)
        return std::shared_ptr<char[]>(new char[std::max<std::size_t>(size, 1)]);

    // Map one huge page more than needed and give back what lies before the first huge-page
    // boundary and after the buffer.
    const std::size_t mappedLength = size + kHugePage;
    void* mapped =
        ::mmap(nullptr, mappedLength, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    Unmap(start, aligned - start);
    Unmap(aligned + size, start + mappedLength - (aligned + size));

    // Only a hint: without it, or where it is refused, the pages are ordinary ones.
    ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return std::shared_ptr<char[]>(reinterpret_cast<char*>(aligned),
                                   [size](char* buffer) { ::munmap(buffer, size); });
}

} // namespace pageloom
