/*
 * Reports physical memory: sysinfo gives the total and a fallback for the available amount, which
 * MemAvailable from /proc/meminfo replaces when present.
 */
#include "platform/SystemMemory.h"

#include <fstream>
#include <sstream>
#include <string>

#include <sys/sysinfo.h>

namespace pageloom {
namespace {

// "MemAvailable:   123456 kB" in bytes; nothing when the line is missing.
bool ReadAvailable(std::uint64_t& bytes) {
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        std::istringstream fields(line);
        std::string name;
        std::uint64_t kilobytes = 0;
        // A line whose second field is not a number fails extraction and is skipped.
        if (fields >> name >> kilobytes && name == "MemAvailable:") {
            bytes = kilobytes * 1024;
            return true;
        }
    }
    return false;
}

} // namespace

PhysicalMemory ReadPhysicalMemory() {
    PhysicalMemory memory;
    struct sysinfo info {};
    if (sysinfo(&info) == 0) {
        // mem_unit scales the counts to bytes; widening to 64 bits first keeps the product from
        // overflowing.
        memory.total = std::uint64_t(info.totalram) * info.mem_unit;
        memory.available = (std::uint64_t(info.freeram) + info.bufferram) * info.mem_unit;
    }
    ReadAvailable(memory.available);
    return memory;
}

} // namespace pageloom
