#include "widgets/FontStandIns.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

namespace pageloom {
namespace {

// The first face of a list that this machine has.
QString FirstInstalled(const QStringList& faces) {
    for (const QString& face : faces)
        if (QFontDatabase::hasFamily(face))
            return face;
    return {};
}

// Each Windows name is drawn with the first installed face of its list, and each list ends in
// the Song faces, so a name whose own faces are missing still draws Chinese.
TEST(FontStandIns, EachWindowsNameDrawsItsFirstInstalledFace) {
    const struct {
        const char* name;
        const char* best;
    } names[] = {
        {"宋体", "Noto Serif CJK SC"},   {"新宋体", "Noto Serif CJK SC"},
        {"SimSun", "Noto Serif CJK SC"}, {"仿宋", "Noto Serif CJK SC"},
        {"黑体", "Noto Sans CJK SC"},    {"微软雅黑", "Noto Sans CJK SC"},
        {"楷体", "AR PL UKai CN"},       {"隶书", "AR PL UKai CN"},
    };
    const QStringList song = FontStandIns("宋体");
    ASSERT_GE(song.size(), 2);
    EXPECT_EQ(song.mid(0, 2), QStringList({"Noto Serif CJK SC", "AR PL UMing CN"}));
    for (const auto& [name, best] : names) {
        const QStringList faces = FontStandIns(name);
        SCOPED_TRACE(name);
        ASSERT_FALSE(faces.isEmpty());
        EXPECT_EQ(faces.front(), best);
        EXPECT_EQ(faces.mid(faces.size() - song.size()), song) << "ends in the Song faces";
        const QString installed = FirstInstalled(faces);
        if (installed.isEmpty())
            continue; // no Chinese face at all: nothing to draw with
        EXPECT_EQ(DrawnFamily(QFont(name)), installed);
    }
}

// A name that is no Windows face is looked up as it is, and one that is installed draws itself.
TEST(FontStandIns, OtherNamesAreTheirOwnFaces) {
    EXPECT_TRUE(FontStandIns("DejaVu Sans").isEmpty());
    if (QFontDatabase::hasFamily("DejaVu Sans")) {
        EXPECT_EQ(DrawnFamily(QFont("DejaVu Sans")), "DejaVu Sans");
    }
}

} // namespace
} // namespace pageloom
