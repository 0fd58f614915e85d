// The pipeline over a document cut into chunks: wherever the seams fall, the chunks repaired and
// converted one by one give what the whole text gives repaired and converted at once.
#include "reader/engine/text/Pipeline.h"

#include "core/text/GbBig5.h"
#include "core/text/TextEncoding.h"
#include "reader/engine/text/TextCleanup.h"

#include "ScriptedHost.h"

#include <gtest/gtest.h>

#include <string>

namespace pageloom {
namespace {

// The processed chunks one after the other.
std::string ProcessedText(const ChunkStore& store) {
    std::string text;
    for (int i = 1; i <= store.ChunkCount; ++i)
        text += store.Processed(i);
    return text;
}

// GB text whose line ends (CR LF, a lone CR, a lone LF, LF CR) and characters of two and four
// bytes, behind 0 to 9 bytes of ASCII, fall on every place of chunks of 2 to 9 bytes; in each
// store the raw chunks are pieces of the text that end between characters (as CharLength walks
// the whole text) and never between a CR and its LF.
class PipelineSeams : public testing::Test {
protected:
    template <typename Check> void ForEverySeam(const std::string& body, Check check) {
        for (std::size_t padding = 0; padding <= 9; ++padding) {
            const std::string text = std::string(padding, 'a') + body;
            for (std::size_t size = 2; size <= 9; ++size) {
                const std::string where =
                    "padding " + std::to_string(padding) + ", size " + std::to_string(size);
                ChunkStore store;
                store.SetRawText(text, size);
                std::string raw;
                std::size_t walked = 0;
                for (int i = 1; i <= store.ChunkCount; ++i) {
                    const std::string_view chunk = store.Raw(i);
                    ASSERT_LE(chunk.size(), size + 3) << where;
                    raw += chunk;
                    while (walked < raw.size())
                        walked += CharLength(text, walked);
                    ASSERT_EQ(walked, raw.size()) << where << ": chunk " << i;
                    ASSERT_FALSE(raw.ends_with('\r') && text[raw.size()] == '\n')
                        << where << ": chunk " << i;
                }
                ASSERT_EQ(raw, text) << where;
                check(store, text, where);
            }
        }
    }

    ScriptedHost host;
};

const std::string Guo = "\xB9\xFA";           // 国 in GB
const std::string Yi = "\xD2\xBB";            // 一 in GB
const std::string Big5Guo = "\xB0\xEA";       // 國 in BIG5
const std::string Big5Yi = "\xA4\x40";        // 一 in BIG5, its trail an ASCII letter
const std::string Emoji = "\x94\x39\xFC\x36"; // 😀 in GB18030

TEST_F(PipelineSeams, ALineEndIsOneLineEndWhereverTheSeamsFall) {
    const std::string body =
        "b\r\n" + Guo + "\r\n\r\nc\rd\ne\n\r" + Yi + "\r\n\r\r\n" + Emoji + "\r\n";
    ForEverySeam(body, [&](ChunkStore& store, const std::string& text, const std::string& where) {
        Init_Text(store, host);
        Init_Page_Do(store, ProcessingSwitches{}, host);
        EXPECT_EQ(ProcessedText(store), NormalizeLineBreaks(text)) << where;
    });
}

// Converted chunk by chunk, GB to BIG5 and back, as the whole text converts at once.
TEST_F(PipelineSeams, ACharacterIsConvertedWholeWhereverTheSeamsFall) {
    const std::string gb =
        Guo + Yi + "x" + Guo + Guo + "\r\n" + Yi + "12" + Emoji + Guo + Yi + "\r\n" + Emoji;
    ForEverySeam(gb, [&](ChunkStore& store, const std::string& text, const std::string& where) {
        ProcessingSwitches switches;
        switches.GB = true;
        Init_Page_Do(store, switches, host);
        EXPECT_EQ(ProcessedText(store), GBToBIG5(text)) << where;
    });
    const std::string big5 =
        Big5Guo + Big5Yi + "x" + Big5Yi + Big5Guo + "\r\n" + Big5Yi + "12" + Big5Yi + "\r\n";
    ForEverySeam(big5, [&](ChunkStore& store, const std::string& text, const std::string& where) {
        ProcessingSwitches switches;
        switches.BIG5 = true;
        Init_Page_Do(store, switches, host);
        EXPECT_EQ(ProcessedText(store), BIG5ToGB(text)) << where;
    });
}

} // namespace
} // namespace pageloom
