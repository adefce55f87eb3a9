#pragma once
// The machine around the module: names, folders and the workstation clock.
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace erp::os {

// The terminal-session client's name ("ClientName") when usable, else the computer's name;
// upper case.
QString workstationName();
// The rule itself; a null `clientName` means the variable is not set.
QString workstationName(const QString& clientName, const QString& computerName);
// The host name as the system's computer name: its first label, at most 15 characters.
QString computerName();

// QDir::tempPath() with a trailing separator.
QString tempFolder();
// A folder of the current user under the temp folder (created owner-only), with a trailing
// separator, for files written "in the current folder". Throws std::runtime_error when the
// path is a link, not a folder, or not the user's own.
QString workingFolder();
// A folder of the working folder, created owner-only (never a link, never another user's), with a
// trailing separator; for copies of files the user opens.
QString privateFolder(const QString& name);
// Writes `bytes` as the file `path`, replacing it: owner-only, never executable, never through a link.
// Throws std::runtime_error naming the file when it cannot.
void writePrivateFile(const QString& path, const QByteArray& bytes);

// Opens a local file with the desktop's application for its kind. Tests put their own opener in place
// (an empty one restores the desktop's).
bool openWithDesktop(const QString& path);
void setDesktopOpener(std::function<bool(const QString& path)> opener);

// The folder of the running program, with a trailing separator.
QString hostProgramFolder();

// The workstation's clock; tests pin it to a fixed moment.
class Clock {
public:
    static QDateTime now();
    static void setFixed(const QDateTime& moment);
    static void clearFixed();

private:
    static std::optional<QDateTime>& fixed();
};

} // namespace erp::os
