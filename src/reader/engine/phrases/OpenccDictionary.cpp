/*
 * Reads an OpenCC marisa dictionary file into a Dictionary of code-point key and value pairs.
 * ReadOpenccDictionary reads the whole file under a size limit. It then opens the bytes as an
 * in-memory FILE for libopencc's MarisaDict loader and converts each entry's key and default value
 * from UTF-8. Every failure returns nothing and leaves in `error` FailureText's Chinese text
 * followed by an English line.
 */
#include "reader/engine/phrases/OpenccDictionary.h"

#include "core/files/FileError.h"
#include "core/files/RegularFile.h"

#include <opencc/Common.hpp>
#include <opencc/DictEntry.hpp>
#include <opencc/Exception.hpp>
#include <opencc/Lexicon.hpp>
#include <opencc/MarisaDict.hpp>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>

namespace pageloom {
namespace {

// The installed dictionaries are about a megabyte; anything far larger is no dictionary.
constexpr std::uintmax_t MaxDictionarySize = 64 << 20;

constexpr char ReadAction[] = "读取词典";
constexpr char CheckInstalled[] = "请检查 OpenCC 的词典是否安装完好。";
constexpr char Damaged[] = "词典已损坏。";

// The two languages are joined by CR LF, and the path appears in both.
std::string Failure(const std::string& path, const std::string& chinese,
                    const std::string& english) {
    return FailureText(ReadAction, path, chinese) + "\r\nCannot read the dictionary " + path +
           ": " + english;
}

// The code points of strict UTF-8, or none when `utf8` is not.
std::optional<std::u32string> CodePoints(const std::string& utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length, with 0 for bytes that cannot start strict UTF-8:
        // continuation bytes, C0 and C1 (always overlong), and F5 upward.
        const std::size_t length = lead < 0x80   ? 1
                                   : lead < 0xC2 ? 0
                                   : lead < 0xE0 ? 2
                                   : lead < 0xF0 ? 3
                                   : lead < 0xF5 ? 4
                                                 : 0;
        if (length == 0 || i + length > utf8.size())
            return std::nullopt;
        // The lead keeps only its payload bits: for length 3, 0x7F >> 3 is 0x0F, so E4 contributes
        // 4.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            c = c << 6 | (next & 0x3F);
        }
        constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms, values past U+10FFFF and surrogates; for example, E0 80 80
        // decodes to 0, which is below 0x800, so it fails.
        if (c < Least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return std::nullopt;
        out.push_back(c);
        i += length;
    }
    return out;
}

// The entries of an opened dictionary; throws what libopencc throws, or a std::runtime_error.
Dictionary Entries(std::FILE* file) {
    // libopencc parses the in-memory FILE, and its exceptions propagate to ReadOpenccDictionary's
    // handlers.
    const opencc::LexiconPtr lexicon = opencc::MarisaDict::NewFromFile(file)->GetLexicon();
    Dictionary entries;
    entries.reserve(lexicon->Length());
    for (const auto& entry : *lexicon) {
        std::optional<std::u32string> key = CodePoints(entry->Key());
        std::optional<std::u32string> value = CodePoints(entry->GetDefault());
        // An empty key is refused too; only each entry's default value is kept, so any other
        // values are dropped.
        if (!key || !value || key->empty())
            throw std::runtime_error("an entry is no UTF-8 text: " + entry->ToString());
        entries.push_back({std::move(*key), std::move(*value)});
    }
    return entries;
}

} // namespace

std::optional<Dictionary> ReadOpenccDictionary(const std::string& path, std::string& error) {
    FileResult<std::string> bytes = ReadRegularFile(path, ReadAction, MaxDictionarySize);
    if (!bytes) {
        const FileError& failure = bytes.error();
        // TooLarge and a reason equal to CheckFileExists get their own English wording; any other
        // reason passes through unchanged.
        const std::string english = failure.kind == FileError::Kind::TooLarge ? "it is too large"
                                    : failure.reason == CheckFileExists ? "it is no regular file"
                                                                        : failure.reason;
        error = Failure(path, CheckInstalled, english);
        return std::nullopt;
    }
    // The copy is a mutable buffer for fmemopen. Because `file` is declared after it and destroyed
    // first, the buffer outlives the FILE.
    std::string data = bytes.value();
    // An empty file is reported as damaged rather than handed to libopencc.
    if (data.empty()) {
        error = Failure(path, Damaged, "the file is empty");
        return std::nullopt;
    }
    // fclose runs whenever `file` leaves scope, on every return path, including after an exception
    // is caught.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(fmemopen(data.data(), data.size(), "rb"),
                                                         &std::fclose);
    if (!file) {
        // errno here is what fmemopen left.
        error = Failure(path, CheckInstalled, SystemReason(errno));
        return std::nullopt;
    }
    try {
        return Entries(file.get());
    } catch (const opencc::Exception& e) {
        error = Failure(path, Damaged, e.what());
    } catch (const std::exception& e) {
        error = Failure(path, Damaged, e.what());
    }
    return std::nullopt;
}

} // namespace pageloom
