// The demo's simulated reader: an owner-only device a ComPort opens by its COM name, a code typed into its
// window and Enter arriving as one packet, nothing kept for a port that is not open, and its key calling the
// window over a modal screen.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/serial/ComPort.h"
#include "platform/serial/LeitorSimulado.h"

using erp::serial::ComPort;
using erp::serial::JanelaLeitorSimulado;
using erp::serial::LeitorSimulado;

namespace {

// The variable as it was, back afterwards.
struct Ambiente {
    explicit Ambiente(const char* nome)
        : nome(nome), antes(qgetenv(nome)), tinha(qEnvironmentVariableIsSet(nome)) {
        qunsetenv(nome);
    }
    ~Ambiente() {
        if (tinha)
            qputenv(nome, antes);
        else
            qunsetenv(nome);
    }
    const char* nome;
    QByteArray antes;
    bool tinha;
};

TEST(LeitorSimulado, ACodeTypedAndEnterArrivesAsOnePacketOnThePortOfItsComName) {
    Ambiente com7("TORQA_SERIAL_COM7");
    LeitorSimulado leitor;
    struct stat st {};
    ASSERT_EQ(::stat(leitor.dispositivo().toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_TRUE(leitor.apontaPorta(7));
    EXPECT_EQ(ComPort::devicePath(QStringLiteral("COM7")), leitor.dispositivo());

    JanelaLeitorSimulado janela(leitor);
    janela.chama();
    // No port open yet: the code is lost, as with a real reader, and the window says so.
    QTest::keyClicks(janela.Codigo, QStringLiteral("111"));
    QTest::keyClick(janela.Codigo, Qt::Key_Return);
    EXPECT_TRUE(janela.Situacao->text().startsWith(QString::fromUtf8("Nenhuma porta aberta")))
        << janela.Situacao->text().toStdString();
    EXPECT_EQ(janela.Codigo->text(), QStringLiteral("111"));

    ComPort porta;
    porta.setPort(QStringLiteral("COM7"));
    porta.Open();
    QSignalSpy pacotes(&porta, &ComPort::packet);
    janela.Codigo->clear();
    QTest::keyClicks(janela.Codigo, QStringLiteral("23790001192110001210904475617405975870000002000"));
    QTest::keyClick(janela.Codigo, Qt::Key_Return);
    EXPECT_EQ(janela.Codigo->text(), QString());
    ASSERT_TRUE(pacotes.wait(5000));
    ASSERT_EQ(pacotes.count(), 1);
    EXPECT_EQ(pacotes.at(0).at(0).toByteArray(),
              QByteArrayLiteral("23790001192110001210904475617405975870000002000"));
    EXPECT_TRUE(janela.Situacao->text().startsWith(QStringLiteral("Enviado: ")));

    // Closed again: what is sent meanwhile does not wait for the next opening.
    porta.Close();
    EXPECT_FALSE(leitor.envia(QStringLiteral("222")));
    porta.Open();
    EXPECT_TRUE(leitor.envia(QStringLiteral("333")));
    ASSERT_TRUE(pacotes.wait(5000));
    EXPECT_EQ(pacotes.last().at(0).toByteArray(), QByteArrayLiteral("333"));
}

TEST(LeitorSimulado, ADeviceTheEnvironmentNamesIsKept) {
    Ambiente com7("TORQA_SERIAL_COM7");
    qputenv("TORQA_SERIAL_COM7", "/dev/ttyUSB0");
    LeitorSimulado leitor;
    EXPECT_FALSE(leitor.apontaPorta(7));
    EXPECT_EQ(qgetenv("TORQA_SERIAL_COM7"), QByteArrayLiteral("/dev/ttyUSB0"));
}

// A modal screen blocks the other windows: the key brings the reader's over it, modal in its turn.
TEST(LeitorSimulado, ItsKeyCallsTheWindowOverAModalScreen) {
    LeitorSimulado leitor;
    JanelaLeitorSimulado janela(leitor);
    QDialog tela;
    auto* campo = new QLineEdit(&tela);
    (new QVBoxLayout(&tela))->addWidget(campo);
    tela.setWindowModality(Qt::ApplicationModal);
    tela.show();
    campo->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    ASSERT_EQ(QApplication::focusWidget(), campo);
    QTest::keyClick(campo, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), &janela);
    EXPECT_TRUE(campo->text().isEmpty()); // the key went no further
    janela.reject();
    EXPECT_EQ(QApplication::activeModalWidget(), &tela);
    tela.hide();
    // With no modal screen it is a window beside the others.
    janela.chama();
    EXPECT_EQ(janela.windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
