#pragma once
#include <QByteArray>
#include <QList>

namespace erp::serial {

// Cuts a byte stream into packets: text up to the start string is dropped, the packet is what lies
// between the start and the stop string (neither included). An empty stop string makes every chunk
// a packet as it arrives.
class Framer {
public:
    Framer() = default;

    void setStartString(const QByteArray& start);
    const QByteArray& startString() const { return m_start; }
    void setStopString(const QByteArray& stop);
    const QByteArray& stopString() const { return m_stop; }

    // The complete packets this chunk finishes, in order; a partial one waits for the next chunk.
    QList<QByteArray> feed(const QByteArray& chunk);
    // Forgets a partial packet (the port was closed or reopened).
    void reset();

    static constexpr qsizetype kMaxPacket = 64 * 1024;

private:
    QByteArray m_start;
    QByteArray m_stop = "\r\n";
    QByteArray m_buffer;
    bool m_inPacket = false;
};

} // namespace erp::serial
