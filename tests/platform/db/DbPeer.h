#pragma once
// Drives db_peer, another program on the same database file.
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

namespace erp::test {

// The first value the other program reads with `sql`, after which it closes the file.
inline QString peerScalar(const QString& path, const QString& sql) {
    QProcess p;
    p.start(QStringLiteral(DB_PEER_PATH), {QStringLiteral("scalar"), path, sql});
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The other program holding the write lock for `ms` milliseconds; returns once it holds it.
inline std::unique_ptr<QProcess> peerHoldingWriteLock(const QString& path, int ms) {
    auto p = std::make_unique<QProcess>();
    p->start(QStringLiteral(DB_PEER_PATH), {QStringLiteral("hold"), path, QString::number(ms)});
    while (!p->canReadLine() && p->waitForReadyRead(30000)) {
    }
    EXPECT_EQ(p->readLine().trimmed(), QByteArray("ready")) << p->readAllStandardError().constData();
    return p;
}

} // namespace erp::test
