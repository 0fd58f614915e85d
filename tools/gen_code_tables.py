#!/usr/bin/env python3
"""Generate src/core/text/CodeTables.cpp, the two GB2312 <-> BIG5 code tables.

Usage (from anywhere; the default output is src/core/text/CodeTables.cpp of this repository):

    python3 tools/gen_code_tables.py [OUTPUT] [--report]

--report prints the number of no-counterpart entries per table and the choices made for
GB2312 characters with more than one traditional form. The build never runs this script; its
output is committed. Re-run it only when the rules below change.

Inputs, all from Debian packages:
  unicode-data     /usr/share/unicode/Unihan_Variants.txt.bz2 (or Unihan.zip holding
                   Unihan_Variants.txt): kSimplifiedVariant, kTraditionalVariant, kZVariant,
                   kSemanticVariant, kSpecializedSemanticVariant.
  libopencc-data   /usr/share/opencc/{STCharacters,TSCharacters,TWVariants,TWVariantsRev}.ocd2
  opencc           /usr/bin/opencc_dict, used to turn the .ocd2 dictionaries into text.
  python3          the gb2312, big5 and cp950 codecs.

Table layout (uint16_t entries; high byte = lead, low byte = trail; 0x2020 = no counterpart):
  GBToBIG5Table[8178]   index (lead - 0xA1) * 94 + (trail - 0xA1), lead 0xA1..0xF7, trail 0xA1..0xFE
  BIG5ToGBTable[14758]  index (lead - 0xA1) * 157 + column, lead 0xA1..0xFE, column trail - 0x40 for
                        trail 0x40..0x7E and trail - 0xA1 + 63 for trail 0xA1..0xFE

Which BIG5: the code page 950 repertoire (Python's cp950 codec) without the range C6A1..C8FE,
which code page 950 leaves to user-defined characters and standard Big5 leaves unassigned (the
ETEN kana, Cyrillic and circled numbers there are not portable). cp950 rather than big5 because
its symbol row mappings (A145 U+2027, A1E3 U+FF5E, A244 U+FFE5, ...) are the ones Windows
texts are written with; the big5 codec's differing decodings of a code are also accepted as the
same character. The seven ETEN ideographs F9D6..F9DC that code page 950 includes convert
toward GB where they can (裏 -> 里); toward BIG5 a code of the standard range is preferred.

The script checks that every entry is a code of the target set or 0x2020 before writing.

Content rule:
  GB -> BIG5: the BIG5 code of the character's traditional form, else of the character itself.
    Traditional form of a GB2312 character c:
      1. OpenCC's STCharacters candidates for c, each mapped through TWVariants (BIG5 is the
         Taiwan character set, so 裏 becomes 裡, 爲 becomes 為), duplicates dropped.
         The first candidate is taken, except when c itself is a candidate and there are at least
         two others: then the traditional spelling depends on the word (干 -> 幹/乾/干,
         台 -> 臺/檯/颱/台) and c, being a valid traditional character itself, is kept.
         With a single alternative (后 -> 後/后, 里 -> 裏/里) the alternative is taken.
      2. Without an OpenCC entry: Unihan's kTraditionalVariant when it names a single character.
      3. OVERRIDES below take precedence over both.
      Where Unihan names several forms and c is one of them, c comes first.
    Fallbacks, in order, when the chosen form has no BIG5 code: the other candidates, Unihan's
    kTraditionalVariant forms, c itself, Unihan z-variants of all these, and for symbols the
    equivalents listed in SYMBOL_EQUIVALENTS and presentation-form decompositions (full/half-
    width, small and vertical forms). Last resort: a BIG5 character that converts to c.
  BIG5 -> GB: the GB2312 code of the same character; else of its simplified form (OpenCC
    TWVariantsRev then TSCharacters candidates, Unihan kSimplifiedVariant), else of a z-variant
    or symbol equivalent as above; BIG5_OVERRIDES below come first.
    A character still without counterpart is mostly a Taiwan variant form (徬 彷, 隄 堤, 賸 剩,
    偺 咱); it takes the first GB2312 character reached through one variant v of it, v mapped
    by the rule above (so a variant with a simplified form in GB2312 counts too), trying:
      1. the GB2312 characters OpenCC's STCharacters gives it as traditional form of (伕 -> 夫);
      2. Unihan kSimplifiedVariant, 3. kZVariant, 4. kSemanticVariant,
      5. kSpecializedSemanticVariant (the same meaning only in some senses),
      6. kTraditionalVariant (for the few simplified forms BIG5 holds).
    Within one step the candidates rank by: GB2312 level 1 (its 3755 common hanzi) before level
    2, then the number of dictionaries Unihan cites for the variant, most first, then Unihan's
    own order. So 偺 (semantic variants 昝 and 咱, one source each) becomes 咱, not the rare
    surname 昝, and 燿 (曜 cited once, 耀 twice) becomes 耀. kSpoofingVariant (look-alikes of
    another meaning, 沬/沫) is never used, nor are the pairs in VARIANT_EXCLUDED.
  The ideographic space (GB A1A1, BIG5 A140) maps to the no-counterpart code in both tables,
  so it becomes two ASCII spaces.
"""

