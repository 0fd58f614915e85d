// Conversion between GB and BIG5 by phrase ("按词语转换"), exactly as OpenCC converts with its
// s2tw (GB to BIG5) and tw2s (BIG5 to GB) configurations, on the reader's bytes: GB18030 text
// is decoded, converted and written as BIG5, BIG5 text as GB18030 (TargetBytes.h tells what
// becomes of a character the target lacks). Bytes that are no character of the source encoding
// pass through unchanged and take part in no phrase. A NUL byte is a character like any other.
//
// OpenCC's own dictionaries (/usr/share/opencc) are read once per process, on first use, into
// the engine's tables; libopencc reads the files and takes no part in converting.
#pragma once

#include "reader/engine/document/ChunkStore.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace pageloom {

enum class PhraseDirection { GbToBig5, Big5ToGb };

struct PhraseEngine; // the tables a converter works with (PhraseEngine.h)

class PhraseConverter {
public:
    // Made by the loader (PhraseLoading.h), which hands over the engine.
    explicit PhraseConverter(std::unique_ptr<const PhraseEngine> engine);
    ~PhraseConverter();
    PhraseConverter(const PhraseConverter&) = delete;
    PhraseConverter& operator=(const PhraseConverter&) = delete;

    // Converts `bytes` (GB18030 for GbToBig5, BIG5 for Big5ToGb) as a whole. Safe to call
    // from several threads at once.
    std::string Convert(std::string_view bytes) const;
    // How many leading bytes of `bytes` may be converted apart from what follows: the end of
    // the last character that is in no key of the dictionaries the conversion uses (a line
    // end, for one) and that the bytes given decide, whatever follows them; 0 when there is
    // none. Then Convert(bytes) == Convert(bytes[0, cut)) + Convert(bytes[cut, end)) for any
    // bytes after them. Requires `bytes` to start where a character starts.
    std::size_t SafeCut(std::string_view bytes) const;

    const PhraseEngine& engine() const { return *engine_; }

private:
    std::unique_ptr<const PhraseEngine> engine_;
};

// The converter of `direction`, loaded on first use (thread-safe); nullptr and `error` set
// when OpenCC's dictionaries cannot be read (the message names the file, in Chinese and then in
// English). The converter lives as long as the process; a failure is not tried again.
const PhraseConverter* PhraseConverterFor(PhraseDirection direction, std::string& error);

// Converts bytes fed piece by piece; the pieces returned join into Convert(all bytes). Pieces
// may end anywhere, inside a character too. The converter must outlive the stream.
class PhraseStream {
public:
    explicit PhraseStream(const PhraseConverter& converter);
    // The conversion of everything fed so far up to its last safe cut not yet returned.
    std::string Feed(std::string_view bytes);
    // The conversion of the rest; the stream then starts again from nothing.
    std::string Finish();

private:
    const PhraseConverter* converter_;
    std::string pending_;   // fed after the last cut, not yet converted
    std::string undecided_; // the bytes of a character the pieces so far leave open
};

// Converts chunks[0..n) in place as one text on `jobs` threads (std::jthread; 0 or 1 means the
// calling thread alone): chunk i becomes the conversion of what the chunks before it left over
// after their last safe cut and of chunk i up to its own; the last chunk takes all that is
// left. A chunk with no safe cut (none in 95,000 bytes of a novel) becomes empty, its bytes
// going to the next chunk. The chunks may be cut anywhere, inside a character too; joined,
// they give Convert(all of them). `done(k)` is called on the calling thread with the number of
// chunks finished so far, rising to n. Nothing else may touch the chunks meanwhile.
void ConvertChunks(const PhraseConverter& converter, std::span<Chunk*> chunks, unsigned jobs,
                   const std::function<void(int finished)>& done);

} // namespace pageloom
