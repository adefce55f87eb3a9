#pragma once
// Guards for process-wide state a test changes: each puts the old state back when it goes out of
// scope, so a failed assertion (which leaves the test body early) leaves nothing behind.
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QTemporaryFile>
#include <cstdio>
#include <optional>
#include <unistd.h>

#include "platform/db/Session.h"
#include "platform/db/StoredPackages.h"
#include "platform/os/Os.h"

namespace erp::test {

// An environment variable set (or, given std::nullopt, unset) for the guard's lifetime, whatever the
// test sets it to meanwhile.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : ScopedEnv(name) { qputenv(name, value); }
    ScopedEnv(const char* name, std::nullopt_t) : ScopedEnv(name) { qunsetenv(name); }
    ~ScopedEnv() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    explicit ScopedEnv(const char* name)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {}

    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

// The workstation clock pinned to a moment (os::Clock::now); the test may move it meanwhile.
class ScopedClock {
public:
    explicit ScopedClock(const QDateTime& moment) { os::Clock::setFixed(moment); }
    ~ScopedClock() { os::Clock::clearFixed(); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

// Another session as the process's default one.
class ScopedDefaultSession {
public:
    explicit ScopedDefaultSession(db::Session* session) : m_old(db::Session::defaultSession()) {
        db::Session::setDefaultSession(session);
    }
    ~ScopedDefaultSession() { db::Session::setDefaultSession(m_old); }
    ScopedDefaultSession(const ScopedDefaultSession&) = delete;
    ScopedDefaultSession& operator=(const ScopedDefaultSession&) = delete;

private:
    db::Session* m_old;
};

// A stored function or procedure replaced by a stand-in; the original (or nothing) comes back.
class ScopedRoutine {
public:
    using Kind = db::StoredPackages::Kind;
    ScopedRoutine(Kind kind, const QString& name, int argCount, db::StoredRoutine routine)
        : m_kind(kind), m_name(name), m_argCount(argCount),
          m_original(db::StoredPackages::instance().take(kind, name, argCount)) {
        put(std::move(routine));
    }
    ~ScopedRoutine() {
        db::StoredPackages::instance().take(m_kind, m_name, m_argCount);
        if (m_original) put(m_original);
    }
    ScopedRoutine(const ScopedRoutine&) = delete;
    ScopedRoutine& operator=(const ScopedRoutine&) = delete;

    // The routine it stands in for (empty when none), for a stand-in that still calls it.
    const db::StoredRoutine& original() const { return m_original; }

private:
    void put(db::StoredRoutine routine) {
        auto& registry = db::StoredPackages::instance();
        if (m_kind == Kind::Function)
            registry.registerFunction(m_name, m_argCount, std::move(routine));
        else
            registry.registerProcedure(m_name, m_argCount, std::move(routine));
    }

    Kind m_kind;
    QString m_name;
    int m_argCount;
    db::StoredRoutine m_original;
};

// What the process writes to its standard error (fd 2, Qt's messages and libraries included) while the
// guard lives; `text()` reads it so far.
class CapturedStderr {
public:
    CapturedStderr() {
        m_file.open();
        std::fflush(stderr);
        m_saved = ::dup(2);
        ::dup2(m_file.handle(), 2);
    }
    ~CapturedStderr() { restore(); }
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;

    QByteArray text() {
        std::fflush(stderr);
        QFile f(m_file.fileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void restore() {
        if (m_saved < 0) return;
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        m_saved = -1;
    }

private:
    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace erp::test
