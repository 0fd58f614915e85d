// Converting a text in parts: the safe cut, the stream and the chunks on several threads, each
// against the conversion of the whole text.
#include "reader/engine/phrases/PhraseConversion.h"

#include "PhraseReference.h"
#include "core/text/Gbk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace pageloom {
namespace {

// Every continuation of up to three bytes that a walk can tell apart: a digit, a trail that is
// no lead, leads that are trails too, and a byte that is none of them.
const std::vector<std::string>& Continuations() {
    static const std::vector<std::string> all = [] {
        const std::string kinds = "\n0A\x81\xA1";
        std::vector<std::string> made{""};
        for (std::size_t from = 0; made.back().size() < 3;) {
            const std::size_t to = made.size();
            for (std::size_t i = from; i < to; ++i) {
                for (const char b : kinds)
                    made.push_back(made[i] + b);
            }
            from = to;
        }
        return made;
    }();
    return all;
}

// The safe cut found the slow way: walk from the start, stop at the first unit that some
// continuation would change, and take the end of the last unit that is no character or a
// character of no key.
std::size_t SlowSafeCut(ReferenceCodec& codec, const std::set<char32_t>& inKeys,
                        std::string_view bytes) {
    std::size_t cut = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = codec.UnitLength(bytes, i);
        for (const std::string& more : Continuations()) {
            if (codec.UnitLength(std::string(bytes) + more, i) != length)
                return cut;
        }
        const std::optional<char32_t> c = codec.Decode(bytes.substr(i, length));
        i += length;
        if (!c || !inKeys.contains(*c))
            cut = i;
    }
    return cut;
}

struct Cut {
    PhraseDirection direction;
    std::string bytes;
    std::size_t cut;
    const char* what;
};

TEST(SafeCut, EndsAfterTheLastCharacterOfNoKeyTheBytesDecide) {
    constexpr auto GbToBig5 = PhraseDirection::GbToBig5;
    const std::string hair = Utf8ToGbk("头发");
    const Cut rows[] = {
        {GbToBig5, "", 0, "nothing"},
        {GbToBig5, hair, 0, "characters of keys only"},
        {GbToBig5, "ab" + hair, 2, "after the ASCII"},
        {GbToBig5, hair + "\r\n" + hair, 6, "after the line end"},
        {GbToBig5, "\n" + hair + "\x81", 1, "a lead the next byte may take"},
        {GbToBig5, "\n" + hair + "\x81\x30", 1, "a four-byte code begun"},
        {GbToBig5, "\n" + hair + "\x81\x30\x81\x30", 9, "U+0080 is in no key"},
        {GbToBig5, "\n\x81\x30z", 4, "a lead alone, a digit and a letter"},
        {GbToBig5, "\n\x80" + hair, 2, "a byte that is no character"},
        {PhraseDirection::Big5ToGb, "\n\xA4", 1, "a BIG5 lead the next byte may take"},
    };
    for (const Cut& row : rows)
        EXPECT_EQ(ConverterOf(row.direction).SafeCut(row.bytes), row.cut) << row.what;
}

class PhraseSeams : public testing::TestWithParam<PhraseDirection> {
protected:
    PhraseSeams()
        : direction_(GetParam()), reference_(direction_),
          maker_(direction_, 31 + static_cast<int>(direction_), &reference_.codec()),
          converter_(ConverterOf(direction_)) {}

    // A random source text with a few bytes that are no character.
    std::string Text(int pieces) {
        std::string bytes;
        for (int i = 0; i < pieces; ++i) {
            bytes += SourceBytesOf(reference_.codec(), maker_.Next(1 + maker_.Pick(8)));
            if (maker_.Pick(3) == 0)
                bytes += maker_.OddBytes();
        }
        return bytes;
    }

    // `text` cut at random places into pieces of up to `longest` bytes, empty ones among them.
    std::vector<std::string> Pieces(const std::string& text, std::size_t longest) {
        std::vector<std::string> pieces;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t length = maker_.Pick(longest + 1);
            pieces.push_back(text.substr(at, length));
            at += length;
        }
        return pieces;
    }

    PhraseDirection direction_;
    PhraseReference reference_;
    PhraseTextMaker maker_;
    const PhraseConverter& converter_;
};

// At every byte of random texts: the cut equals the slow one, and converting the text cut there
// gives the whole text's conversion.
TEST_P(PhraseSeams, SafeCutEqualsTheSlowWalkAtEveryByte) {
    const std::set<char32_t> inKeys = KeyCharactersOf(direction_);
    for (int i = 0; i < 60; ++i) {
        const std::string text = Text(4);
        const std::string whole = converter_.Convert(text);
        ASSERT_EQ(whole, reference_.ConvertBytes(text));
        for (std::size_t size = 0; size <= text.size(); ++size) {
            const std::string_view prefix = std::string_view(text).substr(0, size);
            const std::size_t cut = converter_.SafeCut(prefix);
            ASSERT_EQ(cut, SlowSafeCut(reference_.codec(), inKeys, prefix)) << i << " " << size;
            ASSERT_EQ(converter_.Convert(prefix.substr(0, cut)) +
                          converter_.Convert(std::string_view(text).substr(cut)),
                      whole)
                << i << " " << size;
        }
    }
}

