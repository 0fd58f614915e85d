// References for the phrase conversion: libopencc itself on UTF-8 text, the byte-level
// conversion rebuilt slowly from libopencc and glibc's iconv one character at a time, and
// random texts made of the pieces phrase conversion is about (dictionary keys and parts of
// them, values, punctuation, ASCII, line ends).
#pragma once

#include "UnicodeBytes.h"
#include "core/text/GbBig5.h"
#include "core/text/TextEncoding.h"
#include "reader/engine/phrases/ChainLayout.h"
#include "reader/engine/phrases/OpenccDictionary.h"
#include "reader/engine/phrases/PhraseConversion.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <opencc/SimpleConverter.hpp>

#include <cstring>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pageloom {

// The process's converter of `direction`; a failure to load it fails the test.
inline const PhraseConverter& ConverterOf(PhraseDirection direction) {
    std::string error;
    const PhraseConverter* converter = PhraseConverterFor(direction, error);
    EXPECT_TRUE(converter) << error;
    return *converter;
}

inline std::string Utf8Of(std::u32string_view text) {
    std::string utf8;
    for (const char32_t c : text)
        utf8 += Utf8Of(c);
    return utf8;
}

// The code points of well-formed UTF-8.
inline std::u32string CodePointsOf(std::string_view utf8) {
    std::u32string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        text.push_back(c);
        i += length;
    }
    return text;
}

// One conversion of glibc's iconv, applied to whole inputs only.
class IconvOnce {
public:
    IconvOnce(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~IconvOnce() { iconv_close(cd_); }
    IconvOnce(const IconvOnce&) = delete;
    IconvOnce& operator=(const IconvOnce&) = delete;

    // All of `input` converted, or none when any of it cannot be.
    std::optional<std::string> Run(std::string_view input) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out(4 * input.size() + 8, '\0');
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char* o = out.data();
        std::size_t outLeft = out.size();
        if (iconv(cd_, &in, &inLeft, &o, &outLeft) == static_cast<std::size_t>(-1))
            return std::nullopt;
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    iconv_t cd_;
};

// The encodings of a direction, one character at a time.
class ReferenceCodec {
public:
    explicit ReferenceCodec(PhraseDirection direction)
        : fromGb_(direction == PhraseDirection::GbToBig5),
          decoder_("UTF-32LE", fromGb_ ? "GB18030" : "BIG5"),
          sourceEncoder_(fromGb_ ? "GB18030" : "BIG5", "UTF-32LE"),
          targetEncoder_(fromGb_ ? "BIG5" : "GB18030", "UTF-32LE"),
          gbEncoder_("GB18030", "UTF-32LE") {}

    // The code point the unit `bytes` is, when it is one character.
    std::optional<char32_t> Decode(std::string_view bytes) {
        if (!fromGb_ && bytes == "\x80")
            return std::nullopt; // glibc's BIG5 has it as U+0080; the reader keeps the byte
        const std::optional<std::string> utf32 = decoder_.Run(bytes);
        if (!utf32 || utf32->size() != 4)
            return std::nullopt;
        char32_t c;
        std::memcpy(&c, utf32->data(), 4);
        return c;
    }

    // The source encoding's bytes of `c`, when the character is there and comes back as itself.
    std::optional<std::string> SourceBytes(char32_t c) {
        std::optional<std::string> bytes = sourceEncoder_.Run(Utf32(c));
        if (!bytes || Decode(*bytes) != c)
            return std::nullopt;
        return bytes;
    }

    // The target bytes of `c`; a character BIG5 lacks goes as its GB18030 bytes through the
    // character tables.
    std::string TargetBytes(char32_t c) {
        if (c < 0x80)
            return std::string(1, static_cast<char>(c));
        if (std::optional<std::string> bytes = targetEncoder_.Run(Utf32(c)))
            return *bytes;
        EXPECT_TRUE(fromGb_) << "GB18030 lacks U+" << std::hex << static_cast<uint32_t>(c);
        return GBToBIG5(gbEncoder_.Run(Utf32(c)).value_or(""));
    }

    // The length of the unit at bytes[i]: CharLength for GB18030, the character tables' pairs
    // for BIG5.
    std::size_t UnitLength(std::string_view bytes, std::size_t i) const {
        if (fromGb_)
            return CharLength(bytes, i);
        const auto lead = static_cast<uint8_t>(bytes[i]);
        return lead >= 0xA1 && i + 1 < bytes.size() &&
                       IsBIG5Char(lead, static_cast<uint8_t>(bytes[i + 1]))
                   ? 2
                   : 1;
    }

private:
    static std::string Utf32(char32_t c) {
        return std::string(reinterpret_cast<const char*>(&c), 4);
    }

    bool fromGb_;
    IconvOnce decoder_;
    IconvOnce sourceEncoder_;
    IconvOnce targetEncoder_;
    IconvOnce gbEncoder_;
};

// libopencc's s2tw or tw2s, and the byte-level conversion made from it.
class PhraseReference {
public:
    explicit PhraseReference(PhraseDirection direction)
        : opencc_(direction == PhraseDirection::GbToBig5 ? "s2tw.json" : "tw2s.json"),
          codec_(direction) {}

    // libopencc's conversion of `text`, which holds no NUL (libopencc stops there).
    std::u32string Convert(std::u32string_view text) const {
        return CodePointsOf(opencc_.Convert(Utf8Of(text)));
    }

