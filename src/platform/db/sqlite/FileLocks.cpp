#include "platform/db/sqlite/FileLocks.h"

#include <cerrno>
#include <cstdarg>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace erp::db {

// POSIX record locks belong to the process: closing any descriptor of a file drops every lock the
// process holds on it, so a file dialog or an export that merely opens and closes the database would
// leave it unprotected from other programs. SQLite's Unix layer lets its fcntl() be replaced; ours takes
// the same locks as open-file-description locks on one description per file, kept for the process, which
// no other open or close can release. The connections of the process share their locks per file, as
// SQLite's own bookkeeping expects.
namespace {
using Fcntl = int (*)(int, int, ...);
using Close = int (*)(int);
Fcntl s_fcntl = nullptr;
Close s_close = nullptr;

struct LockFiles {
    std::mutex mutex;
    std::map<std::pair<dev_t, ino_t>, int> byFile;
    std::unordered_map<int, int> byDescriptor; // SQLite's descriptors, until SQLite closes them
};
LockFiles& lockFiles() {
    static auto* files = new LockFiles; // used until exit by connections closed late
    return *files;
}

// The description that holds the process's locks on the file behind `fd`.
int lockDescriptor(int fd) {
    auto& files = lockFiles();
    std::lock_guard lock(files.mutex);
    if (auto it = files.byDescriptor.find(fd); it != files.byDescriptor.end()) return it->second;
    struct stat st {};
    if (fstat(fd, &st) != 0) return fd;
    const auto key = std::make_pair(st.st_dev, st.st_ino);
    if (auto it = files.byFile.find(key); it != files.byFile.end()) {
        files.byDescriptor[fd] = it->second;
        return it->second;
    }
    // Descriptions of deleted files hold no lock anyone can still ask for.
    for (auto it = files.byFile.begin(); it != files.byFile.end();) {
        struct stat old {};
        if (fstat(it->second, &old) == 0 && old.st_nlink == 0) {
            for (auto d = files.byDescriptor.begin(); d != files.byDescriptor.end();)
                d = d->second == it->second ? files.byDescriptor.erase(d) : std::next(d);
            close(it->second);
            it = files.byFile.erase(it);
        } else
            ++it;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    int own = open(self.c_str(), O_RDWR | O_CLOEXEC);
    if (own < 0) own = open(self.c_str(), O_RDONLY | O_CLOEXEC);
    if (own < 0) own = s_fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0) return fd;
    files.byFile[key] = own;
    files.byDescriptor[fd] = own;
    return own;
}

int closeHook(int fd) {
    {
        auto& files = lockFiles();
        std::lock_guard lock(files.mutex);
        files.byDescriptor.erase(fd);
    }
    return s_close(fd);
}

int ofdFcntl(int fd, int cmd, ...) {
    va_list ap;
    va_start(ap, cmd);
    void* arg = va_arg(ap, void*);
    va_end(ap);
    int ofdCmd = 0;
    switch (cmd) {
    case F_SETLK:
        ofdCmd = F_OFD_SETLK;
        break;
    case F_SETLKW:
        ofdCmd = F_OFD_SETLKW;
        break;
    case F_GETLK:
        ofdCmd = F_OFD_GETLK;
        break;
    default:
        return s_fcntl(fd, cmd, arg);
    }
    auto* lock = static_cast<struct flock*>(arg);
    struct flock ofd = *lock;
    ofd.l_pid = 0;
    const int rc = s_fcntl(lockDescriptor(fd), ofdCmd, &ofd);
    if (rc == 0 && cmd == F_GETLK) {
        lock->l_type = ofd.l_type;
        lock->l_whence = ofd.l_whence;
        lock->l_start = ofd.l_start;
        lock->l_len = ofd.l_len;
        lock->l_pid = ofd.l_pid;
    }
    return rc;
}
} // namespace

void installFileLocks() {
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
        if (!vfs || vfs->iVersion < 3 || !vfs->xSetSystemCall)
            throw std::runtime_error("SQLite without a replaceable Unix layer");
        s_fcntl = reinterpret_cast<Fcntl>(vfs->xGetSystemCall(vfs, "fcntl"));
        s_close = reinterpret_cast<Close>(vfs->xGetSystemCall(vfs, "close"));
        if (!s_fcntl || !s_close ||
            vfs->xSetSystemCall(vfs, "fcntl", reinterpret_cast<sqlite3_syscall_ptr>(&ofdFcntl)) !=
                SQLITE_OK ||
            vfs->xSetSystemCall(vfs, "close", reinterpret_cast<sqlite3_syscall_ptr>(&closeHook)) != SQLITE_OK)
            throw std::runtime_error("SQLite's lock calls cannot be replaced");
    });
}

} // namespace erp::db