TEST_P(PhraseSeams, StreamJoinsIntoTheWholeConversion) {
    for (int i = 0; i < 300; ++i) {
        const std::string text = Text(1 + maker_.Pick(12));
        const std::string whole = converter_.Convert(text);
        ASSERT_EQ(whole, reference_.ConvertBytes(text));
        PhraseStream stream(converter_);
        std::string joined;
        for (const std::string& piece : Pieces(text, i % 3 == 0 ? 2 : 40))
            joined += stream.Feed(piece);
        joined += stream.Finish();
        ASSERT_EQ(joined, whole) << i;
    }
}

TEST_P(PhraseSeams, StreamCutInTwoAtEveryByte) {
    const std::string text = Text(12);
    const std::string whole = converter_.Convert(text);
    PhraseStream stream(converter_);
    for (std::size_t at = 0; at <= text.size(); ++at) {
        std::string joined = stream.Feed(text.substr(0, at));
        joined += stream.Feed(text.substr(at));
        joined += stream.Finish();
        ASSERT_EQ(joined, whole) << at;
    }
}

std::string Joined(const std::vector<Chunk>& chunks) {
    std::string joined;
    for (const Chunk& chunk : chunks)
        joined += chunk.Text();
    return joined;
}

TEST_P(PhraseSeams, ChunksOnThreadsJoinIntoTheWholeConversion) {
    const std::thread::id caller = std::this_thread::get_id();
    for (int i = 0; i < 120; ++i) {
        const std::string text = Text(1 + maker_.Pick(30));
        const std::string whole = converter_.Convert(text);
        ASSERT_EQ(whole, reference_.ConvertBytes(text));
        const std::vector<std::string> pieces = Pieces(text, i % 4 == 0 ? 1 : 60);
        for (const unsigned jobs : {1u, 2u, 3u}) {
            // Half of them pieces of one shared buffer, as the reader's raw chunks are.
            auto buffer = std::make_shared<const std::string>(text);
            std::vector<Chunk> chunks;
            std::size_t at = 0;
            for (const std::string& piece : pieces) {
                if (chunks.size() % 2 == 0)
                    chunks.emplace_back(buffer, std::string_view(*buffer).substr(at, piece.size()));
                else
                    chunks.emplace_back(piece);
                at += piece.size();
            }
            std::vector<Chunk*> pointers;
            for (Chunk& chunk : chunks)
                pointers.push_back(&chunk);
            std::vector<int> reported;
            ConvertChunks(converter_, pointers, jobs, [&](int finished) {
                EXPECT_EQ(std::this_thread::get_id(), caller);
                reported.push_back(finished);
            });
            ASSERT_EQ(Joined(chunks), whole) << i << " on " << jobs;
            ASSERT_FALSE(reported.empty());
            EXPECT_TRUE(std::ranges::is_sorted(reported));
            EXPECT_EQ(reported.back(), static_cast<int>(chunks.size()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, PhraseSeams,
                         testing::Values(PhraseDirection::GbToBig5, PhraseDirection::Big5ToGb));

// The reader's own chunks, cut between characters, and chunks with no cut, which hand their
// bytes on.
TEST(ConvertChunks, ConvertsTheReadersChunksAsOneText) {
    const PhraseConverter& converter = ConverterOf(PhraseDirection::GbToBig5);
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += Utf8ToGbk(i % 7 == 0 ? "理发店里头发\r\n" : "头发发展，干什么");
    ChunkStore store;
    store.SetRawText(text, 200);
    std::vector<Chunk*> chunks;
    for (int i = 1; i <= store.ChunkCount; ++i)
        chunks.push_back(&store.Raw(i));
    ASSERT_GT(chunks.size(), 10u);
    ConvertChunks(converter, chunks, 2, nullptr);
    std::string joined;
    for (const Chunk* chunk : chunks)
        joined += chunk->Text();
    EXPECT_EQ(joined, converter.Convert(text));

    std::vector<Chunk> split = {Chunk(Utf8ToGbk("头")), Chunk(Utf8ToGbk("发")),
                                Chunk(Utf8ToGbk("发展\n里")), Chunk(Utf8ToGbk("面"))};
    std::vector<Chunk*> pointers = {&split[0], &split[1], &split[2], &split[3]};
    ConvertChunks(converter, pointers, 2, nullptr);
    EXPECT_EQ(split[0].Text(), "");
    EXPECT_EQ(split[1].Text(), "");
    EXPECT_EQ(split[2].Text(), IconvOnce("BIG5", "UTF-8").Run("頭髮發展\n").value());
    EXPECT_EQ(split[3].Text(), IconvOnce("BIG5", "UTF-8").Run("裡面").value());
}

} // namespace
} // namespace pageloom
