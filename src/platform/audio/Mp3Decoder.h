// One MPEG audio file (MPEG 1, 2 and 2.5, layers I to III) decoded frame by frame with
// libmpg123 into 16-bit samples. Not thread-safe: its owner keeps it to one thread at a time.
#pragma once

#include "core/files/RegularFile.h"

#include <string>

struct mpg123_handle_struct;

namespace pageloom {

// One decoded frame: its number (counted from 0) and its samples, interleaved by channel.
struct DecodedFrame {
    int frame = 0;
    std::string pcm;
};

class Mp3Decoder {
public:
    Mp3Decoder();
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    // Opens `path` at its first frame and counts its frames. False, with nothing open, when it
    // is no regular file or holds no MPEG audio frame. The file is read as it plays, a frame
    // at a time, never whole.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return frames_ > 0; }

    int FrameCount() const { return frames_; }
    long SampleRate() const { return rate_; }
    int Channels() const { return channels_; }

    // Moves to `frame` (0 .. FrameCount(); the count is the end). False when nothing is open
    // or the file refuses.
    bool SeekFrame(int frame);
    // Decodes the next frame; false at the end of the file or when the rest cannot be read.
    bool Next(DecodedFrame& out);

private:
    mpg123_handle_struct* handle_ = nullptr;
    FileDescriptor file_;
    int frames_ = 0;
    long rate_ = 0;
    int channels_ = 0;
};

} // namespace pageloom
