/*
 * Decodes an MPEG audio file through one libmpg123 handle made when the decoder is built and
 * deleted only by the destructor, so Open and Close can cycle on it freely. Open checks the file,
 * counts every frame with a full scan and rewinds to frame 0. SeekFrame and Next then work only
 * while frames_ is above zero, which Close resets along with rate and channels.
 */
#include "platform/audio/Mp3Decoder.h"

#include <fcntl.h>
#include <mpg123.h>
#include <sys/stat.h>

#include <algorithm>

namespace pageloom {

namespace {

// The function-local static runs mpg123_init once per process; if it fails, every decoder keeps a
// null handle and Open always returns false.
bool LibraryReady() {
    // Needed by libmpg123 before 1.27, harmless after.
    static const bool ready = mpg123_init() == MPG123_OK;
    return ready;
}

} // namespace

Mp3Decoder::Mp3Decoder() {
    if (!LibraryReady())
        return;
    int error = MPG123_OK;
    handle_ = mpg123_new(nullptr, &error);
    // With no handle the decoder stays unusable: Open checks handle_ and refuses.
    if (handle_ == nullptr)
        return;
    // Tags are skipped unread, so a huge tag never fills memory; nothing here shows them.
    mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_SKIP_ID3V2, 0);
    // Every rate the library knows, in the file's own channels, as 16-bit samples.
    mpg123_format_none(handle_);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i)
        mpg123_format(handle_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
}

Mp3Decoder::~Mp3Decoder() {
    Close();
    if (handle_ != nullptr)
        mpg123_delete(handle_);
}

void Mp3Decoder::Close() {
    if (handle_ != nullptr)
        mpg123_close(handle_);
    file_ = FileDescriptor();
    frames_ = 0;
    rate_ = 0;
    channels_ = 0;
}

bool Mp3Decoder::Open(const std::string& path) {
    Close();
    // c_str() would stop at an embedded null character and open a shorter path, so such a path is
    // refused.
    if (handle_ == nullptr || path.find('\0') != std::string::npos)
        return false;
    // Non-blocking, so a FIFO never stalls the open; anything but a regular file is refused.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    if (mpg123_open_fd(handle_, fd.get()) != MPG123_OK)
        return false;
    // file_ keeps the descriptor open while the handle reads from it; Close releases it.
    file_ = std::move(fd);
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    // mpg123_scan reads the whole file so that mpg123_framelength gives an exact count; it leaves
    // the position moved, hence the seek back to frame 0.
    if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK ||
        mpg123_scan(handle_) != MPG123_OK) {
        Close();
        return false;
    }
    const off_t frames = mpg123_framelength(handle_);
    // Zero frames means no audio; counts above INT_MAX cannot fit frames_, which is an int.
    if (frames <= 0 || frames > 0x7fffffff || mpg123_seek_frame(handle_, 0, SEEK_SET) < 0) {
        Close();
        return false;
    }
    frames_ = static_cast<int>(frames);
    rate_ = rate;
    channels_ = channels;
    return true;
}

bool Mp3Decoder::SeekFrame(int frame) {
    if (!IsOpen())
        return false;
    // With 100 frames, 150 becomes 100 (the end, where Next returns false) and -5 becomes 0.
    return mpg123_seek_frame(handle_, std::clamp(frame, 0, frames_), SEEK_SET) >= 0;
}

bool Mp3Decoder::Next(DecodedFrame& out) {
    if (!IsOpen())
        return false;
    for (;;) {
        off_t number = 0;
        unsigned char* audio = nullptr;
        size_t bytes = 0;
        const int result = mpg123_decode_frame(handle_, &number, &audio, &bytes);
        // A format change that carries no samples is skipped; the done signal or an error ends
        // decoding with false.
        if (result == MPG123_NEW_FORMAT && bytes == 0)
            continue;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
            return false;
        out.frame = static_cast<int>(number);
        out.pcm.assign(reinterpret_cast<const char*>(audio), bytes);
        return true;
    }
}

} // namespace pageloom
