// The encoding step: what each document gets under the switches, BIG5 documents shown in GB,
// conversion by phrase over the seams between chunks, and the chunks made one at a time for
// `book --save` the same as the reader's pipeline makes them.
#include "reader/engine/text/EncodingStep.h"

#include "core/text/GbBig5.h"
#include "core/text/Gbk.h"
#include "core/text/Iconv.h"
#include "reader/engine/text/Pipeline.h"

#include "ScriptedHost.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace pageloom {
namespace {

std::string Big5(std::string_view utf8) {
    return IconvConverter("BIG5", "UTF-8").Run(utf8, "?", [](std::string_view) {
        ADD_FAILURE() << "not in BIG5";
        return std::size_t{1};
    });
}

std::string ProcessedText(const ChunkStore& store) {
    std::string text;
    for (int i = 1; i <= store.ChunkCount; ++i)
        text += store.Processed(i);
    return text;
}

ProcessingSwitches Switches(bool big5, bool gb, bool autoToGb = true, bool phrases = false) {
    ProcessingSwitches switches;
    switches.BIG5 = big5;
    switches.GB = gb;
    switches.AutoToGB = autoToGb;
    switches.Phrases = phrases;
    return switches;
}

const std::string GbText =
    Utf8ToGbk("头发发展，干什么，后来皇后，一只猫，里面的面条，理发店里头发\r\n");
const std::string Big5Text = Big5("後來於是，頭髮很長。\r\n");

TEST(EncodingStep, WhatEachChunkGets) {
    using enum ChunkConversion;
    struct Case {
        const char* name;
        ProcessingSwitches switches;
        ChunkConversion gbDocument, big5Document; // for a GB chunk of a GB document, a BIG5 one
        ChunkConversion autoBig5Chunk;            // a BIG5 chunk inside a GB document
    };
    const Case cases[] = {
        {"no switch", Switches(false, false), None, Big5ToGb, None},
        {"BIG5 to GB", Switches(true, false), Big5ToGb, Big5ToGb, Big5ToGb},
        {"GB to BIG5", Switches(false, true), GbToBig5, None, GbToBig5},
        {"both, toward GB", Switches(true, true, true), None, Big5ToGb, Big5ToGb},
        {"both, toward BIG5", Switches(true, true, false), GbToBig5, None, None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConversionOf(GbText, c.switches, TextEncoding::Gb18030), c.gbDocument) << c.name;
        EXPECT_EQ(ConversionOf(Big5Text, c.switches, TextEncoding::Big5), c.big5Document) << c.name;
        EXPECT_EQ(ConversionOf(Big5Text, c.switches, TextEncoding::Gb18030), c.autoBig5Chunk)
            << c.name;
        EXPECT_EQ(EncodingStepCaption(c.switches, TextEncoding::Gb18030) != nullptr,
                  !(c.gbDocument == None && c.autoBig5Chunk == None))
            << c.name;
    }
}

// The sentence that character tables get wrong, through the reader's pipeline: by phrase both
// ways when the switch is on, exactly as the tables give when it is off.
TEST(EncodingStep, PhrasesConvertWordsTheTablesCannot) {
    ScriptedHost host;
    auto processed = [&](const std::string& text, TextEncoding source,
                         const ProcessingSwitches& switches) {
        ChunkStore store;
        store.SetRawText(text, 7);
        store.encoding = {source, false};
        Init_Text(store, host);
        Init_Page_Do(store, switches, host);
        return ProcessedText(store);
    };
    ASSERT_EQ(PhrasesUnavailable(), std::nullopt);
    EXPECT_EQ(processed(GbText, TextEncoding::Gb18030, Switches(false, true, true, true)),
              Big5("頭髮發展，幹什麼，後來皇后，一隻貓，裡面的麵條，理髮店裡頭髮\r\n"));
    EXPECT_EQ(processed(GbText, TextEncoding::Gb18030, Switches(false, true)), GBToBIG5(GbText));
    EXPECT_EQ(processed(Big5Text, TextEncoding::Gb18030, Switches(true, false, true, true)),
              Utf8ToGbk("后来于是，头发很长。\r\n"));
    // A BIG5 document reads in GB with every switch off, and by phrase with only that one on.
    EXPECT_EQ(processed(Big5Text, TextEncoding::Big5, Switches(false, false)), BIG5ToGB(Big5Text));
    EXPECT_EQ(processed(Big5Text, TextEncoding::Big5, Switches(false, false, true, true)),
              Utf8ToGbk("后来于是，头发很长。\r\n"));
    // Asked for BIG5, it stays as it is; a GB novel with every switch off too.
    EXPECT_EQ(processed(Big5Text, TextEncoding::Big5, Switches(false, true, true, true)), Big5Text);
    EXPECT_EQ(processed(GbText, TextEncoding::Gb18030, Switches(false, false, true, true)), GbText);
}

// Random documents of GB and BIG5 paragraphs cut into small chunks: under every combination of
// switches the chunks made one at a time are the chunks the pipeline leaves, and by phrase the
// whole text is what converting it at once gives, wherever the seams fall.
TEST(EncodingStep, ChunksOneAtATimeAreThePipelinesChunks) {
    const std::vector<std::string> gbParagraphs = {
        Utf8ToGbk("　　头发发展，干什么，后来皇后。\r\n"),
        Utf8ToGbk("　　一只猫在里面吃面条。\r\n"), Utf8ToGbk("<b>理发店</b>里头发\r\n"),
        "plain ASCII line\r\n", "\r\n"};
    const std::vector<std::string> big5Paragraphs = {Big5("　　後來於是，頭髮很長。\r\n"),
                                                     Big5("　　理髮店裡的麵條。\r\n")};
    std::mt19937 random(28);
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    ScriptedHost host;
    for (int round = 0; round < 300; ++round) {
        const bool big5Document = round % 3 == 0;
        std::string text;
        for (std::size_t n = 1 + pick(12); n > 0; --n) {
            // GB documents get a few BIG5 paragraphs, which the automatic direction tells.
            const bool big5 = big5Document || pick(4) == 0;
            const auto& paragraphs = big5 ? big5Paragraphs : gbParagraphs;
            text += paragraphs[pick(paragraphs.size())];
        }
        ProcessingSwitches switches = Switches(pick(2), pick(2), pick(2), pick(3) != 0);
        switches.Html = pick(3) == 0;
        switches.Chap = pick(3) == 0;
        const TextEncoding source = big5Document ? TextEncoding::Big5 : TextEncoding::Gb18030;
        const std::size_t size = 2 + pick(40);
        const std::string where = "round " + std::to_string(round) + ", chunks of " +
                                  std::to_string(size) + ": " + testing::PrintToString(text);

        ChunkStore store;
        store.SetRawText(text, size);
        store.encoding = {source, false};
        ChunkByChunk oneAtATime(store, switches);
        std::vector<std::string> made;
        for (int i = 1; i <= store.ChunkCount; ++i)
            made.emplace_back(oneAtATime.Next(i));
        Init_Text(store, host);
        Init_Page_Do(store, switches, host);
        for (int i = 1; i <= store.ChunkCount; ++i)
            ASSERT_EQ(made[i - 1], store.Processed(i).Text()) << where << ", chunk " << i;

        const ChunkConversion conversion = ConversionOf(text, switches, source);
        if (switches.Phrases && !switches.Html && !switches.Chap &&
            conversion != ChunkConversion::None &&
            (source == TextEncoding::Big5 || switches.BIG5 != switches.GB)) {
            const PhraseConverter* phrases = PhraseConverterOf(conversion, switches);
            ASSERT_NE(phrases, nullptr) << where;
            ChunkStore whole;
            whole.SetRawText(text);
            Init_Text(whole, host);
            EXPECT_EQ(ProcessedText(store), phrases->Convert(whole.Raw(1))) << where;
        }
    }
}

} // namespace
} // namespace pageloom
