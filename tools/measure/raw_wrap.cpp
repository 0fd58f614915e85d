// The machine's raw limit for opening a novel: reads the whole GBK file and wraps its lines to a
// page width in fixed cells (a double-byte character takes two cells, any other byte one, and a
// pair is never split), keeping where each line starts, which is what any page needs to be
// shown. tools/measure_start.sh times it beside the reader on the same files, so the reader's
// figures can be read against what the machine can do at best.
//
//     raw_wrap FILE CELLS LINES_PER_PAGE
//
// Prints "<lines> lines <pages> pages", then on standard error its peak resident memory as
// "peak <KB>" (the kernel's VmHWM, what the measuring script reads for the reader) and, last,
// "done <milliseconds since the epoch>", as the reader reports its first paint.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsLead(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

bool IsTrail(unsigned char c) {
    return c >= 0x40 && c <= 0xFE && c != 0x7F;
}

std::vector<unsigned char> ReadAll(const char* name) {
    const int fd = open(name, O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0) {
        std::perror(name);
        std::exit(1);
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(info.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    bytes.resize(got);
    return bytes;
}

// The offsets where the wrapped lines start.
std::vector<uint32_t> Wrap(const std::vector<unsigned char>& text, int cells) {
    std::vector<uint32_t> starts;
    starts.reserve(text.size() / 32);
    starts.push_back(0);
    int used = 0;
    const size_t size = text.size();
    for (size_t i = 0; i < size;) {
        const unsigned char c = text[i];
        if (c == '\n') {
            ++i;
            if (i < size)
                starts.push_back(static_cast<uint32_t>(i));
            used = 0;
            continue;
        }
        if (c == '\r') {
            ++i;
            continue;
        }
        const int width = IsLead(c) && i + 1 < size && IsTrail(text[i + 1]) ? 2 : 1;
        if (used + width > cells && used > 0) {
            starts.push_back(static_cast<uint32_t>(i));
            used = 0;
        }
        used += width;
        i += static_cast<size_t>(width);
    }
    return starts;
}

// VmHWM of this process in KB, 0 when /proc cannot tell.
long PeakResidentKb() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1)
            break;
    std::fclose(status);
    return kb;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: raw_wrap FILE CELLS LINES_PER_PAGE\n");
        return 2;
    }
    const int cells = std::atoi(argv[2]);
    const int perPage = std::atoi(argv[3]);
    if (cells < 2 || perPage < 1) {
        std::fprintf(stderr, "raw_wrap: CELLS must be at least 2, LINES_PER_PAGE at least 1\n");
        return 2;
    }
    const std::vector<unsigned char> text = ReadAll(argv[1]);
    const std::vector<uint32_t> starts = Wrap(text, cells);
    const size_t pages = (starts.size() + static_cast<size_t>(perPage) - 1) / perPage;
    std::printf("%zu lines %zu pages\n", starts.size(), pages);
    std::fflush(stdout);
    std::fprintf(stderr, "peak %ld\n", PeakResidentKb());
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(
        stderr, "done %lld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
    return 0;
}
