/*
 * Picks and creates the reader's folders: under PAGELOOM_HOME when set, otherwise the platform's
 * config and data locations, with a private temp folder in the runtime folder or, lacking one, the
 * system temp folder under a name carrying the user id.
 */
#include "platform/UserFolders.h"

#include <QDir>
#include <QStandardPaths>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace pageloom {
namespace {

std::string Made(const QString& path) {
    // mkpath's result is not checked; the absolute path is returned either way.
    QDir().mkpath(path);
    return QDir(path).absolutePath().toStdString();
}

// A folder only this user can enter: created with mode 0700, and refused when it already
// exists as something else (a link, another user's folder, open to others).
std::string PrivateFolder(const QString& path) {
    const std::string p = path.toStdString();
    // EEXIST is accepted, so an existing entry is checked below instead of refused.
    if (mkdir(p.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat st {};
    // lstat, not stat, so a link at the path is seen as a link and refused.
    if (lstat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
        (st.st_mode & 077) != 0)
        return {};
    return p;
}

} // namespace

UserFolders GetUserFolders() {
    UserFolders folders;
    const QString home = qEnvironmentVariable("PAGELOOM_HOME");
    if (!home.isEmpty()) {
        folders.config = Made(home + "/config");
        folders.data = Made(home + "/data");
        // mkdir makes no parents, so home itself must exist before tmp is made inside it.
        Made(home);
        folders.temp = PrivateFolder(QDir(home).absolutePath() + "/tmp");
        return folders;
    }
    folders.config =
        Made(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/PageLoom");
    folders.data =
        Made(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/PageLoom");
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    folders.temp = runtime.isEmpty()
                       ? PrivateFolder(QDir::tempPath() + "/pageloom-" + QString::number(geteuid()))
                       : PrivateFolder(runtime + "/pageloom");
    return folders;
}

std::string SettingsFilePath(const UserFolders& folders) {
    return folders.config + "/registry.reg";
}

} // namespace pageloom