import bz2
import os
import subprocess
import sys
import tempfile
import unicodedata
import zipfile

NO_COUNTERPART = 0x2020
GB_LEVEL_2 = 0xD8A1  # first code of GB2312's less common hanzi

UNIHAN_DIR = "/usr/share/unicode"
OPENCC_DIR = "/usr/share/opencc"

# Characters whose traditional form the rules above would pick differently from what a reader of
# BIG5 novels expects. Key: GB2312 character, value: its traditional form.
OVERRIDES = {
    "叁": "參",  # the financial form of three; OpenCC and Unihan give 叄, which BIG5 lacks
    "钟": "鐘",  # clock, bell, o'clock (分钟, 钟头): far more common in prose than 鍾 (cup, surname)
}

# BIG5 characters that are Taiwan variant forms of a character GB2312 has, where neither OpenCC nor
# Unihan gives a simplified or z-variant form (Unihan at most lists several loose semantic
# variants). They are frequent in novels (妳 above all), so two spaces would lose real text.
# Key: BIG5 character, value: the GB2312 character written in its place.
BIG5_OVERRIDES = {
    "妳": "你", "牠": "它", "祂": "他", "姪": "侄", "砲": "炮", "瞇": "眯", "踫": "碰",
    "祐": "佑", "珮": "佩", "倣": "仿", "揹": "背", "搾": "榨", "燄": "焰", "暱": "昵",
    "籐": "藤", "鎗": "枪", "痲": "麻", "撚": "捻", "煖": "暖", "毬": "球", "鑪": "炉",
    "瑯": "琅", "貍": "狸", "餽": "馈", "勦": "剿", "嬝": "袅", "鼇": "鳌",
    # Frequent Taiwan forms for which Unihan lists no variant at all (慇勤 糢糊 仿傚 啣著 繙譯).
    "慇": "殷", "糢": "模", "傚": "效", "啣": "衔", "繙": "翻",
    # 囉嗦 and 哈囉: 啰 is not in GB2312, whose texts write 罗嗦 and 哈罗.
    "囉": "罗",
    # 搆 is mostly "reach" in Taiwan prose (搆不著, 够不着); in 搆陷 it stands for 構.
    "搆": "够",
    # Unihan's first choice is wrong here: 喒 is 咱 (we), not the surname 昝; 雝 is 雍, not 簌.
    "喒": "咱", "雝": "雍",
}

# Variant pairs (BIG5 character, GB2312 character) that the variant step must not use: the
# relation holds only for a reading or sense the GB2312 character does not carry.
VARIANT_EXCLUDED = {
    ("刓", "园"),  # 刓 (to round off) is related to 圓, not 園 (garden)
    ("匜", "铊"),  # 匜 (ewer) equals 鉈 only in the rare reading yí; 铊 reads tā (thallium)
    ("囮", "谔"),  # 囮 (decoy) and 諤 (outspoken) share only a Cantonese sound
    ("矰", "蹭"),  # 矰 is a corded arrow
    ("臇", "纂"),  # 臇 is a thick soup
}

# Unihan variant fields tried, in this order, for a BIG5 character the rules leave without
# counterpart (see "BIG5 -> GB" above).
VARIANT_FIELDS = (
    "kSimplifiedVariant",
    "kZVariant",
    "kSemanticVariant",
    "kSpecializedSemanticVariant",
    "kTraditionalVariant",
)
UNIHAN_FIELDS = VARIANT_FIELDS

# Symbols that GB2312 and BIG5 code tables assign to different but interchangeable code points.
# Each group is tried in order, so the first member with a code wins.
SYMBOL_EQUIVALENTS = [
    "\u00b7\u30fb\u2027\u2022",  # middle dot: GB A1A4 is U+30FB (U+00B7 in GB18030), BIG5 A150/A145
    "\u2014\u2015",  # em dash: GB A1AA is U+2015 (U+2014 in GB18030), BIG5 A158 is U+2014
    "\u2264\u2266",  # less-than or equal: GB A1DC, BIG5 A1D8 (slanted form)
    "\u2265\u2267",  # greater-than or equal: GB A1DD, BIG5 A1D9
    "\uff5e\u223c\u301c",  # wave dash: GB A1AB, BIG5 A1E3 (U+223C in the big5 codec)
    "\uff0f\u2215",  # solidus: BIG5 A241 in cp950
    "\uff3c\ufe68",  # reverse solidus: BIG5 A242 in cp950
]

