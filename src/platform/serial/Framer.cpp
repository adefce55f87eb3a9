#include "platform/serial/Framer.h"

namespace erp::serial {

void Framer::setStartString(const QByteArray& start) {
    m_start = start;
    reset();
}

void Framer::setStopString(const QByteArray& stop) {
    m_stop = stop;
    reset();
}

void Framer::reset() {
    m_buffer.clear();
    m_inPacket = false;
}

QList<QByteArray> Framer::feed(const QByteArray& chunk) {
    QList<QByteArray> packets;
    m_buffer += chunk;
    for (;;) {
        if (!m_inPacket) {
            if (m_start.isEmpty()) {
                m_inPacket = true;
            } else {
                const qsizetype at = m_buffer.indexOf(m_start);
                if (at < 0) {
                    // Keep only a tail that may still grow into the start string.
                    m_buffer = m_buffer.right(m_start.size() - 1);
                    break;
                }
                m_buffer.remove(0, at + m_start.size());
                m_inPacket = true;
            }
        }
        if (m_stop.isEmpty()) {
            if (!m_buffer.isEmpty()) {
                packets.append(m_buffer);
                m_buffer.clear();
                m_inPacket = false;
            }
            break;
        }
        const qsizetype end = m_buffer.indexOf(m_stop);
        if (end < 0) {
            // A device that never sends the stop string must not grow the buffer without end: a
            // packet longer than any bar code is noise and is dropped.
            if (m_buffer.size() > kMaxPacket) {
                m_buffer.clear();
                m_inPacket = false;
            }
            break;
        }
        packets.append(m_buffer.left(end));
        m_buffer.remove(0, end + m_stop.size());
        m_inPacket = false;
    }
    return packets;
}

} // namespace erp::serial
