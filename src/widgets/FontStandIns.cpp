/*
 * Maps the Chinese Windows face names to lists of faces to draw instead. Each list is built once,
 * on first use, from fixed family names plus whatever fontconfig matches for a Simplified Chinese
 * serif or sans-serif request. FontStandIns looks a name up in the table without regard to case.
 * InstallFontStandIns registers every entry in QFont's substitution table. DrawnFamily reports
 * which family Qt finally resolves for a font.
 */
#include "widgets/FontStandIns.h"

#include <QFontInfo>

#include <fontconfig/fontconfig.h>

#include <array>

namespace pageloom {
namespace {

// The family fontconfig matches for a pattern such as "serif:lang=zh-cn"; empty when it has
// none.
QString FontconfigFamily(const char* pattern) {
    // If parsing or matching fails, the family is empty, which Joined skips, so the list then
    // holds only its fixed names.
    FcPattern* request = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!request)
        return {};
    // Fontconfig needs config substitution and then default substitution before FcFontMatch;
    // nullptr selects the current configuration.
    FcConfigSubstitute(nullptr, request, FcMatchPattern);
    FcDefaultSubstitute(request);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, request, &result);
    QString family;
    FcChar8* name = nullptr;
    // The family string belongs to `match`, so it is copied into the QString before `match` is
    // destroyed.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
        family = QString::fromUtf8(reinterpret_cast<const char*>(name));
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(request);
    return family;
}

// A list with `more` appended, each family once.
QStringList Joined(QStringList list, const QStringList& more) {
    // Order is kept and the first occurrence wins: Joined({"A","B"}, {"B","","C"}) gives A, B, C.
    for (const QString& family : more)
        if (!family.isEmpty() && !list.contains(family))
            list.append(family);
    return list;
}

const QStringList& SongFaces() {
    // A function-local static, so fontconfig is queried only on the first call and the list is
    // reused afterwards.
    static const QStringList faces =
        Joined({"Noto Serif CJK SC", "AR PL UMing CN"}, {FontconfigFamily("serif:lang=zh-cn")});
    return faces;
}

const QStringList& HeiFaces() {
    // The inner Joined puts fontconfig's sans face ahead of the Song list. If that face is already
    // in the Song list, it appears only once.
    static const QStringList faces = Joined(
        {"Noto Sans CJK SC"}, Joined({FontconfigFamily("sans-serif:lang=zh-cn")}, SongFaces()));
    return faces;
}

const QStringList& KaiFaces() {
    static const QStringList faces = Joined({"AR PL UKai CN"}, SongFaces());
    return faces;
}

struct WindowsFace {
    const char* name;
    const QStringList& (*faces)();
};

// The names Chinese Windows installs, as settings files and programs of its time name them.
constexpr std::array WindowsFaces{
    WindowsFace{"宋体", SongFaces},
    WindowsFace{"新宋体", SongFaces},
    WindowsFace{"SimSun", SongFaces},
    WindowsFace{"NSimSun", SongFaces},
    WindowsFace{"仿宋", SongFaces},
    WindowsFace{"仿宋_GB2312", SongFaces},
    WindowsFace{"FangSong", SongFaces},
    WindowsFace{"黑体", HeiFaces},
    WindowsFace{"SimHei", HeiFaces},
    WindowsFace{"微软雅黑", HeiFaces},
    WindowsFace{"Microsoft YaHei", HeiFaces},
    WindowsFace{"楷体", KaiFaces},
    WindowsFace{"楷体_GB2312", KaiFaces},
    WindowsFace{"KaiTi", KaiFaces},
    WindowsFace{"隶书", KaiFaces},
    WindowsFace{"LiSu", KaiFaces},
};

} // namespace

QStringList FontStandIns(const QString& windowsName) {
    // The first table entry whose name matches without regard to case wins, so "simsun" and
    // "SimSun" give the same list.
    for (const WindowsFace& face : WindowsFaces)
        if (windowsName.compare(QString::fromUtf8(face.name), Qt::CaseInsensitive) == 0)
            return face.faces();
    return {};
}

void InstallFontStandIns() {
    for (const WindowsFace& face : WindowsFaces)
        QFont::insertSubstitutions(QString::fromUtf8(face.name), face.faces());
}

QString DrawnFamily(const QFont& font) {
    // QFontInfo resolves the font against the installed faces and the substitution table, so the
    // result reflects InstallFontStandIns once that has run.
    return QFontInfo(font).family();
}

} // namespace pageloom
