#include "platform/FileTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <string_view>

// The shipped desktop entry and MIME package are embedded from data/pageloom.qrc. The library is
// static, so the resource is registered by hand (outside any namespace, as Qt requires).
static void RegisterShippedData() {
    Q_INIT_RESOURCE(pageloom);
}

namespace pageloom {
namespace {

constexpr const char* kDesktopTemplate = ":/pageloom/pageloom-book.desktop";
constexpr const char* kMimeTemplate = ":/pageloom/pageloom.xml";

std::string Shipped(const char* name) {
    static const bool registered = (RegisterShippedData(), true);
    (void)registered;
    QFile file(QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

bool IsUtf8(const std::string& bytes) {
    const QByteArray raw = QByteArray::fromStdString(bytes);
    return QString::fromUtf8(raw).toUtf8() == raw;
}

// Characters that make an Exec argument need quotes.
bool IsReserved(char c) {
    return std::string_view(" \t\n\r\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos;
}

enum class Written { Unchanged, Changed, Failed };

Written WriteIfChanged(const QString& path, const std::string& text) {
    const QByteArray bytes = QByteArray::fromStdString(text);
    {
        QFile current(path);
        if (current.open(QIODevice::ReadOnly) && current.size() == bytes.size() &&
            current.readAll() == bytes)
            return Written::Unchanged;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Written::Failed;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return Written::Failed;
    return Written::Changed;
}

bool IsStale(const QString& cache, const QString& source) {
    const QFileInfo cacheInfo(cache);
    return !cacheInfo.exists() || cacheInfo.lastModified() < QFileInfo(source).lastModified();
}

// Starts `tool folder`; whether it started or not, start-up goes on.
void StartCacheTool(const ProgramStarter& start, const char* tool, const QString& folder) {
    if (start)
        start(tool, {folder.toStdString()});
}

} // namespace

std::string DefaultDataHome() {
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg).toStdString();
    QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        home = QDir::homePath();
    return QDir::cleanPath(home + QStringLiteral("/.local/share")).toStdString();
}

std::string DesktopExecArgument(const std::string& path) {
    if (path.empty() || !IsUtf8(path))
        return {};
    bool quote = false;
    for (char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t' && c != '\n' && c != '\r') || u == 0x7f)
            return {};
        quote = quote || IsReserved(c);
    }
    // The file's string escapes are undone first, then the quoting, then the field codes, so
    // they are applied here in the opposite order, character by character.
    std::string out;
    out.reserve(path.size() * 2 + 2);
    if (quote)
        out += '"';
    for (char c : path) {
        switch (c) {
        case '%':
            out += "%%";
            break;
        case '\\': // always quoted: "\\" inside the quotes, each '\' escaped again for the file
            out += "\\\\\\\\";
            break;
        case '"':
        case '`':
        case '$': // always quoted: "\$" inside the quotes, its '\' escaped again for the file
            out += "\\\\";
            out += c;
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    if (quote)
        out += '"';
    return out;
}

std::string DesktopEntryText(const std::string& programPath) {
    const std::string exec = DesktopExecArgument(programPath);
    const std::string shipped = Shipped(kDesktopTemplate);
    if (exec.empty() || shipped.empty())
        return {};
    // The shipped entry runs the installed program by name; put the full path in its place and
    // keep the rest of the line (the field code).
    std::string out;
    out.reserve(shipped.size() + exec.size());
    bool replaced = false;
    size_t start = 0;
    while (start < shipped.size()) {
        size_t end = shipped.find('\n', start);
        end = end == std::string::npos ? shipped.size() : end + 1;
        const std::string_view line(shipped.data() + start, end - start);
        if (!replaced && line.starts_with("Exec=")) {
            const size_t rest = line.find_first_of(" \n", 5);
            out += "Exec=";
            out += exec;
            out += line.substr(rest == std::string_view::npos ? line.size() : rest);
            replaced = true;
        } else {
            out += line;
        }
        start = end;
    }
    return replaced ? out : std::string();
}

std::string MimePackageText() {
    return Shipped(kMimeTemplate);
}

bool RegisterFileTypes(const std::string& programPath, const std::string& dataHome,
                       const ProgramStarter& start) {
    try {
        if (programPath.empty() || dataHome.empty())
            return false;
        const QString program =
            QDir::cleanPath(QFileInfo(QString::fromStdString(programPath)).absoluteFilePath());
        const QString home = QString::fromStdString(dataHome);
        const QString entryPath = home + '/' + QString::fromLatin1(kDesktopEntryFile);
        const QString mimePath = home + '/' + QString::fromLatin1(kMimePackageFile);

        const std::string entry = DesktopEntryText(program.toStdString());
        const std::string mime = MimePackageText();
        const Written entryWritten =
            entry.empty() ? Written::Failed : WriteIfChanged(entryPath, entry);
        const Written mimeWritten = mime.empty() ? Written::Failed : WriteIfChanged(mimePath, mime);

        const QString mimeFolder = home + QStringLiteral("/mime");
        if (mimeWritten != Written::Failed &&
            IsStale(mimeFolder + QStringLiteral("/mime.cache"), mimePath))
            StartCacheTool(start, "update-mime-database", mimeFolder);
        const QString appFolder = home + QStringLiteral("/applications");
        if (entryWritten != Written::Failed &&
            IsStale(appFolder + QStringLiteral("/mimeinfo.cache"), entryPath))
            StartCacheTool(start, "update-desktop-database", appFolder);

        return entryWritten != Written::Failed && mimeWritten != Written::Failed;
    } catch (...) {
        return false;
    }
}

} // namespace pageloom
