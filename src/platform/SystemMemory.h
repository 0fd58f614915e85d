// The machine's physical memory, as the About box shows it.
#pragma once

#include <cstdint>

namespace pageloom {

struct PhysicalMemory {
    std::uint64_t total = 0;     // bytes
    std::uint64_t available = 0; // bytes a program could have without swapping
};

// Asked of the system each time: the total from sysinfo, the available part from
// /proc/meminfo's "MemAvailable" (free and buffer memory where that line is missing).
PhysicalMemory ReadPhysicalMemory();

} // namespace pageloom
