/*
 * Checks the typed registry helpers over a MemoryRegistry. Integers and booleans parse the stored
 * text or fall back to the default, writes store plain text, and erasing a key removes only that
 * key and its subkeys.
 */
#include "core/settings/Registry.h"

#include "ReaderKeys.h"

#include <gtest/gtest.h>

namespace pageloom {
namespace {

using namespace testkeys;

TEST(Registry, TypedValuesReadTheirTextOrTheDefault) {
    MemoryRegistry reg;
    const struct {
        const char* text;
        int asInt;
        bool asBool;
    } cases[] = {
        {"12", 12, true}, {"-1", -1, true},         {"0", 0, false}, {"abc", 7, true},
        {"", 7, true},    {"1.5", 7, true},         {" 5", 7, true}, {"5 ", 7, true},
        {"+5", 7, true},  {"99999999999", 7, true},
    };
    // Only whole decimal integers in int range parse: spaces, a plus sign, a fraction or an
    // overflow give the default 7, and a boolean is false only when the text reads as 0.
    for (const auto& c : cases) {
        reg.Write(MainKey, "v", c.text);
        EXPECT_EQ(ReadRegInt(reg, MainKey, "v", 7), c.asInt) << c.text;
        EXPECT_EQ(ReadRegBool(reg, MainKey, "v", true), c.asBool) << c.text;
    }
    EXPECT_EQ(ReadRegInt(reg, MainKey, "missing", 7), 7);
    EXPECT_EQ(ReadRegStr(reg, MainKey, "missing", "def"), "def");

    WriteRegInt(reg, MainKey, "i", -42);
    WriteRegBool(reg, MainKey, "b", true);
    WriteRegStr(reg, MainKey, "s", "");
    EXPECT_EQ(reg.Read(MainKey, "i"), "-42");
    EXPECT_EQ(reg.Read(MainKey, "b"), "1");
    EXPECT_TRUE(RegValueExists(reg, MainKey, "s")); // an empty value is not a missing one
    EXPECT_EQ(ReadRegStr(reg, MainKey, "s", "def"), "");
}

TEST(Registry, ErasingAKeyTakesItsSubkeysAndNothingElse) {
    MemoryRegistry reg;
    reg.Write(FileKey, "最新文件0", "/a.txt");
    reg.Write(LabelKey, "0书签0", "3");
    reg.Write(std::string(MainKey) + "\\Labels", "x", "kept"); // a sibling sharing the prefix
    // Erasing MainKey\Label removes the LabelKey value but keeps MainKey\Labels, so a key matches
    // only as a whole name or as a subkey.
    EraseRegKey(reg, MainKey + std::string("\\Label"));
    EXPECT_FALSE(RegValueExists(reg, LabelKey, "0书签0"));
    EXPECT_EQ(reg.Read(std::string(MainKey) + "\\Labels", "x"), "kept");
    EraseRegKey(reg, MainKey);
    EXPECT_TRUE(reg.Keys().empty());
}

} // namespace
} // namespace pageloom
