#include "reader/engine/document/Rtf.h"
#include "core/text/HexDigit.h"

#include "core/text/Gbk.h"
#include "reader/engine/document/RtfKeywords.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace pageloom {
namespace {

using namespace rtf;

// Groups nested deeper than this are not followed: their content is dropped (their braces are
// still counted, so the text after them comes out as usual).
constexpr size_t kMaxGroupDepth = 1024;

bool IsLowSurrogate(long long v) {
    return v >= 0xDC00 && v <= 0xDFFF;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Bytes that end a run of plain text.
bool IsSpecial(unsigned char c) {
    return c == '{' || c == '}' || c == '\\' || (c < 0x20 && c != '\t');
}

class RtfReader {
public:
    explicit RtfReader(std::string_view rtf) : in_(rtf) {
        out_.reserve(rtf.size());
        groups_.reserve(64);
        groups_.push_back(Group{}); // outside every group
    }

    std::string Run() {
        const size_t n = in_.size();
        while (pos_ < n) {
            const char c = in_[pos_];
            switch (c) {
            case '{':
                ++pos_;
                OpenGroup();
                break;
            case '}':
                ++pos_;
                CloseGroup();
                break;
            case '\\':
                ++pos_;
                ControlSequence();
                break;
            case '\r':
            case '\n':
                ++pos_; // line ends of the RTF source are not text
                break;
            default:
                PlainText();
                break;
            }
        }
        FlushSurrogate();
        if (out_.capacity() / 2 > out_.size() + 4096)
            out_.shrink_to_fit(); // most of a large RTF file is markup
        return std::move(out_);
    }

private:
    struct Group {
        bool skip = false; // inside a destination without body text
        int uc = 1;        // fallback characters after \uN
    };

    bool Skipping() const { return deepGroups_ > 0 || groups_.back().skip; }

    // A fallback character after \uN: true when this one is to be dropped.
    bool TakeFallback() {
        if (fallback_ == 0)
            return false;
        --fallback_;
        return true;
    }

    void OpenGroup() {
        fallback_ = 0;
        if (deepGroups_ > 0 || groups_.size() > kMaxGroupDepth)
            ++deepGroups_;
        else
            groups_.push_back(groups_.back());
    }

    void CloseGroup() {
        fallback_ = 0;
        if (deepGroups_ > 0)
            --deepGroups_;
        else if (groups_.size() > 1)
            groups_.pop_back();
        // A stray closing brace outside every group is ignored: the text after it is kept.
    }

    // Marks the current group as a destination to skip. Outside every group there is nothing
    // to skip, so a damaged document with an early closing brace keeps the rest of its text.
    void SkipGroup() {
        if (deepGroups_ == 0 && groups_.size() > 1)
            groups_.back().skip = true;
    }

    void Put(std::string_view s) {
        FlushSurrogate();
        out_.append(s);
    }

    void Put(char c) {
        FlushSurrogate();
        out_.push_back(c);
    }

    void PlainText() {
        const unsigned char first = static_cast<unsigned char>(in_[pos_]);
        if (TakeFallback() || Skipping() || IsSpecial(first)) {
            ++pos_; // a fallback character, hidden text or a stray control byte
            return;
        }
        size_t end = pos_ + 1;
        while (end < in_.size() && !IsSpecial(static_cast<unsigned char>(in_[end])))
            ++end;
        Put(in_.substr(pos_, end - pos_));
        pos_ = end;
    }

    void ControlSequence() {
        const size_t n = in_.size();
        if (pos_ >= n)
            return; // a lone backslash at the end
        const char c = in_[pos_];
        if (IsLetter(c)) {
            ControlWord();
            return;
        }
        ++pos_;
        if (c == '\'') {
            int value = 0;
            int digits = 0;
            while (digits < 2 && pos_ < n && HexDigitValue(in_[pos_]) >= 0) {
                value = value * 16 + HexDigitValue(in_[pos_]);
                ++pos_;
                ++digits;
            }
            if (TakeFallback() || Skipping() || digits < 2)
                return;
            Put(static_cast<char>(value));
            return;
        }
        if (TakeFallback())
            return;
        if (c == '*') {
            SkipGroup();
            return;
        }
        if (Skipping())
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            Put(c);
            break;
        case '~': // non-breaking space
            Put(' ');
            break;
        case '_': // non-breaking hyphen
            Put('-');
            break;
        case '\r':
        case '\n': // an escaped line end is a paragraph mark
            Put("\r\n");
            break;
        default: // \- (optional hyphen), \| , \: and unknown symbols give no text
            break;
        }
    }

    void ControlWord() {
        const size_t n = in_.size();
        const size_t start = pos_;
        while (pos_ < n && IsLetter(in_[pos_]))
            ++pos_;
        const std::string_view name = in_.substr(start, pos_ - start);

        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        if (pos_ + 1 < n && in_[pos_] == '-' && IsDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        while (pos_ < n && IsDigit(in_[pos_])) {
            hasParam = true;
            if (param < 10'000'000'000LL)
                param = param * 10 + (in_[pos_] - '0');
            ++pos_;
        }
        if (negative)
            param = -param;
        if (pos_ < n && in_[pos_] == ' ')
            ++pos_; // the delimiter blank belongs to the control word

        const Keyword* keyword = FindKeyword(name);
        if (keyword != nullptr && keyword->action == Action::Binary) {
            // Binary data is skipped even inside a fallback; the whole \bin counts as one.
            if (hasParam && param > 0)
                pos_ += static_cast<size_t>(std::min<long long>(param, n - pos_));
            TakeFallback();
            return;
        }
        if (keyword != nullptr && keyword->action == Action::Unicode && hasParam &&
            highSurrogate_ != 0 && IsLowSurrogate(param < 0 ? param + 65536 : param))
            fallback_ = 0; // the low half of a pair written without fallback in between
        if (TakeFallback() || keyword == nullptr)
            return;

        switch (keyword->action) {
        case Action::Destination:
            SkipGroup();
            break;
        case Action::UnicodeSkip:
            if (deepGroups_ == 0)
                groups_.back().uc =
                    hasParam ? static_cast<int>(std::clamp(param, 0LL, 65535LL)) : 1;
            break;
        case Action::Unicode:
            if (!hasParam)
                break;
            fallback_ = static_cast<size_t>(groups_.back().uc);
            if (!Skipping())
                PutCodePoint(param < 0 ? param + 65536 : param);
            break;
        default:
            if (Skipping())
                break;
            switch (keyword->action) {
            case Action::LineEnd:
                Put("\r\n");
                break;
            case Action::Tab:
                Put('\t');
                break;
            case Action::Blank:
                Put(' ');
                break;
            case Action::Symbol:
                Put(SymbolTexts()[keyword->symbol]);
                break;
            default:
                break;
            }
            break;
        }
    }

    // A UTF-16 high surrogate waits for its low half; anything else in between makes it "?".
    void FlushSurrogate() {
        if (highSurrogate_ != 0) {
            highSurrogate_ = 0;
            out_.push_back('?');
        }
    }

    void PutCodePoint(long long value) {
        if (value >= 0xD800 && value <= 0xDBFF) {
            FlushSurrogate();
            highSurrogate_ = static_cast<char32_t>(value);
            return;
        }
        if (IsLowSurrogate(value)) {
            if (highSurrogate_ == 0) {
                out_.push_back('?');
                return;
            }
            value = 0x10000 + ((static_cast<long long>(highSurrogate_) - 0xD800) << 10) +
                    (value - 0xDC00);
            highSurrogate_ = 0;
        }
        FlushSurrogate();
        if (value == 0)
            return;
        if (value < 0 || value > 0x10FFFF) {
            out_.push_back('?');
            return;
        }
        const auto cp = static_cast<char32_t>(value);
        if (cp < 0x80) {
            out_.push_back(static_cast<char>(cp));
            return;
        }
        if (cp > 0xFFFF) {
            const std::string gbk = CodePointToGbk(cp);
            out_.append(gbk.empty() ? std::string_view("?") : std::string_view(gbk));
            return;
        }
        PutBmp(cp);
    }

    // Characters of the Basic Multilingual Plane are looked up once per document: a file that
    // spells all its Chinese text as \uN would otherwise call the converter for every one.
    void PutBmp(char32_t cp) {
        if (!bmp_)
            bmp_ = std::make_unique<std::uint16_t[]>(0x10000); // zero: not looked up yet
        std::uint16_t& entry = bmp_[cp];
        if (entry == 0) {
            const std::string gbk = CodePointToGbk(cp);
            if (gbk.size() == 2)
                entry = static_cast<std::uint16_t>(static_cast<unsigned char>(gbk[0]) << 8 |
                                                   static_cast<unsigned char>(gbk[1]));
            else if (gbk.size() == 1 && static_cast<unsigned char>(gbk[0]) > 1)
                entry = static_cast<unsigned char>(gbk[0]);
            else
                entry = 1; // GBK has no such character
        }
        if (entry == 1)
            out_.push_back('?');
        else if (entry < 0x100)
            out_.push_back(static_cast<char>(entry));
        else {
            out_.push_back(static_cast<char>(entry >> 8));
            out_.push_back(static_cast<char>(entry & 0xFF));
        }
    }

    std::string_view in_;
    size_t pos_ = 0;
    std::string out_;
    std::vector<Group> groups_; // back() is the current group
    size_t deepGroups_ = 0;     // open groups beyond kMaxGroupDepth
    size_t fallback_ = 0;       // fallback characters of the last \uN still to drop
    char32_t highSurrogate_ = 0;
    std::unique_ptr<std::uint16_t[]> bmp_; // BMP code point -> GBK, filled on demand
};

} // namespace

std::string RtfToText(std::string_view rtf) {
    if (!rtf.starts_with("{\\rtf"))
        return std::string(rtf); // not RTF: shown as plain text
    return RtfReader(rtf).Run();
}

} // namespace pageloom
