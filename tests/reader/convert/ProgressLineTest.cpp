/*
 * Tests ProgressLine, the single status line that the convert command redraws on a terminal, and
 * how RunCommandLine chooses it over per-file lines. PseudoTerminal provides a real terminal
 * descriptor with a chosen width, and reads back what was written from the master side. The
 * fixture's clock is a time point that the tests move by hand, so the rate limit and the MB/s
 * figure come out exactly. The cases check when the line is redrawn and what it shows, how the
 * file name is cut to the width, and the whole command on a terminal versus a plain file.
 */
#include "reader/convert/ProgressLine.h"

#include "reader/convert/ConvertCommand.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace pageloom {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A carriage return back to the first column, then the ANSI erase-to-end-of-line sequence; each
// redraw of the line starts with it.
constexpr char Clear[] = "\r\x1b[K";

// A pseudo-terminal `columns` wide, its bytes passed as they are written, with a stream that
// writes to it and what it showed read back.
class PseudoTerminal {
public:
    // Raw mode makes the terminal pass bytes on unchanged (no newline translation, no echo). The
    // window size gives TerminalColumns the width to read.
    explicit PseudoTerminal(unsigned short columns) {
        winsize size{};
        size.ws_row = 24;
        size.ws_col = columns;
        termios raw{};
        cfmakeraw(&raw);
        if (::openpty(&master_, &slave_, nullptr, &raw, &size) != 0)
            throw std::runtime_error("no pseudo-terminal");
        ::fcntl(master_, F_SETFL, O_NONBLOCK);
        // The stream writes to a duplicate of the slave descriptor, so closing the buffer leaves
        // slave_ open for fd() and for the mark in Shown.
        buffer_ = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(::dup(slave_), std::ios::out);
        stream_ = std::make_unique<std::ostream>(buffer_.get());
    }
    ~PseudoTerminal() {
        // The stream goes before the buffer it writes to, and the buffer closes its duplicate
        // before the raw descriptors are closed.
        stream_.reset();
        buffer_.reset();
        ::close(slave_);
        ::close(master_);
    }

    int fd() const { return slave_; }
    std::ostream& stream() { return *stream_; }

