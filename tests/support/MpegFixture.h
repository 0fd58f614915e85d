// MPEG audio files made on the spot for the player's tests: MPEG-1 Layer I frames of silence.
// A Layer I frame at 32 kbit/s and 32 kHz is exactly 12 slots of 4 bytes (no padding ever):
// the 4-byte header, then one 4-bit allocation per subband (32 for mono), all zero, so no
// scale factor and no sample follows and the rest of the frame is ancillary zeros. Each frame
// is 384 samples, 12 ms.
#pragma once

#include <string>

namespace pageloom {

inline constexpr int SilenceFrameBytes = 12 * 32000 / 32000 * 4;
inline constexpr int SilenceFrameSamples = 384;
inline constexpr int SilenceSampleRate = 32000;

// `frames` frames of mono silence.
inline std::string MpegSilence(int frames) {
    // Sync (11 bits), MPEG-1, Layer I, no CRC | bitrate index 1 (32 kbit/s), 32 kHz, no
    // padding | mono, no copyright, original-less, no emphasis.
    const std::string header("\xFF\xFF\x18\xC0", 4);
    std::string frame = header + std::string(SilenceFrameBytes - header.size(), '\0');
    std::string file;
    for (int i = 0; i < frames; ++i)
        file += frame;
    return file;
}

} // namespace pageloom