# Decomposition tags that mark a presentation form of the same character.
PRESENTATION_TAGS = ("<wide>", "<narrow>", "<small>", "<vertical>")


def big5_codes():
    """All two-byte BIG5 codes in table order."""
    for lead in range(0xA1, 0xFF):
        for trail in list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF)):
            yield lead, trail


def gb_codes():
    for lead in range(0xA1, 0xF8):
        for trail in range(0xA1, 0xFF):
            yield lead, trail


def decode(codec, lead, trail):
    try:
        text = bytes([lead, trail]).decode(codec)
    except UnicodeDecodeError:
        return None
    return text if len(text) == 1 else None


def big5_excluded(lead, trail):
    return 0xC6A1 <= (lead << 8 | trail) <= 0xC8FE


def big5_extension(code):
    return code >= 0xF9D6


def load_unihan_variants():
    """Unihan variant fields: ({field: {char: [chars]}}, {(field, char, variant): [sources]}).

    The sources are the dictionary tags after "<" (kMatthews, kHanYu:TZ, ...); most fields have
    none."""
    result = {f: {} for f in UNIHAN_FIELDS}
    sources = {}
    path = os.path.join(UNIHAN_DIR, "Unihan_Variants.txt.bz2")
    if os.path.exists(path):
        lines = bz2.open(path, "rt", encoding="utf-8")
    else:
        archive = zipfile.ZipFile(os.path.join(UNIHAN_DIR, "Unihan.zip"))
        lines = archive.read("Unihan_Variants.txt").decode("utf-8").splitlines()
    for line in lines:
        if line.startswith("#") or not line.strip():
            continue
        cp, field, value = line.rstrip("\n").split("\t")
        if field not in result:
            continue
        c = chr(int(cp[2:], 16))
        chars = []
        for item in value.split():
            code, _, tags = item.partition("<")
            variant = chr(int(code[2:], 16))
            chars.append(variant)
            sources[field, c, variant] = tags.split(",") if tags else []
        result[field][c] = chars
    return result, sources


def load_opencc(name, tmp):
    """One OpenCC character dictionary as {char: [candidates]}."""
    out = os.path.join(tmp, name + ".txt")
    subprocess.run(
        ["opencc_dict", "-i", os.path.join(OPENCC_DIR, name + ".ocd2"), "-o", out,
         "-f", "ocd2", "-t", "text"],
        check=True, stdout=subprocess.DEVNULL)
    table = {}
    with open(out, encoding="utf-8") as f:
        for line in f:
            key, values = line.rstrip("\n").split("\t")
            if len(key) == 1:
                table[key] = [v for v in values.split(" ") if len(v) == 1]
    return table


def unique(items):
    seen = set()
    result = []
    for item in items:
        if item not in seen:
            seen.add(item)
            result.append(item)
    return result


def symbol_equivalents(c):
    """c, its interchangeable code points and its presentation-form base character."""
    result = [c]
    decomposition = unicodedata.decomposition(c)
    if decomposition.startswith(PRESENTATION_TAGS):
        parts = decomposition.split()
        if len(parts) == 2:
            base = chr(int(parts[1], 16))
            if 0x21 <= ord(base) <= 0x7E:  # ASCII: the full-width form is the double-byte one
                base = chr(ord(base) + 0xFEE0)
            result.append(base)
    for c2 in list(result):
        for group in SYMBOL_EQUIVALENTS:
            if c2 in group:
                result.extend(group)
    return unique(result)


