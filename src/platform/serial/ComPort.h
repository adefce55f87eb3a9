#pragma once
#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

#include "platform/serial/Framer.h"

namespace erp::serial {

enum class StopBits { One, OneAndHalf, Two };
enum class Parity { None, Even, Odd, Mark, Space };
enum class FlowControl { None, Hardware, XonXoff };

// The state lamps of a port: rx and tx light up for a moment when bytes pass.
struct SerialLights {
    bool open = false;
    bool rx = false;
    bool tx = false;
    bool error = false;
    bool operator==(const SerialLights&) const = default;
};

// A serial port on the UI thread, cutting what it reads into packets with a Framer.
// Settings take effect on Open; changed while open, they are applied at once. A setting that the
// system cannot honour throws ESerialError with a text naming it, never a silent substitute.
class ComPort : public QObject {
    Q_OBJECT
public:
    static constexpr int MinBaudRate = 2400;
    static constexpr int MaxBaudRate = 38400;
    // How long rx/tx stay lit after bytes pass.
    static constexpr int BlinkMilliseconds = 100;

    explicit ComPort(QObject* parent = nullptr);
    ~ComPort() override;

    // "COMn" maps to TORQA_SERIAL_COM<n>, else /dev/ttyS<n-1>; any other name is used as it is.
    static QString devicePath(const QString& port);

    void setPort(const QString& port) { m_port = port; }
    const QString& port() const { return m_port; }
    void setBaudRate(int baud);
    int baudRate() const { return m_baud; }
    void setDataBits(int bits);
    int dataBits() const { return m_dataBits; }
    void setStopBits(StopBits stopBits);
    StopBits stopBits() const { return m_stopBits; }
    void setParity(Parity parity);
    Parity parity() const { return m_parity; }
    void setFlowControl(FlowControl flow);
    FlowControl flowControl() const { return m_flow; }
    void setDtr(bool on);
    bool dtr() const { return m_dtr; }
    void setRts(bool on);
    bool rts() const { return m_rts; }

    void setStartString(const QByteArray& start) { m_framer.setStartString(start); }
    const QByteArray& startString() const { return m_framer.startString(); }
    void setStopString(const QByteArray& stop) { m_framer.setStopString(stop); }
    const QByteArray& stopString() const { return m_framer.stopString(); }

    void Open();
    void Close();
    bool IsOpen() const { return m_serial.isOpen(); }
    // Queues the bytes for sending; throws when the port is closed.
    void write(const QByteArray& bytes);

    SerialLights lights() const { return m_lights; }
    // The last failure's text; empty after a successful Open.
    const QString& errorString() const { return m_error; }

signals:
    void packet(const QByteArray& data);
    void lightsChanged(const erp::serial::SerialLights& lights);

private:
    void readAvailable();
    void onSerialError(QSerialPort::SerialPortError error);
    void applySettings();
    [[noreturn]] void fail(const QString& message);
    void setLights(SerialLights lights);
    void checkSettings() const;
    // Stores a setting and, when open, applies it; a refused value is rolled back and reported.
    template <typename T> void change(T& setting, T value);
    // The stored name, with the device it maps to when that differs.
    QString portLabel() const;

    QSerialPort m_serial;
    Framer m_framer;
    QString m_port = QStringLiteral("COM2");
    int m_baud = 9600;
    int m_dataBits = 8;
    StopBits m_stopBits = StopBits::One;
    Parity m_parity = Parity::None;
    FlowControl m_flow = FlowControl::None;
    bool m_dtr = false;
    bool m_rts = false;
    SerialLights m_lights;
    QString m_error;
    QTimer m_rxBlink;
    QTimer m_txBlink;
};

} // namespace erp::serial

Q_DECLARE_METATYPE(erp::serial::SerialLights)
