/*
 * Reads and writes a text registry export limited to keys under HKEY_LOCAL_MACHINE, held as a
 * RegTree from key path to value name to text. ParseRegFile strips a UTF-8 mark or turns UTF-16LE
 * into UTF-8, and Parser then walks the text line by line. A key line sets the current key, value
 * lines under an accepted key are stored, and every other line is skipped. Dwords are stored as
 * signed decimal text, and FormatRegFile writes every value back as a quoted string. Key paths are
 * kept in NormalKeyPath form, and KeyPathLess's order lets EraseKeyPath remove a subtree in one
 * forward scan.
 */
#include "core/settings/RegFile.h"

#include "core/text/HexDigit.h"

#include <algorithm>
#include <cstdint>

namespace pageloom {
namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kRoot = "HKEY_LOCAL_MACHINE";

// The key separator sorts before every other byte.
int KeyOrder(char c) {
    // Example: "A\B" sorts before "A!" and "AB", although '\' is byte 0x5C, so all of A's subkeys
    // stay together right after A.
    return c == '\\' ? -1 : static_cast<unsigned char>(c);
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Only ASCII letters are folded; other bytes must match exactly, and texts of different
    // lengths never match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// Example: U+4E2D is below 0x10000, so it takes three bytes, E4 B8 AD.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// UTF-16LE after its mark, as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16LeToUtf8(std::string_view bytes) {
    std::string out;
    // A 2-byte unit gives at most 3 UTF-8 bytes and a 4-byte pair gives 4, so 1.5 times the input
    // size is enough.
    out.reserve(bytes.size() * 3 / 2);
    auto unit = [&](std::size_t i) {
        return std::uint32_t(std::uint8_t(bytes[i]) | (std::uint8_t(bytes[i + 1]) << 8));
    };
    // An odd trailing byte is dropped, because a unit needs both of its bytes.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t code = unit(i);
        if (code >= 0xD800 && code < 0xDC00 && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 &&
            unit(i + 2) < 0xE000) {
            // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;
        }
        AppendUtf8(out, code);
    }
    return out;
}

