/*
 * Runs a real ComPort against a pseudo-terminal: bytes sent into one end are read by the port
 * opened on the other, and come back as packets and light changes through Qt signals. Fixture
 * tests start with a port already open on default settings; the others set up their own port
 * before Open to check names, refused settings and reopening. A spy has to exist before the bytes
 * are sent, and waiting on it runs the event loop that lets the port work. Failures of Open are
 * compared as text, where an empty text means success.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QSignalSpy>

#include "PseudoTerminal.h"
#include "platform/serial/ComPort.h"
#include "platform/serial/SerialError.h"
#include "support/QtPrinters.h"
#include "support/ScopedState.h"

using namespace erp::serial;
using erp::test::ScopedEnv;

namespace {

// An upper limit, not a delay: a wait ends as soon as its signal comes.
constexpr int WaitMs = 5000;

// Returns the message of a failed Open, or an empty string if it succeeded. Other exception types
// pass through and fail the test.
QString openFailure(ComPort& port) {
    try {
        port.Open();
    } catch (const ESerialError& e) {
        return e.Message();
    }
    return {};
}

class ComPortOnPty : public ::testing::Test {
protected:
    void SetUp() override {
        port.setPort(pty.slavePath());
        // A fatal failure here keeps the test body from running on a closed port.
        ASSERT_EQ(openFailure(port), QString());
        ASSERT_TRUE(port.IsOpen());
    }

    // Waits until at least `count` packets arrived in all.
    bool waitPackets(QSignalSpy& spy, int count) {
        // One wait ends at the next signal, while several packets may come from one read, so the
        // total is checked again each round. Packets already counted need no wait, and the time
        // limit applies to each wait rather than to the whole loop.
        while (spy.count() < count)
            if (!spy.wait(WaitMs)) return false;
        return true;
    }

    static QList<QByteArray> packets(const QSignalSpy& spy) {
        QList<QByteArray> out;
        for (const QList<QVariant>& args : spy)
            out.append(args.at(0).toByteArray());
        return out;
    }

    PseudoTerminal pty;
    ComPort port;
};

TEST_F(ComPortOnPty, ReassemblesAPacketSplitAcrossReads) {
    QSignalSpy packetSpy(&port, &ComPort::packet);
    QSignalSpy lightSpy(&port, &ComPort::lightsChanged);
    pty.send("78912345");
    // The first half is read (rx lights up) before the rest is even sent.
    ASSERT_TRUE(lightSpy.wait(WaitMs));
    EXPECT_TRUE(port.lights().rx);
    // No line end has come yet, so the first half must be held back.
    EXPECT_EQ(packetSpy.count(), 0);
    pty.send("67895\r\n");
    ASSERT_TRUE(waitPackets(packetSpy, 1));
    EXPECT_EQ(packets(packetSpy), QList<QByteArray>{"7891234567895"});
}

TEST_F(ComPortOnPty, DeliversSeveralPacketsOfOneWriteInOrder) {
    QSignalSpy spy(&port, &ComPort::packet);
    pty.send("111\r\n222\r\n333\r\n");
    ASSERT_TRUE(waitPackets(spy, 3));
    EXPECT_EQ(packets(spy), (QList<QByteArray>{"111", "222", "333"}));
}

TEST_F(ComPortOnPty, DropsTextBeforeTheStartString) {
    port.setStartString("\x02");
    QSignalSpy spy(&port, &ComPort::packet);
    // The literals are split after \x02 because a hex escape takes in every hex digit that
    // follows: "\x02A1" would be read as one escape.
    pty.send("noise\x02"
             "A1\r\nmore noise\x02"
             "B2\r\n");
    ASSERT_TRUE(waitPackets(spy, 2));
    EXPECT_EQ(packets(spy), (QList<QByteArray>{"A1", "B2"}));
}

TEST_F(ComPortOnPty, LightsFollowOpenReadAndClose) {
    // The first flag is on while the port is open and the last one is the error light.
    EXPECT_EQ(port.lights(), (SerialLights{true, false, false, false}));
    QSignalSpy spy(&port, &ComPort::lightsChanged);
    pty.send("1\r\n");
    ASSERT_TRUE(spy.wait(WaitMs));
    EXPECT_TRUE(port.lights().rx);
    // rx goes dark again by itself.
    ASSERT_TRUE(spy.wait(WaitMs));
    EXPECT_EQ(port.lights(), (SerialLights{true, false, false, false}));
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    // The signal carries the new state itself, so closing must announce all lights dark.
    EXPECT_EQ(spy.last().at(0).value<SerialLights>(), SerialLights{});
}

TEST_F(ComPortOnPty, WritesReachTheDeviceAndLightTx) {
    port.write("PING\r\n");
    // Checked straight after write, before any event loop runs: the light is already on when write
    // returns.
    EXPECT_TRUE(port.lights().tx);
    EXPECT_EQ(pty.receive(6), QByteArray("PING\r\n"));
}

// A refused change on an open port raises the error and sets its light, but keeps the old value
// and leaves the port open.
TEST_F(ComPortOnPty, OneAndAHalfStopBitsAreRefusedWhileOpen) {
    EXPECT_THROW(port.setStopBits(StopBits::OneAndHalf), ESerialError);
    EXPECT_TRUE(port.lights().error);
    EXPECT_TRUE(port.errorString().contains("1.5 stop bits"));
    EXPECT_EQ(port.stopBits(), StopBits::One);
    EXPECT_TRUE(port.IsOpen());
}

TEST(ComPort, MapsComNamesToDevices) {
    // Takes away a setting the machine may have for COM2, which would replace the computed path.
    const ScopedEnv noMapping("TORQA_SERIAL_COM2", std::nullopt);
    // COM ports count from 1 and ttyS devices from 0, so COM12 becomes ttyS11. COM0 has no
    // counterpart, and names that do not match as a whole, like COM2x, come back unchanged.
    EXPECT_EQ(ComPort::devicePath("COM1"), "/dev/ttyS0");
    EXPECT_EQ(ComPort::devicePath("COM2"), "/dev/ttyS1");
    EXPECT_EQ(ComPort::devicePath("com12"), "/dev/ttyS11");
    EXPECT_EQ(ComPort::devicePath("/dev/ttyUSB0"), "/dev/ttyUSB0");
    EXPECT_EQ(ComPort::devicePath("COM0"), "COM0");
    EXPECT_EQ(ComPort::devicePath("COM2x"), "COM2x");
    // The variable takes priority over the computed ttyS1, but only for its own number: COM3 still
    // maps to ttyS2.
    ScopedEnv env("TORQA_SERIAL_COM2", "/dev/ttyACM0");
    EXPECT_EQ(ComPort::devicePath("COM2"), "/dev/ttyACM0");
    EXPECT_EQ(ComPort::devicePath("COM3"), "/dev/ttyS2");
}

TEST(ComPort, OpensAComNameThroughItsSetting) {
    PseudoTerminal pty;
    ScopedEnv env("TORQA_SERIAL_COM7", pty.slavePath().toLocal8Bit());
    ComPort port;
    port.setPort("COM7");
    ASSERT_EQ(openFailure(port), QString());
    QSignalSpy spy(&port, &ComPort::packet);
    pty.send("ok\r\n");
    ASSERT_TRUE(spy.wait(WaitMs));
    EXPECT_EQ(spy.at(0).at(0).toByteArray(), QByteArray("ok"));
}

// Each setting that the port cannot honour fails Open with a text saying which, and leaves it closed.
TEST(ComPort, RefusesSettingsItCannotHonour) {
    struct Case {
        const char* expected;
        std::function<void(ComPort&)> set;
    };
    // Each case changes one setting and leaves the rest at their defaults, so the failure can only
    // come from that one. The rates lie on either side of the allowed range.
    const Case cases[] = {
        {"1.5 stop bits are not supported", [](ComPort& p) { p.setStopBits(StopBits::OneAndHalf); }},
        {"Baud rate 1200 is outside 2400-38400", [](ComPort& p) { p.setBaudRate(1200); }},
        {"Baud rate 57600 is outside 2400-38400", [](ComPort& p) { p.setBaudRate(57600); }},
        {"Data bits 9 is outside 5-8", [](ComPort& p) { p.setDataBits(9); }},
    };
    PseudoTerminal pty;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ComPort port;
        port.setPort(pty.slavePath());
        c.set(port);
        QSignalSpy spy(&port, &ComPort::lightsChanged);
        const QString failure = openFailure(port);
        EXPECT_TRUE(failure.contains(c.expected)) << failure.toStdString();
        EXPECT_TRUE(failure.contains(pty.slavePath()));
        EXPECT_FALSE(port.IsOpen());
        EXPECT_EQ(port.lights(), (SerialLights{false, false, false, true}));
        EXPECT_EQ(port.errorString(), failure);
        // One failed Open gives one light change, straight to error, without showing the port as
        // open in between.
        EXPECT_EQ(spy.count(), 1);
    }
}

TEST(ComPort, AMissingDeviceIsReportedWithItsPath) {
    ScopedEnv env("TORQA_SERIAL_COM9", "/dev/no-such-serial-device");
    ComPort port;
    port.setPort("COM9");
    const QString failure = openFailure(port);
    // The message has to hold both the name the user set and the device it led to, or a wrong
    // mapping would be hard to spot.
    EXPECT_TRUE(failure.contains("COM9")) << failure.toStdString();
    EXPECT_TRUE(failure.contains("/dev/no-such-serial-device")) << failure.toStdString();
    EXPECT_TRUE(port.lights().error);
}

// A pty takes every baud rate, flow control and stop-bit count in range.
TEST(ComPort, OpensWithEverySupportedSetting) {
    PseudoTerminal pty;
    // 5 rates, 3 flow controls and 2 stop-bit counts make 30 combinations, each with a new port on
    // the same terminal.
    for (int baud : {2400, 4800, 9600, 19200, 38400})
        for (FlowControl flow : {FlowControl::None, FlowControl::Hardware, FlowControl::XonXoff})
            for (StopBits stop : {StopBits::One, StopBits::Two}) {
                SCOPED_TRACE(testing::Message() << baud << " flow " << int(flow) << " stop " << int(stop));
                ComPort port;
                port.setPort(pty.slavePath());
                port.setBaudRate(baud);
                port.setFlowControl(flow);
                port.setStopBits(stop);
                EXPECT_EQ(openFailure(port), QString());
                EXPECT_TRUE(port.IsOpen());
            }
}

// Linux pseudo-terminals keep 8 data bits without parity: the device's refusal comes back as a text
// naming the setting, and the port is closed again rather than left half configured.
TEST(ComPort, ReportsSettingsTheDeviceRefuses) {
    struct Case {
        const char* expected;
        std::function<void(ComPort&)> set;
    };
    // 7 data bits lie inside the port's own range of 5-8, so this refusal comes from the device
    // and not from the range check.
    const Case cases[] = {
        {"Cannot set parity on port ", [](ComPort& p) { p.setParity(Parity::Even); }},
        {"Cannot set 7 data bits on port ", [](ComPort& p) { p.setDataBits(7); }},
    };
    PseudoTerminal pty;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ComPort port;
        port.setPort(pty.slavePath());
        c.set(port);
        const QString failure = openFailure(port);
        EXPECT_TRUE(failure.startsWith(c.expected + pty.slavePath())) << failure.toStdString();
        EXPECT_FALSE(port.IsOpen());
        EXPECT_EQ(port.lights(), (SerialLights{false, false, false, true}));
    }
}

// Reopening starts clean: half a packet read before Close is not glued to the next one.
TEST(ComPort, ReopeningForgetsAPartialPacket) {
    PseudoTerminal pty;
    ComPort port;
    port.setPort(pty.slavePath());
    ASSERT_EQ(openFailure(port), QString());
    // Seeing the light change proves that bytes were read before Close. Otherwise they might still
    // sit unread in the device and the test would show nothing about the port's buffer.
    QSignalSpy lights(&port, &ComPort::lightsChanged);
    pty.send("stale");
    ASSERT_TRUE(lights.wait(WaitMs));
    port.Close();
    ASSERT_EQ(openFailure(port), QString());
    QSignalSpy spy(&port, &ComPort::packet);
    pty.send("fresh\r\n");
    ASSERT_TRUE(spy.wait(WaitMs));
    // If the old half had been kept, this packet would be "stalefresh".
    EXPECT_EQ(spy.at(0).at(0).toByteArray(), QByteArray("fresh"));
}

} // namespace
