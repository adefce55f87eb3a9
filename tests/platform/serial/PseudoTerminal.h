#pragma once
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <stdlib.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>

// A pseudo-terminal pair standing in for a device: the port opens the slave path, the test
// plays the device by writing to the master.
class PseudoTerminal {
public:
    PseudoTerminal() {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            throw std::runtime_error("no pseudo-terminal");
        m_slavePath = QString::fromLocal8Bit(ptsname(m_master));
    }
    ~PseudoTerminal() { ::close(m_master); }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const QString& slavePath() const { return m_slavePath; }

    void send(const QByteArray& bytes) {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(m_master, bytes.constData() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw std::runtime_error("write to pseudo-terminal failed");
            done += n;
        }
    }

    // What the port sent, once `size` bytes arrived or the time ran out; the event loop keeps running
    // meanwhile so that the port can flush its buffer.
    QByteArray receive(qsizetype size, int milliseconds = 5000) {
        QByteArray got;
        QDeadlineTimer deadline(milliseconds);
        while (got.size() < size && !deadline.hasExpired()) {
            QCoreApplication::processEvents();
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, 10) > 0 && (p.revents & POLLIN)) {
                char buffer[256];
                const ssize_t n = ::read(m_master, buffer, sizeof buffer);
                if (n > 0) got.append(buffer, n);
            }
        }
        return got;
    }

private:
    int m_master = -1;
    QString m_slavePath;
};