std::string DecodeFile(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return std::string(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE"))
        return Utf16LeToUtf8(bytes.substr(2));
    // Without a known mark the bytes are taken as they stand.
    return std::string(bytes);
}

class Parser {
public:
    explicit Parser(std::string_view text) : t_(text) {}

    RegTree Run() {
        while (pos_ < t_.size()) {
            // A last line without a newline ends at the text's end; pos_ then passes the end and
            // the loop stops.
            const std::size_t lineEnd = std::min(t_.find('\n', pos_), t_.size());
            const std::size_t p = SkipBlanks(pos_);
            if (p < lineEnd) {
                const char c = t_[p];
                if (c == '[') {
                    KeyLine(Trim(t_.substr(p, lineEnd - p)));
                } else if ((c == '"' || c == '@') && inKey_) {
                    // A well-formed entry may span several lines, since quoted text can hold
                    // newlines; a malformed one is skipped as a single line.
                    if (std::size_t next = ValueEntry(p); next != npos) {
                        pos_ = next;
                        continue;
                    }
                }
            }
            pos_ = lineEnd + 1;
        }
        return std::move(tree_);
    }

private:
    static constexpr std::size_t npos = std::string_view::npos;

    static std::string_view Trim(std::string_view s) {
        auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
        while (!s.empty() && blank(s.front()))
            s.remove_prefix(1);
        while (!s.empty() && blank(s.back()))
            s.remove_suffix(1);
        return s;
    }

    std::size_t SkipBlanks(std::size_t p) const {
        while (p < t_.size() && (t_[p] == ' ' || t_[p] == '\t'))
            ++p;
        return p;
    }

    // "[HKEY_LOCAL_MACHINE\Software\...]" opens a key; any other root or "[-...]" closes the
    // current one, so its values are passed over.
    void KeyLine(std::string_view line) {
        // Cleared first, so that a rejected key line also stops later values from landing under
        // the previous key.
        inKey_ = false;
        if (line.size() < 2 || line.back() != ']')
            return;
        const std::string_view inner = line.substr(1, line.size() - 2);
        const std::size_t cut = inner.find('\\');
        // Example: "[-HKEY_LOCAL_MACHINE\X]" fails this match because of its '-', so it only
        // closes the current key.
        if (!EqualsIgnoringAsciiCase(inner.substr(0, cut), kRoot))
            return;
        key_ = cut == npos ? std::string() : NormalKeyPath(inner.substr(cut + 1));
        inKey_ = true;
    }

    // A quoted text starting at `p`; the position after its closing quote, or npos.
    std::size_t Quoted(std::size_t p, std::string& out) const {
        for (++p; p < t_.size(); ++p) {
            const char c = t_[p];
            if (c == '\\' && p + 1 < t_.size() && (t_[p + 1] == '\\' || t_[p + 1] == '"'))
                out += t_[++p];
            else if (c == '"')
                return p + 1;
            else
                out += c;
        }
        return npos;
    }

    // `"name"="text"`, `@="text"` or a dword; the position after the entry's line end, or
    // npos when the entry is not well formed.
    std::size_t ValueEntry(std::size_t p) {
        std::string name;
        // '@' names the default value, which is stored under the empty name.
        if (t_[p] == '@')
            ++p;
        else if (p = Quoted(p, name); p == npos)
            return npos;
        p = SkipBlanks(p);
        if (p >= t_.size() || t_[p] != '=')
            return npos;
        p = SkipBlanks(p + 1);

        std::string value;
        if (p < t_.size() && t_[p] == '"') {
            if (p = Quoted(p, value); p == npos)
                return npos;
        } else if (p + 6 <= t_.size() && EqualsIgnoringAsciiCase(t_.substr(p, 6), "dword:")) {
            p += 6;
            const std::size_t digits = p;
            std::uint32_t number = 0;
            // At most 8 hex digits are read, so the number fits in 32 bits; a ninth digit is left
            // in place and fails the line-end check.
            for (int digit; p < t_.size() && p - digits < 8 && (digit = HexDigitValue(t_[p])) >= 0;
                 ++p)
                number = number * 16 + std::uint32_t(digit);
            if (p == digits)
                return npos;
            // Stored as signed: dword:ffffffff becomes "-1".
            value = std::to_string(static_cast<std::int32_t>(number));
        } else {
            return npos;
        }

        p = SkipBlanks(p);
        // Only blanks and one CR may follow the value before the newline; at the text's end the
        // returned position passes the end.
        if (p < t_.size() && t_[p] == '\r')
            ++p;
        if (p < t_.size() && t_[p] != '\n')
            return npos;
        // A name repeated under the same key keeps its last value.
        tree_[key_][name] = std::move(value);
        return p + 1;
    }

    std::string_view t_;
    std::size_t pos_ = 0;
    bool inKey_ = false;
    std::string key_;
    RegTree tree_;
};

// Escapes backslash and quote exactly as Quoted reads them back.
void AppendQuoted(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    out += '"';
}

} // namespace

bool KeyPathLess::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return KeyOrder(x) < KeyOrder(y); });
}

std::string NormalKeyPath(std::string_view path) {
    std::string normal;
    std::size_t start = 0;
    // `start <= size` lets the segment after the last separator be taken; `end` is then `size`,
    // and `start` moves past it.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('\\', start), path.size());
        if (end > start) {
            if (!normal.empty())
                normal += '\\';
            normal += path.substr(start, end - start);
        }
        start = end + 1;
    }
    return normal;
}

RegTree ParseRegFile(std::string_view bytes) {
    // The parser only views `text`, which lives until Run returns.
    const std::string text = DecodeFile(bytes);
    return Parser(text).Run();
}

std::string FormatRegFile(const RegTree& tree) {
    std::string out(kHeader);
    out += "\n\n";
    for (const auto& [path, values] : tree) {
        // A key without values is not written, so it does not survive a round trip.
        if (values.empty())
            continue;
        out += '[';
        out += kRoot;
        if (!path.empty()) {
            out += '\\';
            out += path;
        }
        out += "]\n";
        for (const auto& [name, value] : values) {
            if (name.empty())
                out += '@';
            else
                AppendQuoted(out, name);
            out += '=';
            // Every value is written as a quoted string, dwords included.
            AppendQuoted(out, value);
            out += '\n';
        }
        out += '\n';
    }
    return out;
}

void EraseKeyPath(RegTree& tree, const std::string& path) {
    const std::string normal = NormalKeyPath(path);
    // Matching on the path plus a separator keeps a sibling such as "AB" from being taken for a
    // subkey of "A".
    const std::string below = normal + '\\';
    // In KeyPathLess order the key and its subkeys form one run starting at lower_bound, so the
    // scan stops at the first path outside it.
    auto it = tree.lower_bound(normal);
    while (it != tree.end() && (it->first == normal || it->first.starts_with(below)))
        it = tree.erase(it);
}

} // namespace pageloom
