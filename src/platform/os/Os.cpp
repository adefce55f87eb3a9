/*
 * Names the workstation, makes folders and files for the current user alone, hands files to the
 * desktop and tells the time. privateFolder() builds on workingFolder(), which builds on
 * tempFolder(), and both go through the checks of ownFolder() on each call, so no result is
 * remembered. Failures on folders and files are thrown as std::runtime_error. The desktop opener
 * and the pinned moment of the clock are process-wide and stay in force until replaced or cleared.
 */
#include "platform/os/Os.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QUrl>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace erp::os {

// The tests are case-sensitive and the length is taken without outer blanks: "PC07" is used, while
// "PC7" and "Console" give way to the computer's name. A null or blank client name does too.
QString workstationName(const QString& clientName, const QString& computerName) {
    const QString trimmed = clientName.trimmed();
    const bool usable = !trimmed.isEmpty() && trimmed != QLatin1String("Console") &&
                        trimmed != QLatin1String("MS Sans Serif") && trimmed.size() >= 4 &&
                        !clientName.contains(QLatin1Char('?')) && !clientName.contains(QChar(0x00FF));
    return (usable ? clientName : computerName).toUpper();
}

// For example "front-desk-station-2.local" gives "front-desk-stat".
QString computerName() {
    // The system's computer name is a single label of at most 15 characters.
    return QSysInfo::machineHostName().section(QLatin1Char('.'), 0, 0).left(15);
}

QString workstationName() {
    const QString client =
        qEnvironmentVariableIsSet("ClientName") ? qEnvironmentVariable("ClientName") : QString();
    return workstationName(client, computerName());
}

QString tempFolder() {
    return QDir::tempPath() + QLatin1Char('/');
}

QString hostProgramFolder() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

namespace {
[[noreturn]] void fail(const QString& path, const char* what) {
    throw std::runtime_error(
        QStringLiteral("Working folder \"%1\": %2").arg(path, QString::fromUtf8(what)).toStdString());
}
} // namespace

namespace {
// Creates the folder owner-only and takes it only when it is a folder of ours alone, never a link.
QString ownFolder(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // EEXIST is no failure here: a folder from an earlier run is opened and judged below.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) fail(path, std::strerror(errno));

    // The shared temp folder is anyone's to write: never follow a link planted there, and take
    // only a folder that is ours alone.
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Kept because lstat() may overwrite errno. The lstat() only picks a clearer message; the
        // open has failed either way.
        const int error = errno;
        struct stat st {};
        if (::lstat(native.constData(), &st) == 0 && S_ISLNK(st.st_mode)) fail(path, "is a symbolic link");
        fail(path, error == ENOTDIR ? "is not a folder" : std::strerror(error));
    }
    // The checks use the open descriptor, so owner and mode belong to the very folder that
    // fchmod() changes, even if the path is renamed meanwhile.
    struct stat st {};
    const bool statOk = ::fstat(fd, &st) == 0;
    const int statError = errno;
    const bool owned = statOk && st.st_uid == ::geteuid();
    // A folder left at 0750 has group bits under the mask 077 and is set to 0700; one already at
    // 0700 is left alone.
    const bool privateNow = owned && ((st.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0);
    ::close(fd);
    if (!statOk) fail(path, std::strerror(statError));
    if (!owned) fail(path, "belongs to another user");
    if (!privateNow) fail(path, "cannot be made private");
    return path + QLatin1Char('/');
}

std::function<bool(const QString&)>& desktopOpener() {
    static std::function<bool(const QString&)> opener;
    return opener;
}
} // namespace

QString workingFolder() {
    // The user id keeps users of one shared temp folder apart: user 1000 gets a name ending in
    // "-1000".
    return ownFolder(tempFolder() + QStringLiteral("compragado-%1").arg(::geteuid()));
}

QString privateFolder(const QString& name) {
    // Without a slash or a dot name the result is a direct child of the working folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("..") ||
        name == QLatin1String("."))
        throw std::runtime_error("invalid private folder name");
    return ownFolder(workingFolder() + name);
}

void writePrivateFile(const QString& path, const QByteArray& bytes) {
    const QByteArray native = QFile::encodeName(path);
    // A name already there is replaced, never followed: a link planted under it is removed first.
    struct stat st {};
    // A regular file stays and is emptied by O_TRUNC below; a folder or a device is refused.
    if (::lstat(native.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (!S_ISLNK(st.st_mode)) fail(path, "is not a file");
        if (::unlink(native.constData()) != 0) fail(path, std::strerror(errno));
    }
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) fail(path, std::strerror(errno));
    // An older copy keeps its mode otherwise: owner read and write only, never executable.
    if (::fchmod(fd, 0600) != 0) {
        const int error = errno;
        ::close(fd);
        fail(path, std::strerror(error));
    }
    qint64 written = 0;
    // write() may take fewer bytes than asked: of 10 bytes it may take 6, and the next turn sends
    // the other 4. Empty input skips the loop and leaves an empty file.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            fail(path, std::strerror(error));
        }
        written += n;
    }
    // Some file systems report a failed write only on close, so its result counts too.
    if (::close(fd) != 0) fail(path, std::strerror(errno));
}

bool openWithDesktop(const QString& path) {
    // An empty std::function tests false, which selects the desktop's own opener.
    if (desktopOpener()) return desktopOpener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setDesktopOpener(std::function<bool(const QString& path)> opener) {
    desktopOpener() = std::move(opener);
}

std::optional<QDateTime>& Clock::fixed() {
    static std::optional<QDateTime> moment;
    return moment;
}

QDateTime Clock::now() {
    return fixed() ? *fixed() : QDateTime::currentDateTime();
}

void Clock::setFixed(const QDateTime& moment) {
    fixed() = moment;
}

void Clock::clearFixed() {
    fixed().reset();
}

} // namespace erp::os
