// Memory that a large file is read into.
#pragma once

#include <cstddef>
#include <memory>

namespace pageloom {

// Room for `size` bytes (at least one), not cleared first. A buffer of 2 MB or more is mapped
// on huge-page boundaries and asks the system for huge pages, so filling a 28 MB novel takes
// a dozen page faults instead of 7,000; where the system gives none, it is ordinary memory.
// When the last owner lets a large buffer go, it is kept for the next large read that fits in
// it (one such buffer at most). Throws std::bad_alloc when memory runs out.
std::shared_ptr<char[]> NewReadBuffer(std::size_t size);

} // namespace pageloom