class Data:
    def __init__(self):
        self.unihan, self.unihan_sources = load_unihan_variants()
        with tempfile.TemporaryDirectory() as tmp:
            self.st = load_opencc("STCharacters", tmp)
            self.ts = load_opencc("TSCharacters", tmp)
            self.tw = load_opencc("TWVariants", tmp)
            self.tw_rev = load_opencc("TWVariantsRev", tmp)

        # Traditional character -> the characters OpenCC simplifies to it (夫 has 夫 and 伕).
        self.simplified_of = {}
        for s, forms in self.st.items():
            for t in forms:
                self.simplified_of.setdefault(t, []).append(s)

        # Unicode character <-> GB2312 code.
        self.gb_of = {}
        self.gb_chars = {}
        for lead, trail in gb_codes():
            c = decode("gb2312", lead, trail)
            if c is not None:
                self.gb_of.setdefault(c, lead << 8 | trail)
                self.gb_chars.setdefault(lead << 8 | trail, c)

        # BIG5 code -> characters it stands for (cp950 first), and character -> BIG5 code,
        # standard codes before the F9D6.. extension, the codec's own choice among duplicates.
        self.big5_chars = {}
        self.big5_of = {}
        self.simplified_from = None  # GB2312 code -> first BIG5 code converting to it
        for lead, trail in big5_codes():
            if big5_excluded(lead, trail):
                continue
            chars = unique(c for c in (decode("cp950", lead, trail), decode("big5", lead, trail))
                           if c is not None)
            if chars:
                self.big5_chars[lead << 8 | trail] = chars
        codes_of = {}
        for code, chars in sorted(self.big5_chars.items()):
            for c in chars:
                codes_of.setdefault(c, []).append(code)
        for c, codes in codes_of.items():
            encoded = c.encode("cp950", errors="ignore")
            preferred = encoded[0] << 8 | encoded[1] if len(encoded) == 2 else None
            self.big5_of[c] = min(codes, key=lambda code: (big5_extension(code),
                                                           code != preferred, code))

    def zvariants(self, c):
        return self.unihan["kZVariant"].get(c, [])

    def traditional_candidates(self, c):
        """Ordered traditional forms of the GB2312 character c; the first is the choice."""
        if c in OVERRIDES:
            return [OVERRIDES[c]]
        if c in self.st:
            cands = unique(self.tw.get(t, [t])[0] for t in self.st[c])
            if c in cands and len(cands) >= 3:
                cands.remove(c)
                cands.insert(0, c)
            return cands
        unihan = [self.tw.get(t, [t])[0] for t in self.unihan["kTraditionalVariant"].get(c, [])]
        if len(unihan) == 1:
            return unihan
        return [self.tw.get(c, [c])[0]] + unihan

    def gb_to_big5(self, c):
        if c == "\u3000":
            return NO_COUNTERPART
        cands = self.traditional_candidates(c)
        cands = cands + self.unihan["kTraditionalVariant"].get(c, []) + [c]
        for t in list(cands):
            cands.extend(self.zvariants(t))
        for t in list(cands):
            cands.extend(symbol_equivalents(t))
        cands = unique(cands)
        codes = [self.big5_of[t] for t in cands if t in self.big5_of]
        standard = [code for code in codes if not big5_extension(code)]
        if standard:
            return standard[0]
        if codes:
            return codes[0]
        # Last resort: a BIG5 character whose simplified form is c.
        if self.simplified_from is None:
            self.simplified_from = {}
            for code in sorted(self.big5_chars, key=lambda code: (big5_extension(code), code)):
                self.simplified_from.setdefault(
                    self.big5_to_gb(self.big5_chars[code], variants=False), code)
        return self.simplified_from.get(self.gb_of.get(c), NO_COUNTERPART)

    def big5_to_gb(self, chars, variants=True):
        if "\u3000" in chars:
            return NO_COUNTERPART
        code = self.same_or_simplified_gb(chars)
        if code == NO_COUNTERPART and variants:
            code = self.variant_gb(chars)
        return code

    def same_or_simplified_gb(self, chars):
        """GB2312 code of the character itself, its simplified form, a z-variant or a symbol
        equivalent; BIG5_OVERRIDES first."""
        cands = [BIG5_OVERRIDES[c] for c in chars if c in BIG5_OVERRIDES] + list(chars)
        for c in chars:
            for t in [c] + self.tw_rev.get(c, []):
                cands.append(t)
                cands.extend(self.ts.get(t, []))
            cands.extend(self.unihan["kSimplifiedVariant"].get(c, []))
        for c in list(cands):
            cands.extend(self.zvariants(c))
        for c in list(cands):
            cands.extend(symbol_equivalents(c))
        for c in unique(cands):
            if c in self.gb_of:
                return self.gb_of[c]
        return NO_COUNTERPART

    def variant_gb(self, chars):
        """GB2312 code reached through one variant v of chars, v mapped by same_or_simplified_gb;
        the steps and the ranking within a step are those of the module docstring."""
        for field in ("OpenCC",) + VARIANT_FIELDS:
            found = []
            for c in chars:
                variants = (self.simplified_of.get(c, []) if field == "OpenCC" else
                            self.unihan[field].get(c, []))
                for order, v in enumerate(variants):
                    code = self.same_or_simplified_gb([v])
                    if code == NO_COUNTERPART or (c, self.gb_chars[code]) in VARIANT_EXCLUDED:
                        continue
                    cited = len(self.unihan_sources.get((field, c, v), []))
                    found.append((code >= GB_LEVEL_2, -cited, order, code))
            if found:
                return min(found)[-1]
        return NO_COUNTERPART