    // What the terminal showed since the last call: all that was written up to a mark written
    // after it, which the terminal passes on in order.
    std::string Shown() {
        stream_->flush();
        constexpr std::string_view Mark = "\x01shown\x01";
        // The mark is written straight to slave_ after the flush, so it arrives behind every byte
        // the stream wrote.
        if (::write(slave_, Mark.data(), Mark.size()) != static_cast<ssize_t>(Mark.size()))
            throw std::runtime_error("cannot write to the pseudo-terminal");
        std::string shown;
        pollfd ready{master_, POLLIN, 0};
        // The output may arrive in several reads. The loop ends when the mark is seen, or when
        // nothing comes for ten seconds.
        while (!shown.ends_with(Mark) && ::poll(&ready, 1, 10'000) > 0) {
            char bytes[4096];
            const ssize_t got = ::read(master_, bytes, sizeof bytes);
            if (got > 0)
                shown.append(bytes, static_cast<std::size_t>(got));
        }
        EXPECT_TRUE(shown.ends_with(Mark)) << "the terminal passed on nothing";
        // The min keeps the cut from underflowing when the mark never arrived.
        return shown.substr(0, shown.size() - std::min(shown.size(), Mark.size()));
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> buffer_;
    std::unique_ptr<std::ostream> stream_;
};

class ProgressLineTest : public testing::Test {
protected:
    ProgressLine::Now Clock() {
        // The lambda reads `now` through `this`, so each change a test makes to `now` is what
        // ProgressLine sees next.
        return [this] { return now; };
    }
    FileReport Done(const char* name, FileOutcome outcome, std::uintmax_t size,
                    std::string reason = "") {
        return {name, outcome, std::move(reason), size};
    }

    // Any fixed start works; only the steps between events count.
    std::chrono::steady_clock::time_point now{1000s};
};

TEST_F(ProgressLineTest, RewritesOneLineAtMostTenTimesASecond) {
    PseudoTerminal terminal(80);
    ASSERT_EQ(TerminalColumns(terminal.fd()), 80);
    ProgressLine line(terminal.stream(), TerminalColumns(terminal.fd()), Clock());

    line.Begin(3);
    EXPECT_EQ(terminal.Shown(), std::string(Clear) + "0/3 files, 0.0 MB, 0.0 MB/s");
    // Started only 50 ms after the first draw, so nothing is drawn.
    now += 50ms;
    line.Started({"books/a.txt", "out/a.txt", 2 << 20});
    EXPECT_EQ(terminal.Shown(), "") << "50 ms after the last";
    // 100 ms after the last draw the line is redrawn, naming the most recently started file.
    now += 50ms;
    line.Started({"books/b.txt", "out/b.txt", 1 << 20});
    EXPECT_EQ(terminal.Shown(), std::string(Clear) + "0/3 files, 0.0 MB, 0.0 MB/s, books/b.txt");
    // Finishing a file 99 ms after a draw changes the counts but draws nothing.
    now += 99ms;
    line.Finished(Done("books/a.txt", FileOutcome::Converted, 2 << 20));
    EXPECT_EQ(terminal.Shown(), "");
    now += 1ms;
    // 200 ms have passed since Begin: 2 MiB in 0.2 s is 10.0 MB/s.
    line.Started({"books/c.txt", "out/c.txt", 0});
    EXPECT_EQ(terminal.Shown(), std::string(Clear) + "1/3 files, 2.0 MB, 10.0 MB/s, books/c.txt")
        << "2 MB in 0.2 s";
    // A skipped file is reported at once, whatever the time. The rate is 2 MB in 0.21 s, about
    // 9.52, shown as 9.5. The name is b.txt, the only file still in work.
    now += 10ms;
    line.Finished(Done("books/c.txt", FileOutcome::Skipped, 0, "out/c.txt exists"));
    EXPECT_EQ(terminal.Shown(), std::string(Clear) + "skipped books/c.txt: out/c.txt exists\n" +
                                    Clear + "2/3 files, 2.0 MB, 9.5 MB/s, books/b.txt")
        << "a line of its own, and the progress line drawn again below it";
    // The failed file's megabyte is not added to the total, so the count stays 2.0 MB, and 2 MB
    // over 1.21 s shows as 1.7. The reason's line break becomes a space, and with no file in work
    // the name is left off.
    now += 1s;
    line.Finished(Done("books/b.txt", FileOutcome::Failed, 1 << 20, "打开文件 b\r\n失败"));
    EXPECT_EQ(terminal.Shown(), std::string(Clear) + "failed books/b.txt: 打开文件 b 失败\n" +
                                    Clear + "3/3 files, 2.0 MB, 1.7 MB/s");
    line.Clear();
    EXPECT_EQ(terminal.Shown(), Clear);
}

// The line never reaches the last column: the name of the file in work loses its beginning,
// counted in the columns a terminal gives each character (two for Chinese ones).
TEST_F(ProgressLineTest, TheNameIsCutFromTheLeftToFitTheTerminal) {
    // The counts plus ", " take 29 columns. At 34 columns the name gets 4 of them, which fits
    // "...t"; at 33 only "..." would fit, so the name and its comma are dropped.
    const std::string counts = "0/1 files, 0.0 MB, 0.0 MB/s"; // 27 columns
    struct {
        unsigned short columns;
        std::string name, shown;
    } cases[] = {
        {80, "a/b.txt", ", a/b.txt"},
        {40, "abcdefghij.txt", ", ...hij.txt"}, // 39 columns: 27 + 2 + 10
        {39, "abcdefghij.txt", ", ...ij.txt"},
        {40, "书/第一卷/第二十章.txt", ", ...章.txt"},         // 十 would make it 11
        {42, "一二三四.txt", ", 一二三四.txt"},                // exactly 12 columns
        {42, "\xFF\xFEzz\x1b[2J.txt", ", \xFF\xFEzz [2J.txt"}, // no UTF-8, and no escape
        {34, "abcdefghij.txt", ", ...t"},
        {33, "abcdefghij.txt", ""},
        {0, "short.txt", ", short.txt"}, // no width known: 80 columns
    };
    // Each case gets its own terminal. The first Shown throws away Begin's line, and the second
    // step lets Started pass the rate limit.
    for (const auto& c : cases) {
        PseudoTerminal terminal(c.columns);
        ProgressLine line(terminal.stream(), TerminalColumns(terminal.fd()), Clock());
        line.Begin(1);
        terminal.Shown();
        now += 1s;
        line.Started({c.name, "out", 0});
        EXPECT_EQ(terminal.Shown(), std::string(Clear) + counts + c.shown)
            << c.columns << " " << c.name;
    }
}

// The whole command on a pseudo-terminal: the progress line in place of the per-file lines,
// cleared for the summary.
TEST_F(ProgressLineTest, SaveToShowsTheLineOnATerminalOnly) {
    TempDir dir;
    fs::create_directories(dir.path() / "in/sub");
    fs::create_directories(dir.path() / "out");
    dir.Write("in/a.txt", "abc");
    dir.Write("in/sub/b.txt", "de");
    const std::vector<std::string> args = {"--save-to", (dir.path() / "out").string(), "--jobs",
                                           "1", (dir.path() / "in").string()};
    // Every call moves the clock on a second, so each event in the command passes the rate limit
    // and is drawn.
    auto everySecond = [this] { return now += 1s; };

    // The terminal is wide enough that the full paths are never cut. With one job, a is converted
    // before b, and files of three and two bytes show as 0.0 MB.
    PseudoTerminal terminal(200);
    std::ostringstream out;
    EXPECT_EQ(RunCommandLine(args, Console{out, terminal.stream(), terminal.fd(), everySecond}),
              ExitOk);
    const std::string a = (dir.path() / "in/a.txt").string();
    const std::string b = (dir.path() / "in/sub/b.txt").string();
    EXPECT_EQ(terminal.Shown(),
              std::string(Clear) + "0/2 files, 0.0 MB, 0.0 MB/s" + Clear +
                  "0/2 files, 0.0 MB, 0.0 MB/s, " + a + Clear + "1/2 files, 0.0 MB, 0.0 MB/s" +
                  Clear + "1/2 files, 0.0 MB, 0.0 MB/s, " + b + Clear +
                  "2/2 files, 0.0 MB, 0.0 MB/s" + Clear + "2 converted, 0 skipped, 0 failed\n");

    // The same stream to a file instead: a line per file.
    fs::remove_all(dir.path() / "out/sub");
    // The outputs of the first run are removed, so the second run converts again instead of
    // skipping.
    fs::remove(dir.path() / "out/a.txt");
    // A plain file is not a terminal, so the command writes a line per file to the error stream
    // instead of the progress line.
    const int file = ::open((dir.path() / "log").c_str(), O_WRONLY | O_CREAT, 0600);
    std::ostringstream err;
    EXPECT_EQ(RunCommandLine(args, Console{out, err, file, everySecond}), ExitOk);
    ::close(file);
    EXPECT_EQ(err.str(), "OK " + a + "\nOK " + b + "\n2 converted, 0 skipped, 0 failed\n");
}

} // namespace
} // namespace pageloom
