/*
 * Runs one serial port through QSerialPort: stored settings go down to the driver, and received
 * bytes pass through m_framer and leave as packet signals. The setters share change, which calls
 * applySettings at once on an open port; Open does the same right after opening the device. A
 * refused setting ends in fail, which records the text, lights the error lamp and throws
 * ESerialError. Lamp changes copy m_lights, alter the copy and hand it to setLights, so the other
 * lamps keep their state. Reading and the lamp timers need a running event loop.
 */
#include "platform/serial/ComPort.h"

#include <QRegularExpression>

#ifdef Q_OS_UNIX
#include <sys/ioctl.h>
#endif

#include "platform/serial/SerialError.h"

namespace erp::serial {

namespace {

// With no default case, a compiler that warns about unhandled enumerators can point out a new one.
// None, and a value outside the enum, end as NoParity.
QSerialPort::Parity toQt(Parity parity) {
    switch (parity) {
    case Parity::Even:
        return QSerialPort::EvenParity;
    case Parity::Odd:
        return QSerialPort::OddParity;
    case Parity::Mark:
        return QSerialPort::MarkParity;
    case Parity::Space:
        return QSerialPort::SpaceParity;
    case Parity::None:
        break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::FlowControl toQt(FlowControl flow) {
    switch (flow) {
    case FlowControl::Hardware:
        return QSerialPort::HardwareControl;
    case FlowControl::XonXoff:
        return QSerialPort::SoftwareControl;
    case FlowControl::None:
        break;
    }
    return QSerialPort::NoFlowControl;
}

// OneAndHalf gets this far only on Windows, because checkSettings refuses it elsewhere before
// applySettings maps it.
QSerialPort::StopBits toQt(StopBits stopBits) {
    switch (stopBits) {
    case StopBits::OneAndHalf:
        return QSerialPort::OneAndHalfStop;
    case StopBits::Two:
        return QSerialPort::TwoStop;
    case StopBits::One:
        break;
    }
    return QSerialPort::OneStop;
}

// A pseudo-terminal or a bare adapter has no modem lines to drive.
bool hasModemLines(const QSerialPort& serial) {
#ifdef Q_OS_UNIX
    int lines = 0;
    // TIOCMGET only reads the line states, so it serves as a probe: success means the lines exist,
    // and the bits themselves are ignored.
    return ::ioctl(serial.handle(), TIOCMGET, &lines) == 0;
#else
    Q_UNUSED(serial);
    return true;
#endif
}

} // namespace

ComPort::ComPort(QObject* parent) : QObject(parent) {
    // Registering the type lets lightsChanged carry it over queued connections too.
    qRegisterMetaType<SerialLights>();
    m_rxBlink.setSingleShot(true);
    m_rxBlink.setInterval(BlinkMilliseconds);
    m_txBlink.setSingleShot(true);
    m_txBlink.setInterval(BlinkMilliseconds);
    connect(&m_serial, &QSerialPort::readyRead, this, &ComPort::readAvailable);
    connect(&m_serial, &QSerialPort::errorOccurred, this, &ComPort::onSerialError);
    // The lamps are copied when the timer fires, not when it starts, so an open or error change
    // made during the blink is not undone.
    connect(&m_rxBlink, &QTimer::timeout, this, [this] {
        SerialLights l = m_lights;
        l.rx = false;
        setLights(l);
    });
    connect(&m_txBlink, &QTimer::timeout, this, [this] {
        SerialLights l = m_lights;
        l.tx = false;
        setLights(l);
    });
}

ComPort::~ComPort() {
    // Quietly: nobody listens to a dying port's lamps.
    blockSignals(true);
    m_serial.close();
}

// The match ignores case and surrounding blanks: " com3 " gives /dev/ttyS2 when TORQA_SERIAL_COM3
// is unset or empty. COM0 and COM03 do not match and come back as they are.
QString ComPort::devicePath(const QString& port) {
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]*)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = com.match(port.trimmed());
    if (!m.hasMatch()) return port;
    const QByteArray configured = qgetenv(("TORQA_SERIAL_COM" + m.captured(1)).toLatin1().constData());
    if (!configured.isEmpty()) return QString::fromLocal8Bit(configured);
    return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
}

// On a closed port the value is stored unchecked, and Open checks it later. On an open port
// running at 9600, setBaudRate(50) is refused by checkSettings, m_baud returns to 9600 and the
// caller gets the exception.
template <typename T> void ComPort::change(T& setting, T value) {
    const T old = setting;
    setting = value;
    if (!IsOpen()) return;
    try {
        applySettings();
    } catch (const ESerialError&) {
        // The getters keep telling what the port really runs with.
        setting = old;
        // The failed attempt may have stopped halfway with some values already at the driver, so
        // the whole old set is sent again.
        applySettings();
        throw;
    }
}

QString ComPort::portLabel() const {
    const QString device = devicePath(m_port);
    return device == m_port ? m_port : QStringLiteral("%1 (%2)").arg(m_port, device);
}

void ComPort::setBaudRate(int baud) {
    change(m_baud, baud);
}

void ComPort::setDataBits(int bits) {
    change(m_dataBits, bits);
}

void ComPort::setStopBits(StopBits stopBits) {
    change(m_stopBits, stopBits);
}

void ComPort::setParity(Parity parity) {
    change(m_parity, parity);
}

void ComPort::setFlowControl(FlowControl flow) {
    change(m_flow, flow);
}

void ComPort::setDtr(bool on) {
    change(m_dtr, on);
}

void ComPort::setRts(bool on) {
    change(m_rts, on);
}

// Touches no device, so it can run before the port is opened. Both limits are inclusive: 2400 and
// 38400 pass. It throws without recording anything; the callers pass the text on to fail.
void ComPort::checkSettings() const {
    const QString where = QStringLiteral(" (port %1)").arg(portLabel());
    if (m_baud < MinBaudRate || m_baud > MaxBaudRate)
        throw ESerialError(
            QStringLiteral("Baud rate %1 is outside %2-%3").arg(m_baud).arg(MinBaudRate).arg(MaxBaudRate) +
            where);
    if (m_dataBits < 5 || m_dataBits > 8)
        throw ESerialError(QStringLiteral("Data bits %1 is outside 5-8").arg(m_dataBits) + where);
#ifndef Q_OS_WIN
    // Qt would quietly send one stop bit instead.
    if (m_stopBits == StopBits::OneAndHalf)
        throw ESerialError(QStringLiteral("1.5 stop bits are not supported on this system") + where);
#endif
}

// The open lamp is read from the device because this runs before opening as well as on a running
// port. The text is stored first, so a slot on lightsChanged already finds it in errorString.
void ComPort::fail(const QString& message) {
    m_error = message;
    SerialLights l = m_lights;
    l.open = m_serial.isOpen();
    l.error = true;
    setLights(l);
    throw ESerialError(message);
}

void ComPort::applySettings() {
    try {
        checkSettings();
    } catch (const ESerialError& e) {
        fail(e.Message());
    }
    const auto check = [this](bool ok, const QString& what) {
        if (!ok)
            fail(QStringLiteral("Cannot set %1 on port %2: %3")
                     .arg(what, portLabel(), m_serial.errorString()));
    };
    check(m_serial.setBaudRate(m_baud), QStringLiteral("baud rate %1").arg(m_baud));
    check(m_serial.setDataBits(static_cast<QSerialPort::DataBits>(m_dataBits)),
          QStringLiteral("%1 data bits").arg(m_dataBits));
    check(m_serial.setStopBits(toQt(m_stopBits)), QStringLiteral("stop bits"));
    check(m_serial.setParity(toQt(m_parity)), QStringLiteral("parity"));
    check(m_serial.setFlowControl(toQt(m_flow)), QStringLiteral("flow control"));
    // Without modem lines a line asked low already is; one asked high still fails below.
    const bool lines = hasModemLines(m_serial);
    if (lines || m_dtr) check(m_serial.setDataTerminalReady(m_dtr), QStringLiteral("DTR"));
    // Under hardware flow control the driver owns RTS.
    if (m_flow != FlowControl::Hardware && (lines || m_rts))
        check(m_serial.setRequestToSend(m_rts), QStringLiteral("RTS"));
}

void ComPort::Open() {
    if (IsOpen()) return;
    try {
        checkSettings();
    } catch (const ESerialError& e) {
        fail(e.Message());
    }
    // Bytes left from an earlier session must not become the head of the first new packet.
    m_framer.reset();
    m_serial.setPortName(devicePath(m_port));
    if (!m_serial.open(QIODevice::ReadWrite))
        fail(QStringLiteral("Cannot open port %1: %2").arg(portLabel(), m_serial.errorString()));
    try {
        applySettings();
    } catch (const ESerialError&) {
        // fail has reported the lamps while the device was still open, so the open lamp is put out
        // here; the error lamp stays lit.
        m_serial.close();
        SerialLights l = m_lights;
        l.open = false;
        setLights(l);
        throw;
    }
    m_error.clear();
    setLights(SerialLights{true, false, false, false});
}

void ComPort::Close() {
    if (!IsOpen()) return;
    m_serial.close();
    m_framer.reset();
    // The timers are stopped because rx and tx go dark here at once. The error lamp is left alone,
    // so a port closed by onSerialError still shows its failure.
    m_rxBlink.stop();
    m_txBlink.stop();
    SerialLights l = m_lights;
    l.open = l.rx = l.tx = false;
    setLights(l);
}

void ComPort::write(const QByteArray& bytes) {
    if (!IsOpen()) throw ESerialError(QStringLiteral("Port %1 is not open").arg(portLabel()));
    // The count is of bytes queued, not sent, so the tx lamp lights on queueing too. A short count
    // is treated as a failure.
    if (m_serial.write(bytes) != bytes.size())
        fail(QStringLiteral("Cannot write to port %1: %2").arg(portLabel(), m_serial.errorString()));
    SerialLights l = m_lights;
    l.tx = true;
    setLights(l);
    // Starting a running timer restarts it: steady traffic keeps the lamp lit until 100 ms after
    // the last write.
    m_txBlink.start();
}

void ComPort::readAvailable() {
    const QByteArray chunk = m_serial.readAll();
    if (chunk.isEmpty()) return;
    SerialLights l = m_lights;
    l.rx = true;
    setLights(l);
    m_rxBlink.start();
    // The framer takes the whole chunk before the first packet is emitted, so a handler that calls
    // Close resets the framer without disturbing this list.
    for (const QByteArray& p : m_framer.feed(chunk)) {
        emit packet(p);
        // A handler may have closed the port: the rest of this read belongs to no one.
        if (!IsOpen()) break;
    }
}

void ComPort::onSerialError(QSerialPort::SerialPortError error) {
    if (error == QSerialPort::NoError) return;
    // The text is taken before Close can touch the device and its error state.
    m_error = QStringLiteral("Port %1: %2").arg(portLabel(), m_serial.errorString());
    SerialLights l = m_lights;
    l.error = true;
    setLights(l);
    // A device that went away (a USB adapter pulled out) cannot be read any more.
    if (error == QSerialPort::ResourceError && m_serial.isOpen()) Close();
}

void ComPort::setLights(SerialLights lights) {
    if (lights == m_lights) return;
    // Stored before the signal, so a slot that calls lights sees the new state. Equal states are
    // not reported.
    m_lights = lights;
    emit lightsChanged(m_lights);
}

} // namespace erp::serial