def build_tables(data):
    gb_table = []
    for lead, trail in gb_codes():
        c = decode("gb2312", lead, trail)
        gb_table.append(NO_COUNTERPART if c is None else data.gb_to_big5(c))
    big5_table = []
    for lead, trail in big5_codes():
        chars = data.big5_chars.get(lead << 8 | trail)
        big5_table.append(NO_COUNTERPART if chars is None else data.big5_to_gb(chars))
    assert len(gb_table) == 8178 and len(big5_table) == 14758
    return gb_table, big5_table


def check_tables(gb_table, big5_table):
    for v in gb_table:
        lead, trail = v >> 8, v & 0xFF
        assert v == NO_COUNTERPART or (
            0xA1 <= lead <= 0xF9 and (0x40 <= trail <= 0x7E or 0xA1 <= trail <= 0xFE)), hex(v)
    for v in big5_table:
        lead, trail = v >> 8, v & 0xFF
        assert v == NO_COUNTERPART or (0xA1 <= lead <= 0xF7 and 0xA1 <= trail <= 0xFE), hex(v)


def emit_array(name, values, per_row, lead_of_row):
    lines = [f"const uint16_t {name}[{len(values)}] = {{"]
    for row in range(0, len(values), per_row):
        chunk = values[row:row + per_row]
        lines.append(f"    // lead 0x{lead_of_row(row // per_row):02X}")
        for i in range(0, len(chunk), 10):
            lines.append("    " + " ".join(f"0x{v:04X}," for v in chunk[i:i + 10]))
    lines.append("};")
    return "\n".join(lines)


def write_source(path, gb_table, big5_table):
    text = "\n".join([
        "// Generated by tools/gen_code_tables.py; do not edit by hand.",
        "// GB2312 <-> BIG5 code tables; 0x2020 marks a character without counterpart.",
        '#include "core/text/CodeTables.h"',
        "",
        "namespace pageloom {",
        "",
        "// clang-format off",
        "// Row = lead - 0xA1 (0xA1..0xF7), column = trail - 0xA1 (0xA1..0xFE); 94 per row.",
        emit_array("GBToBIG5Table", gb_table, 94, lambda r: 0xA1 + r),
        "",
        "// Row = lead - 0xA1 (0xA1..0xFE); columns 0..62 = trail 0x40..0x7E,",
        "// columns 63..156 = trail 0xA1..0xFE; 157 per row.",
        emit_array("BIG5ToGBTable", big5_table, 157, lambda r: 0xA1 + r),
        "// clang-format on",
        "",
        "} // namespace pageloom",
        "",
    ])
    with open(path, "w", encoding="ascii") as f:
        f.write(text)


def report(data, gb_table, big5_table):
    print("GB entries without counterpart:", gb_table.count(NO_COUNTERPART), "of", len(gb_table))
    print("BIG5 entries without counterpart:", big5_table.count(NO_COUNTERPART), "of",
          len(big5_table))
    print("BIG5 characters converted through a variant:")
    for code, chars in sorted(data.big5_chars.items()):
        if data.big5_to_gb(chars, variants=False) == NO_COUNTERPART:
            v = data.big5_to_gb(chars)
            if v != NO_COUNTERPART:
                print(f"  {code:04X} {chars[0]} -> {data.gb_chars[v]}")
    print("GB2312 characters with several traditional forms:")
    for lead, trail in gb_codes():
        c = decode("gb2312", lead, trail)
        if c is None or c not in data.st or len(data.st[c]) < 2:
            continue
        v = gb_table[(lead - 0xA1) * 94 + trail - 0xA1]
        target = bytes([v >> 8, v & 0xFF]).decode("cp950", errors="replace")
        print(f"  {c} -> {target}   OpenCC: {' '.join(data.st[c])}")


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = args[0] if args else os.path.join(root, "src", "core", "text", "CodeTables.cpp")
    data = Data()
    gb_table, big5_table = build_tables(data)
    check_tables(gb_table, big5_table)
    write_source(out, gb_table, big5_table)
    if "--report" in sys.argv:
        report(data, gb_table, big5_table)
    else:
        print("GB entries without counterpart:", gb_table.count(NO_COUNTERPART))
        print("BIG5 entries without counterpart:", big5_table.count(NO_COUNTERPART))


if __name__ == "__main__":
    main()