    // Each unit decoded; the characters between NUL bytes and bytes that are no character
    // converted by libopencc and encoded one by one; those bytes copied.
    std::string ConvertBytes(std::string_view bytes) {
        std::string out;
        std::u32string run;
        auto flush = [&] {
            for (const char32_t c : Convert(run))
                out += codec_.TargetBytes(c);
            run.clear();
        };
        for (std::size_t i = 0; i < bytes.size();) {
            const std::size_t length = codec_.UnitLength(bytes, i);
            const std::string_view unit = bytes.substr(i, length);
            const std::optional<char32_t> c = codec_.Decode(unit);
            if (c && *c != 0) {
                run.push_back(*c);
            } else {
                flush();
                out += unit;
            }
            i += length;
        }
        flush();
        return out;
    }

    ReferenceCodec& codec() { return codec_; }

private:
    opencc::SimpleConverter opencc_;
    ReferenceCodec codec_;
};

// The dictionaries of a direction as ChainLayout names them, read from the installed folder.
inline std::vector<Dictionary> DictionariesOf(PhraseDirection direction) {
    const ChainLayout layout = LayoutOf(direction);
    std::set<std::string> names{layout.segmentation};
    for (const auto& group : layout.chain)
        names.insert(group.begin(), group.end());
    std::vector<Dictionary> dictionaries;
    for (const std::string& name : names) {
        std::string error;
        std::optional<Dictionary> entries =
            ReadOpenccDictionary(std::string(OpenccDataFolder) + "/" + name, error);
        EXPECT_TRUE(entries) << error;
        if (entries)
            dictionaries.push_back(std::move(*entries));
    }
    return dictionaries;
}

// Every code point in a key of the direction's dictionaries.
inline std::set<char32_t> KeyCharactersOf(PhraseDirection direction) {
    std::set<char32_t> characters;
    for (const Dictionary& dictionary : DictionariesOf(direction)) {
        for (const DictionaryEntry& entry : dictionary)
            characters.insert(entry.key.begin(), entry.key.end());
    }
    return characters;
}

// Random texts of a direction's source characters: whole keys of its dictionaries, pieces of
// keys, values, single characters, punctuation, ASCII and line ends. With `encodable`, only
// characters the source encoding holds (BIG5 lacks many of the dictionaries' characters).
class PhraseTextMaker {
public:
    PhraseTextMaker(PhraseDirection direction, uint32_t seed, ReferenceCodec* encodable)
        : random_(seed) {
        auto keep = [&](const std::u32string& s) {
            if (!encodable)
                return true;
            for (const char32_t c : s) {
                if (!encodable->SourceBytes(c))
                    return false;
            }
            return true;
        };
        for (const Dictionary& dictionary : DictionariesOf(direction)) {
            for (const DictionaryEntry& entry : dictionary) {
                if (keep(entry.key))
                    keys_.push_back(entry.key);
                if (keep(entry.value))
                    values_.push_back(entry.value);
            }
        }
        for (const char32_t c : std::u32string(U"，。！？“”、：；…—·（）《》「」『』　"))
            punctuation_.push_back(std::u32string(1, c));
        for (const char* ascii : {" ", "a", "Z", "7", "2024", "OK", ".", ",", "-", "\t"})
            punctuation_.push_back(CodePointsOf(ascii));
    }

    // A text of `pieces` pieces.
    std::u32string Next(int pieces) {
        std::u32string text;
        for (int i = 0; i < pieces; ++i) {
            const int kind = Pick(100);
            if (kind < 40) {
                text += keys_[Pick(keys_.size())];
            } else if (kind < 55) {
                const std::u32string& key = keys_[Pick(keys_.size())];
                const std::size_t from = Pick(key.size());
                text += key.substr(from, 1 + Pick(key.size() - from));
            } else if (kind < 65) {
                text += values_[Pick(values_.size())];
            } else if (kind < 75) {
                const std::u32string& key = keys_[Pick(keys_.size())];
                text += key[Pick(key.size())];
            } else if (kind < 92) {
                text += punctuation_[Pick(punctuation_.size())];
            } else {
                text += Pick(2) ? U"\n" : U"\r\n";
            }
        }
        return text;
    }

    // Bytes to put into a text here and there: no character, a lead without its trail, NUL.
    std::string OddBytes() {
        static const char* const odd[] = {"\x80",     "\xFF",     "\x81",
                                          "\xA4",     "\xFE",     "\0",
                                          "\x81\x30", "\xA1\x7F", "\x84\x31\xA5\x30"};
        const char* bytes = odd[Pick(std::size(odd))];
        return std::string(bytes, bytes[0] == 0 ? 1 : std::strlen(bytes));
    }

    std::size_t Pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }

private:
    std::mt19937 random_;
    std::vector<std::u32string> keys_;
    std::vector<std::u32string> values_;
    std::vector<std::u32string> punctuation_;
};

// `text` in the source encoding of `codec`; every character must be there.
inline std::string SourceBytesOf(ReferenceCodec& codec, std::u32string_view text) {
    std::string bytes;
    for (const char32_t c : text) {
        const std::optional<std::string> encoded = codec.SourceBytes(c);
        EXPECT_TRUE(encoded) << "U+" << std::hex << static_cast<uint32_t>(c);
        bytes += encoded.value_or("");
    }
    return bytes;
}

} // namespace pageloom
